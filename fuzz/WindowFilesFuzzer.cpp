// Loads settings files and plays history files through the window's own file
// commands, on the real panels, chart and dialogs (the unit link has no port,
// so every unit command fails at once, and the clock moves only by the
// pauses it is asked for).
//
// Input: byte 0: bits 0-2 the default regional settings (see FuzzLocale), bit
// 3 plays the file back instead of loading it as settings; byte 1: one bit
// per playback step, lowest first, set for a step forward and clear for a
// step back; the rest is the file.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "FuzzLocales.h"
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
#include "utilities/Clock.h"

namespace {

constexpr int kSteps = 8;

class SilentMessages final : public MessageSink {
  public:
    void ShowMessage(const QString&, const QString&) override {}
};

// Every file dialog chooses the one input file.
class InputFileDialog final : public FileDialog {
  public:
    explicit InputFileDialog(QString path) : path_(std::move(path)) {}
    QString GetOpenFileName(const QString&, const QString&, const QString&) override {
        return path_;
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override {
        return path_;
    }

  private:
    QString path_;
};

// The window's parts, made anew for every input so that each input plays out
// alone.
class Window {
  public:
    Window()
        : clock_(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)), false),
          tavo_(PortTable(), clock_, messages_),
          chart_(clock_),
          comm_(tavo_),
          dialog_(folder_.filePath(QStringLiteral("input"))) {
        // Shown, as in the window, so that the chart has its size.
        chart_.resize(500, 300);
        chart_.show();
        WindowCallbacks c;
        c.ReadUnitSettings = [] {};
        c.ApplyChartSettings = [this] { ApplyChartSettings(); };
        c.EnableControls = [](bool) {};
        c.ShowStatusText = [](const QString&) {};
        c.ShowDateTimeText = [](const QString&) {};
        c.ShowClock = [] {};
        c.ShowPositionText = [](const QString&) {};
        c.ShowPlainLamp = [] {};
        c.ShowPlaybackStrip = [](bool) {};
        c.SetRecordCaption = [](const QString&) {};
        c.SetRecordEnabled = [](bool) {};
        c.StartPollTimer = [] {};
        c.StopPollTimer = [] {};
        c.SetPollTimerInterval = [](int) {};
        c.PollPeriod = [] { return 1000; };
        c.EndRequested = [] { return false; };
        files_ = std::make_unique<WindowFiles>(WindowParts{tavo_, frequency_, monitor_, dataMode_,
                                                           playback_, chart_, display_, comm_,
                                                           clock_, dialog_, folder_.path(), c});
    }

    QString InputPath() const { return folder_.filePath(QStringLiteral("input")); }
    WindowFiles& Files() { return *files_; }

  private:
    // What the main window gives the chart once a block has ended.
    void ApplyChartSettings() {
        chart_.setDataResolution(monitor_.fStep());
        chart_.setScanStart(monitor_.fStart());
        chart_.setScanStop(monitor_.fEnd());
        chart_.setRXFreq(monitor_.MonitorMode() != 3 ? monitor_.fCentre() : frequency_.Frequency());
        chart_.setPalette(display_.PaletteIndex());
        chart_.setTimespan(display_.Persistence());
        chart_.setUpdate(display_.Update());
        chart_.setMarkerEn(display_.MarkerEnable());
        chart_.setPeak(display_.PersistenceEnable());
        chart_.setDisplayType(display_.WaterfallEnable() ? 1 : 0);
        chart_.DrawAxes();
    }

    QTemporaryDir folder_;
    TestClock clock_;
    SilentMessages messages_;
    frmTavo tavo_;
    ctlFrequency frequency_;
    ctlMonitorMode monitor_;
    ctlDataMode dataMode_;
    ctlPlayback playback_;
    ctlChartSpectrum chart_;
    frmDisplaySettings display_;
    frmCommSettings comm_;
    InputFileDialog dialog_;
    std::unique_ptr<WindowFiles> files_;
};

// Loads the file as settings, or plays it back with the steps the input
// gives, on a window of its own.
void RunFileCommands(const std::uint8_t* data, std::size_t size, bool playback) {
    Window window;
    {
        QFile file(window.InputPath());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data + 2), static_cast<qint64>(size - 2));
    }
    WindowFiles& files = window.Files();
    if (!playback) {
        files.mnuFileLoadSettings_Click();
    } else {
        files.mnuFilePlayback_Click();
        for (int i = 0; i < kSteps && files.PlaybackActive(); ++i) {
            files.ctlPlayback1_Step((data[1] >> i) & 1 ? 1 : -1);
        }
        if (files.PlaybackActive()) {
            files.ctlPlayback1_Quit();
        }
    }
    FUZZ_CHECK(!files.PlaybackActive() && !files.Recording());
}

}  // namespace

// The font and window libraries keep allocations for the life of the
// process; reports of them would hide everything else.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    QLocale::setDefault(FuzzLocale(data[0] & 0x07));
    const bool playback = (data[0] & 0x08) != 0;
    RunFileCommands(data, size, playback);
    FlushPostedEvents();
    QLocale::setDefault(QLocale::c());
    return 0;
}
