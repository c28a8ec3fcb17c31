#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "SoakRun.h"
#include "ToolStartUp.h"

// tavo900-soak [CYCLES] [SEED]: the main window against the simulated unit at
// 0.25 s while recording, with faults from the seed; exits 1 when a check
// fails.
int main(int argc, char** argv) {
    ToolStartUp::InstallQuietMessages();
    ToolStartUp::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 20000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    if (cycles < 100) {
        std::fprintf(stderr, "usage: tavo900-soak [CYCLES >= 100] [SEED]\n");
        return 2;
    }
    SoakRun soak(cycles, seed);
    return soak.Run() ? 0 : 1;
}
