#pragma once

class QCoreApplication;
class WindowClosing;

// The program's answer to the process's signals, for both programs and the
// tests' child process:
// - SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, kill, a closed terminal,
//   Ctrl+C) close the window as the system's close does, so that the program
//   ends normally; a settings file being loaded meanwhile stops at its next
//   line. One of them that the process was started with ignored stays
//   ignored; one that it was started with blocked is unblocked. Further ones
//   while the program ends change nothing, to the end of the process.
// - SIGXFSZ (a file reaching the process's file-size limit) and SIGPIPE (a
//   write to a pipe that no one reads any more, such as a closed standard
//   error) are ignored: the write fails instead, and the program goes on.
//
// CatchProgramSignals() comes first in main, before the application and the
// window are made, so that a signal of the first moments neither ends the
// process nor is lost; HandleProgramSignals() then hands what arrives to the
// window's close, before the window's start-up.
void CatchProgramSignals();
void HandleProgramSignals(QCoreApplication& app, WindowClosing& closing);
