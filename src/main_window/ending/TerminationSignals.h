#pragma once

#include <QObject>

class QCoreApplication;
class QSocketNotifier;

// Turns SIGTERM (a logout, a shutdown, kill, a system monitor's "End
// process"), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) into the Received
// signal on the application's thread. The handlers only note the arrival and
// write the signal's number to a pipe that the event loop reads, so no Qt code
// runs inside a handler; code that blocks the event loop for long can ask
// Arrived() instead.
//
// Catch() puts the handlers in place on the program's first line, before
// there is an application or a window, so that a signal of the first moments
// waits in the pipe until the event loop reads it. A signal that the process
// was started with ignored (SIGHUP under nohup, SIGINT in a script's
// background job) stays ignored, as its parent asked; one that it was started
// with blocked is unblocked, as it is handled now.
//
// The object lives as a child of the application, whose event loop alone can
// read the pipe. One at a time. When it goes, the process is ending: the
// handlers stay, and a signal that comes after it is dropped, so that a
// second signal (a logout sends SIGHUP and SIGTERM) cannot end the exit by
// that signal. A later Catch() or object reads them again. A second object,
// or a pipe that cannot be made, throws.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    // Puts the handlers in place once per process; later calls change
    // nothing, except that after an object has gone they read the signals
    // again, those dropped meanwhile forgotten.
    static void Catch();

    // Catches the signals unless Catch() already did.
    explicit TerminationSignals(QCoreApplication& app);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // One of the signals has arrived since they were caught.
    static bool Arrived();

  signals:
    void Received(int signalNumber);

  private:
    void ReadPipe();

    QSocketNotifier* notifier_ = nullptr;
};
