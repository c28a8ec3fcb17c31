/*
 * Assembles a main window with its services in a set order. The identity is applied before
 * ProgramFolder reads the application's name, the lock folders are set before the window is built,
 * and the prompts get the window as their owner once it exists. Start then wires termination
 * signals to the window's closing and loads it.
 */
#include "app/ProgramWindow.h"

#include <QApplication>
#include <utility>

#include "app/ProgramFolder.h"
#include "main_window/ending/ProgramSignals.h"
#include "main_window/frmDisplay.h"
#include "unit_link/LockFile.h"

ProgramWindow::ProgramWindow(const ProgramIdentity& identity, PortTable ports) {
    identity.ApplyToApplication();
    folder_ = ProgramFolder();
    LockFile::SetFolders(LockFile::StandardFolders());
    window_ = std::make_unique<frmDisplay>(
        WindowServices{std::move(ports), clock_, messages_, prompts_, folder_});
    identity.ApplyToWindow(*window_);
    prompts_.setOwner(window_.get());
}

ProgramWindow::~ProgramWindow() = default;

std::unique_ptr<ProgramWindow> ProgramWindow::Program() {
    return std::make_unique<ProgramWindow>(ProgramIdentity::Program(), PortTable::Standard());
}

void ProgramWindow::Start(QApplication& app) {
    HandleProgramSignals(app, window_->Closing());
    window_->Form_Load();
}
