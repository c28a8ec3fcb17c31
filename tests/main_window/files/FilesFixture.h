/*
 * Builds the window's real parts around WindowFiles for the file-command tests: a unit link wired
 * through a port table to a simulated unit, the chart, panels, display and comm dialogs, and a
 * test clock. A fake file dialog returns queued answers, and a callbacks set writes every window
 * reply as text into `log`. Members are constructed in declaration order, so `unit`, `clock` and
 * `sink` exist before `tavo` and `chart` take them. WindowFiles is built last, in the constructor
 * body, once every part it refers to exists. Tests drive the menu and playback methods on `files`,
 * then compare `log`, the dialog calls and the files on disk.
 */
#pragma once

#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "TestClock.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "main_window/files/WindowFiles.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "panels/playback/ctlPlayback.h"
#include "unit_link/MessageSink.h"
#include "unit_link/PortTable.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

// The file dialog with answers given in advance; an empty answer cancels.
class FakeFileDialog : public FileDialog {
  public:
    // One entry per request; Kind is "open" or "save", depending on which method was called.
    struct Call {
        QString Kind, Title, Filter, Folder;
    };
    // Answers are used from the front, one per call. When the queue is empty, or the answer is an
    // empty string, an empty QString comes back and the command sees a cancel.
    QStringList answers;
    QList<Call> calls;

    QString GetOpenFileName(const QString& title, const QString& filter,
                            const QString& folder) override {
        return Answer({"open", title, filter, folder});
    }
    QString GetSaveFileName(const QString& title, const QString& filter,
                            const QString& folder) override {
        return Answer({"save", title, filter, folder});
    }

  private:
    // The call is noted before any answer is taken, so `calls` also lists dialogs that were
    // cancelled.
    QString Answer(const Call& call) {
        calls << call;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Drops every message, so a link message does not interrupt a test.
class SilentSink : public MessageSink {
  public:
    void ShowMessage(const QString&, const QString&) override {}
};

// The window's parts built for real around the file commands, with the
// window's own replies written down in `log`.
class FilesFixture : public ::testing::Test {
  protected:
    // The port number that the PortTable maps to the simulated unit's device path; ConnectUnit
    // selects it.
    static constexpr int kUnitPort = 2;

    // Initialisers run in member order rather than list order, so tavo is built from an already
    // constructed unit, clock and sink, and comm from an already constructed tavo.
    FilesFixture()
        : tavo(PortTable({{kUnitPort, unit.DevicePath()}}), clock, sink),
          chart(clock, nullptr),
          comm(tavo) {
        chart.resize(500, 300);
        WindowCallbacks c;
        // Logs the read-back and appends a settings block to the history file only while
        // recording. That way a read-back during a recording adds a block, and one during live
        // operation writes nothing.
        c.ReadUnitSettings = [this] {
            log << "ReadUnitSettings";
            if (files->Recording()) {
                files->AppendSettingsBlock();
            }
        };
        c.ApplyChartSettings = [this] { log << "ApplyChartSettings"; };
        c.EnableControls = [this](bool v) { log << QString("EnableControls=%1").arg(v); };
        c.ShowStatusText = [this](const QString& t) { log << "Status=" + t; };
        c.ShowDateTimeText = [this](const QString& t) { log << "DateTime=" + t; };
        c.ShowClock = [this] { log << "Clock"; };
        c.ShowPositionText = [this](const QString& t) { log << "Position=" + t; };
        c.ShowPlainLamp = [this] { log << "PlainLamp"; };
        c.ShowPlaybackStrip = [this](bool v) { log << QString("Strip=%1").arg(v); };
        c.SetRecordCaption = [this](const QString& t) { log << "RecordCaption=" + t; };
        c.SetRecordEnabled = [this](bool v) { log << QString("RecordEnabled=%1").arg(v); };
        c.StartPollTimer = [this] { log << "StartPoll"; };
        c.StopPollTimer = [this] { log << "StopPoll"; };
        c.SetPollTimerInterval = [this](int ms) { log << QString("PollInterval=%1").arg(ms); };
        // Reads the fixture's pollPeriod field at each call, so a test can change it after
        // construction; it starts at 1000.
        c.PollPeriod = [this] { return pollPeriod; };
        c.EndRequested = [] { return false; };
        // The fake dialog and the temporary folder's path go in here, so every file command asks
        // the fake dialog and starts from the test folder.
        files = std::make_unique<WindowFiles>(WindowParts{tavo, frequency, monitor, dataMode,
                                                          playback, chart, display, comm, clock,
                                                          dialog, folder.path(), c});
    }

    // The unit's command list is cleared after connecting, so tests see only the commands sent
    // later, for example none during playback.
    void ConnectUnit() {
        tavo.setCommPort(kUnitPort);
        ASSERT_TRUE(tavo.Connect());
        unit.ClearReceivedCommands();
    }

    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // A file that cannot be opened reads as empty bytes, so a missing file compares equal to empty
    // content.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Truncate replaces any older content, and the size check fails the test on a short write.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Each entry of `log` that starts with the prefix.
    QStringList Logged(const QString& prefix) const {
        QStringList found;
        for (const QString& entry : log) {
            if (entry.startsWith(prefix)) {
                found << entry;
            }
        }
        return found;
    }

    SimulatedUnit unit;
    // Starts at a fixed day at 10:00:00; tests stop it with SetRunning(false) when they need exact
    // record times.
    TestClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0))};
    SilentSink sink;
    frmTavo tavo;
    ctlFrequency frequency;
    ctlMonitorMode monitor;
    ctlDataMode dataMode;
    ctlPlayback playback;
    ctlChartSpectrum chart;
    frmDisplaySettings display;
    frmCommSettings comm;
    QTemporaryDir folder;
    FakeFileDialog dialog;
    QStringList log;
    int pollPeriod = 1000;
    // Built in the constructor body after every part above exists; held by pointer for that
    // reason.
    std::unique_ptr<WindowFiles> files;
};
