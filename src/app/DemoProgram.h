#pragma once

#include <memory>

#include "app/ProgramWindow.h"
#include "unit_simulator/SimulatedUnit.h"

// The whole program against a simulated unit on a pseudo-terminal, which
// stands in as COM 1 and talks at the real unit's 9600 baud. The unit outlives
// the window that talks to it.
class DemoProgram {
  public:
    DemoProgram();

    ProgramWindow& Program() { return *program_; }

  private:
    SimulatedUnit unit_;
    std::unique_ptr<ProgramWindow> program_;
};
