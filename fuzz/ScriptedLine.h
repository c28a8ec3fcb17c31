#pragma once

#include <QByteArray>
#include <QString>

#include "unit_simulator/PseudoTerminal.h"

// A pseudo-terminal whose far end plays the unit from a script of bytes. The
// script goes out in pieces, each ending at a line end or at the piece size,
// the next one only when the link has read everything sent before and looks
// at the clock, so a reply can arrive split. Bytes the link throws away unread
// when it starts an exchange are sent again, so that each command gets the
// script's next bytes as its reply however early they went out. A piece is in
// the link's input before the clock answers, which makes every run of one
// script the same.
class ScriptedLine {
  public:
    // The longest piece; the terminal's input holds a few of them.
    static constexpr int kLargestPiece = 1024;

    ScriptedLine();  // throws when no pseudo-terminal can be had
    ScriptedLine(const ScriptedLine&) = delete;
    ScriptedLine& operator=(const ScriptedLine&) = delete;
    ~ScriptedLine();

    // The device file the link opens.
    QString DevicePath() const { return pty_.SlavePath(); }

    // Throws away what is still in the line and takes the next script, sent
    // in pieces of at most `pieceSize` bytes (0 or less: as large as possible).
    void Start(const QByteArray& script, int pieceSize);

    // Called at every look at the clock. Sends the next piece when the link's
    // input is empty; true when the input is empty and the script used up, so
    // only time passing can change anything.
    bool OnClockRead();

    // Called just before the input of `fd` is thrown away.
    static void OnInputDiscard(int fd);

  private:
    void SendPiece();

    PseudoTerminal pty_;  // its slave held open too, to count the device's input
    QByteArray script_;
    qsizetype sent_ = 0;
    int pieceSize_ = kLargestPiece;

    static ScriptedLine* current_;
};
