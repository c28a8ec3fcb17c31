/*
 * Ignores SIGXFSZ, so a write past the file-size limit returns an error instead of ending the
 * program, and sends termination signals to the window's system close.
 */
#include "main_window/ProgramSignals.h"

#include <csignal>

#include "main_window/TerminationSignals.h"
#include "main_window/frmDisplay.h"

void HandleProgramSignals(QCoreApplication& app, frmDisplay& window) {
    std::signal(SIGXFSZ, SIG_IGN);
    auto* endSignals = new TerminationSignals(app);
    QObject::connect(endSignals, &TerminationSignals::Received, &window,
                     &frmDisplay::CloseBySystem);
    window.setEndRequested(&TerminationSignals::Arrived);
}
