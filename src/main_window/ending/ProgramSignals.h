#pragma once

class QCoreApplication;
class WindowClosing;

// The program's answer to the process's signals, set up once before the
// window's start-up by both programs and by the tests' child process:
// - SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, kill, a closed terminal,
//   Ctrl+C) close the window as the system's close does, so that the program
//   ends normally; a settings file being loaded meanwhile stops at its next
//   line.
// - SIGXFSZ (a file reaching the process's file-size limit) and SIGPIPE (a
//   write to a pipe that no one reads any more, such as a closed standard
//   error) are ignored: the write fails instead, and the program goes on.
void HandleProgramSignals(QCoreApplication& app, WindowClosing& closing);
