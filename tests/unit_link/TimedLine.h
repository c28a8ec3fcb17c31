#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "TestClock.h"
#include "unit_simulator/PseudoTerminal.h"

class TestClock;

// A pseudo-terminal whose far end plays the unit from a script of pieces, each
// due a given time after the one before, on a stopped test clock. The clock
// moves only while the link waits for input on the line: a wait carries it on
// to the next piece's time and delivers the piece, or, when no piece is due
// within the wait, carries it on by the whole wait. So a reply due 0.95 s
// after the command arrives 0.95 s later by the link's clock, however fast or
// loaded the machine is, and no test waits in real time.
//
// The line watches the link's waits by standing in for the C library's poll;
// only one line may exist at a time.
class TimedLine {
  public:
    struct Piece {
        double after;  // seconds after the previous piece; the first: after the command
        QByteArray bytes;
    };

    explicit TimedLine(TestClock& clock);  // throws when no pseudo-terminal can be had
    TimedLine(const TimedLine&) = delete;
    TimedLine& operator=(const TimedLine&) = delete;
    ~TimedLine();

    // The device file the link opens.
    QString DevicePath() const { return pty_.SlavePath(); }

    // What the unit sends from the link's next wait on: anything still unsent
    // is dropped.
    void Answer(const QList<Piece>& pieces);

    // Called in place of a wait of `timeoutMs` for input on `fd`; true when
    // `fd` is the line's device and the wait has been passed.
    static bool OnWait(int fd, int timeoutMs);

  private:
    void PassWait(int timeoutMs);
    void Send(const QByteArray& bytes);

    TestClock& clock_;
    PseudoTerminal pty_;  // its slave held open too, to count the device's input
    QList<Piece> pieces_;
    bool started_ = false;
    QDateTime lastPiece_;

    static TimedLine* current_;
};
