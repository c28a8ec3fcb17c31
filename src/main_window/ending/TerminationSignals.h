#pragma once

#include <QObject>
#include <csignal>

class QCoreApplication;
class QSocketNotifier;

// Turns SIGTERM (a logout, a shutdown, kill, a system monitor's "End
// process"), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) into the Received
// signal on the application's thread. The handlers only note the arrival and
// write the signal's number to a pipe that the event loop reads, so no Qt code
// runs inside a handler; code that blocks the event loop for long can ask
// Arrived() instead. It lives as a child of the application, whose event loop
// alone can read the pipe. One at a time; the previous handlers return when
// it goes. A second one, or a pipe that cannot be made, throws.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TerminationSignals(QCoreApplication& app);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // One of the signals has arrived since this object was made.
    static bool Arrived();

  signals:
    void Received(int signalNumber);

  private:
    void ReadPipe();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3] = {};
};
