#pragma once

#include <QObject>
#include <QTimer>

// A window timer: ticks every Interval ms while Enabled, never while its
// interval is 0, and never re-enters its tick handler.
class WindowTimer : public QObject {
    Q_OBJECT

  public:
    static constexpr int kMaximumInterval = 65535;

    explicit WindowTimer(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool value);
    int Interval() const { return interval_; }
    // Intervals outside 0 to 65535 ms are not taken.
    void setInterval(int ms);
    // Whether ticks are actually coming (enabled with an interval).
    bool IsTicking() const { return timer_.isActive(); }

  signals:
    void Timer();

  private:
    void Apply();
    void Tick();

    QTimer timer_;
    bool enabled_ = false;
    int interval_ = 0;
    bool inTick_ = false;
};
