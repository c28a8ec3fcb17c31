#pragma once

#include <QObject>
#include <QTimer>

// The playback panel's step clock, with the rules of a window timer: it ticks
// only while enabled with an interval from 1 to 65535 ms (0 stops it), a new
// interval restarts the count, and a tick never runs inside another.
class StepTimer : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaximumInterval = 65535;

    explicit StepTimer(QObject* parent = nullptr);

    // Milliseconds between ticks; values outside 0 to 65535 are brought into it.
    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    // Whether the timer runs; switching on a running timer changes nothing.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool value);

  signals:
    void Timer();

  private:
    void Restart();
    void Fire();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool inTick_ = false;
};
