#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "WindowHarness.h"
#include "unit_link/frmTavo.h"

// A window started with the simulated unit as COM 1, connected and read
// back, with the unit's command log cleared.
class ConnectedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Start(PortsWith({{1, unit.DevicePath()}}));
        ASSERT_TRUE(h.window->Tavo().Connected());
        unit.ClearReceivedCommands();
    }

    frmDisplay& w() { return *h.window; }
    // The commands the unit received since the last call.
    QStringList TakeCommands() {
        const QStringList commands = unit.ReceivedCommands();
        unit.ClearReceivedCommands();
        return commands;
    }

    SimulatedUnit unit;
    WindowHarness h;
};

// The connected window as the operator has it: shown and active, keys and
// clicks going to its fields. The poll is held still: on a busy machine its
// cycles would send their commands amid the ones under test.
class ActiveConnectedWindow : public ConnectedWindow {
  protected:
    void SetUp() override {
        ConnectedWindow::SetUp();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        QObject::disconnect(&w().PollTimer(), nullptr, &w(), nullptr);
    }

    // Puts the unit in Avg (data mode 2) or Med (4) with a count and reads
    // it back.
    void ReadBackCount(int dataMode, int samples) {
        unit.UpdateParameters([&](SimulatedUnit::Parameters& p) {
            p.DataMode = dataMode;
            (dataMode == 4 ? p.MedSamples : p.AvgSamples) = samples;
        });
        w().ReadUnitSettings();
        TakeCommands();
    }
    void ReadBackAvg(int samples) { ReadBackCount(2, samples); }

    // The first command the unit received since the last call.
    QString FirstCommand() {
        const QStringList commands = TakeCommands();
        return commands.isEmpty() ? QString() : commands.first();
    }
};

// Every read of a full read-back, for a unit in Spectrum mode and data mode 1.
inline QStringList FullReadBack() {
    return {"RURX", "RUST", "RUAT", "RUMD", "RSGN", "RSDM", "RSBW", "RUOM", "RSSP", "RSCF"};
}
