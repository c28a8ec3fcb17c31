#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

class Clock;
class WindowStatusBarPanel;

// The main window's status bar: panel 1 the link status (or the history
// file), panel 2 a clock (or a played record's time), panel 3 the activity
// lamp (or a played position). Panels 2 and 3 exist once AddPanels has run.
// Panels 2 and 3 are as wide as what they show (at least 24 pixels); panel 1
// takes what is left and shows a text too wide for it cut in the middle. No
// text widens the bar or the window.
class WindowStatusBar : public QStatusBar {
    Q_OBJECT

  public:
    WindowStatusBar(Clock& clock, QWidget* parent = nullptr);

    void AddPanels();
    bool HasPanels() const { return clockPanel_ != nullptr; }

    void SetStatusText(const QString& text);
    QString StatusText() const;

    // Panel 2 keeps the current time by itself until it is given a text.
    void ShowClock();
    void SetTimeText(const QString& text);
    bool ShowsClock() const { return showsClock_; }
    QString TimeText() const;

    // Panel 3: a lamp picture (1 to 3), or a text in its place.
    void SetLamp(int picture);
    int Lamp() const { return lamp_; }
    void SetLampText(const QString& text);
    QString LampText() const;

  private:
    void UpdateClock();

    Clock& clock_;
    WindowStatusBarPanel* statusPanel_;
    QLabel* clockPanel_ = nullptr;
    QLabel* lampPanel_ = nullptr;
    QTimer clockTimer_;
    bool showsClock_ = false;
    int lamp_ = 0;
};
