/*
 * Plays a recorded history file back into the chart in place of the unit's live polling. Opening a
 * file wraps it in a stream reader that gives each record's date, time and data bytes to the
 * shared line reader, and the chart and the date line are drawn from that reader. Steps first move
 * through rows the chart already holds, counted in StepOffset_. A forward step reads the next
 * record only when it runs past those rows. Quitting drops the stream and the file and returns the
 * window to live polling; a step with no file open does nothing.
 */
#include "main_window/files/HistoryPlayback.h"

#include <QLocale>

#include "chart/ctlChartSpectrum.h"
#include "main_window/files/HistoryRecorder.h"
#include "main_window/files/RecordTime.h"
#include "main_window/files/RegularFile.h"
#include "panels/playback/ctlPlayback.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"
#include "utilities/GeneralUtilities.h"

HistoryPlayback::HistoryPlayback(const WindowParts& parts, SettingsLineReader& reader)
    : p_(parts), reader_(reader) {}

void HistoryPlayback::mnuFilePlayback_Click() {
    const QString path =
        p_.Dialog.GetOpenFileName(QStringLiteral("History playback"),
                                  QLatin1String(HistoryRecorder::kFilter), p_.ProgramFolder);
    // An empty path returns before anything changes, so a playback already running goes on.
    if (path.isEmpty()) {
        return;
    }
    auto file = std::make_unique<QFile>();
    if (!RegularFile::OpenForReading(*file, path)) {
        return;
    }
    RecordStream_ = std::move(file);
    RecordFileName_ = path;
    // Taken once; ShowPosition divides the bytes read by it.
    RecordFileSize_ = RecordStream_->size();
    StepOffset_ = 0;
    stream_ = std::make_unique<SettingsStreamReader>(*RecordStream_, reader_);
    reader_.setPlaybackActive(true);
    stream_->SkipHeader();
    p_.Callbacks.ShowPlaybackStrip(true);
    p_.Callbacks.EnableControls(false);

    // A file whose only scan line is its last plays nothing either.
    if (stream_->ReadToScanLine() != SettingsStreamReader::Outcome::ScanLine || stream_->AtEnd()) {
        // Quit undoes the strip, the disabled controls and the playback flag set just above.
        ctlPlayback1_Quit();
        return;
    }
    p_.Callbacks.StopPollTimer();
    p_.Callbacks.SetRecordEnabled(false);
    // The first record's time anchors ShowPosition's time scale; when it cannot be parsed it stays
    // empty and the scale stays 1.
    PlaybackStart_ = CurrentRecordTime();
    p_.Chart.setPlayback(true);
    ShowRecord();

    p_.Callbacks.ShowStatusText(QStringLiteral("Playback from ") + RecordFileName_ +
                                GeneralUtilities::FormatFileSize(RecordFileSize_));
    p_.Callbacks.ShowDateTimeText(reader_.SettingsDate() + ' ' + reader_.DataTimeText());
    ShowPosition();
}

void HistoryPlayback::ctlPlayback1_Step(std::int16_t Steps) {
    if (!stream_) {
        return;
    }
    // Backward and zero steps never read the file: when the chart cannot rewind that far, nothing
    // moves, though the date line is still redrawn.
    if (Steps < 1) {
        if (p_.Chart.Rewind(Steps)) {
            StepOffset_ += Steps;
        }
    } else if (p_.Chart.Rewind(Steps)) {
        StepOffset_ += Steps;
    } else {
        // The record just read is the chart's latest row, so the offset counts from it again.
        StepOffset_ = 0;
        if (stream_->ReadToScanLine() != SettingsStreamReader::Outcome::ScanLine) {
            // The end of the file ends continuous play only.
            p_.Playback.StopPlay();
            return;
        }
        ShowRecord();
    }

    const QLocale locale;
    if (const auto t0 = CurrentRecordTime()) {
        // For example, a record at 12:00:00, an offset of -3 and a 1000 ms poll period show
        // 11:59:57.
        const QDateTime t =
            t0->addMSecs(static_cast<qint64>(StepOffset_) * p_.Callbacks.PollPeriod());
        p_.Callbacks.ShowDateTimeText(RecordTime::ShortDateText(t.date(), locale) + ' ' +
                                      RecordTime::LongTimeText(t.time(), locale));
    } else {
        p_.Callbacks.ShowDateTimeText(reader_.SettingsDate() + ' ' + reader_.DataTimeText());
    }
    ShowPosition();
}

void HistoryPlayback::ctlPlayback1_Quit() {
    p_.Callbacks.StartPollTimer();
    p_.Callbacks.EnableControls(true);
    p_.Callbacks.SetRecordEnabled(true);
    reader_.setPlaybackActive(false);
    p_.Callbacks.ShowPlaybackStrip(false);
    // The stream reader refers to the file, so it goes first.
    stream_.reset();
    RecordStream_.reset();
    p_.Chart.setPlayback(false);
    p_.Chart.setPoll(static_cast<std::int16_t>(p_.CommSettings.Poll()));
    if (p_.Tavo.Connected()) {
        p_.Callbacks.ReadUnitSettings();
    }
    p_.Callbacks.ShowStatusText(p_.Tavo.Status());
    p_.Callbacks.ShowClock();
    p_.Callbacks.ShowPlainLamp();
}

void HistoryPlayback::ShowRecord() {
    p_.Chart.SetPlaybackTime(reader_.DataTimeText());
    // Data with more bytes than the chart's points plus one is not set; the chart then takes only
    // the new time.
    if (p_.Chart.PointCount() >= reader_.DataBytes().size() - 1) {
        p_.Chart.SetData(reader_.DataBytes());
    }
    p_.Chart.Refresh();
}

void HistoryPlayback::ShowPosition() {
    // How far the shown row lies between the first record and the current
    // one scales the part of the file read so far.
    double timeFactor = 1.0;
    const auto t0 = CurrentRecordTime();
    // Start 10:00:00, current record 10:10:00, offset -60 at 1000 ms: the shown row is 10:09:00,
    // the factor 540000/600000 = 0.9, and half the file read shows as 45%.
    if (t0 && PlaybackStart_ && *t0 != *PlaybackStart_) {
        const QDateTime t =
            t0->addMSecs(static_cast<qint64>(StepOffset_) * p_.Callbacks.PollPeriod());
        timeFactor = static_cast<double>(PlaybackStart_->msecsTo(t)) /
                     static_cast<double>(PlaybackStart_->msecsTo(*t0));
    }
    // An empty file shows 0% instead of dividing by zero.
    const double read = RecordFileSize_ > 0 ? static_cast<double>(stream_->BytesRead()) /
                                                  static_cast<double>(RecordFileSize_)
                                            : 0.0;
    p_.Callbacks.ShowPositionText(RecordTime::PercentText(timeFactor * read, QLocale()));
}

std::optional<QDateTime> HistoryPlayback::CurrentRecordTime() const {
    return RecordTime::RecordDateTime(reader_.SettingsDate(), reader_.DataTimeText(), QLocale());
}
