#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

// Turns SIGTERM (a logout, a shutdown, kill, a system monitor's "End
// process"), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) into the Received
// signal on the thread that made it. The handlers only write the signal's
// number to a pipe; the event loop reads it, so no Qt code runs inside a
// handler. One at a time; the previous handlers return when it goes. Should
// the pipe fail, the signals keep their default action.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  signals:
    void Received(int signalNumber);

  private:
    void ReadPipe();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3] = {};
};
