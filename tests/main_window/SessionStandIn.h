#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

// Stands in for the session manager's connection. Its message arrives on a
// socket that the event loop watches, and the Quit goes to the application
// from there, as Qt's session management sends it when the session ends: the
// program sees it the next time it handles events.
class SessionStandIn : public QObject {
  public:
    SessionStandIn() {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends_) != 0) {
            qFatal("SessionStandIn: socketpair");
        }
        auto* notifier = new QSocketNotifier(ends_[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char message = 0;
            while (::read(ends_[0], &message, 1) == 1) {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            }
        });
    }
    ~SessionStandIn() override {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    SessionStandIn(const SessionStandIn&) = delete;
    SessionStandIn& operator=(const SessionStandIn&) = delete;

    // The session manager tells the program that the session ends.
    void EndSession() {
        const char message = 'd';
        if (::write(ends_[1], &message, 1) != 1) {
            qFatal("SessionStandIn: write");
        }
    }

  private:
    int ends_[2] = {-1, -1};
};
