/*
 * Sets the process's signal dispositions and hands each termination signal that arrives to the
 * window's system close.
 */
#include "main_window/ending/ProgramSignals.h"

#include <csignal>

#include "main_window/ending/TerminationSignals.h"
#include "main_window/ending/WindowClosing.h"

void CatchProgramSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    TerminationSignals::Catch();
}

void HandleProgramSignals(QCoreApplication& app, WindowClosing& closing) {
    CatchProgramSignals();
    // The application owns it as its child; a second call throws while the first object still
    // lives.
    auto* endSignals = new TerminationSignals(app);
    QObject::connect(endSignals, &TerminationSignals::Received, &closing,
                     &WindowClosing::CloseBySystem);
}
