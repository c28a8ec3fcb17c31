#pragma once

#include <QString>
#include <memory>

#include "app/ProgramIdentity.h"
#include "main_window/WindowPrompts.h"
#include "unit_link/MessageSink.h"
#include "unit_link/PortTable.h"
#include "utilities/Clock.h"

class QApplication;
class frmDisplay;

// A program's main window with the services it runs on, built the same way by
// both programs: the program's identity goes to the application first (its
// name names the data folder), then the window is built on the given ports
// with the system clock, real message boxes and file dialogs, and the
// system's lock folders.
class ProgramWindow {
  public:
    ProgramWindow(const ProgramIdentity& identity, PortTable ports);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // The real program, on the system's serial ports.
    static std::unique_ptr<ProgramWindow> Program();

    frmDisplay& Window() { return *window_; }
    // Empty where the program keeps no default settings file.
    const QString& Folder() const { return folder_; }

    // Hands the process's termination signals to the window's close, then
    // starts the window up; the caller runs the event loop.
    void Start(QApplication& app);

  private:
    SystemClock clock_;
    QtMessageSink messages_;
    QtWindowPrompts prompts_;
    QString folder_;
    std::unique_ptr<frmDisplay> window_;
};
