/*
 * Runs the program window with a paced, simulated unit standing in for port 1.
 */
#include "app/DemoProgram.h"

DemoProgram::DemoProgram() {
    unit_.SetPaced(true);
    PortTable ports = PortTable::Standard();
    ports.SetPath(1, unit_.DevicePath());
    program_ = std::make_unique<ProgramWindow>(ProgramIdentity::Demo(), ports);
}
