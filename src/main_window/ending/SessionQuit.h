#pragma once

#include <QObject>
#include <functional>

class QCoreApplication;

// A session manager ends the session by asking the application to quit. This
// filter on the application takes that Quit event to `handle` first, which
// returns true to keep the event from ending the event loop (the window then
// closes by itself, and the program ends once its window has closed).
class SessionQuit : public QObject {
    Q_OBJECT

  public:
    SessionQuit(QCoreApplication& app, std::function<bool()> handle, QObject* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QCoreApplication& app_;
    std::function<bool()> handle_;
};
