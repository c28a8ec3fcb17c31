#include "main_window/files/HistoryRecorder.h"

#include <QLocale>

#include "main_window/files/RecordTime.h"
#include "main_window/files/RegularFile.h"
#include "main_window/files/ScanLine.h"
#include "utilities/Clock.h"
#include "utilities/GeneralUtilities.h"

HistoryRecorder::HistoryRecorder(const WindowParts& parts, SettingsFiles& settings)
    : p_(parts), settings_(settings) {}

void HistoryRecorder::mnuFileRecord_Click() {
    if (Recording_) {
        StopRecording();
    } else {
        StartRecording();
    }
}

void HistoryRecorder::StartRecording() {
    const QString path = p_.Dialog.GetSaveFileName(QStringLiteral("Record to file"),
                                                   QLatin1String(kFilter), p_.ProgramFolder);
    if (path.isEmpty()) {
        return;
    }
    auto file = std::make_unique<QFile>();
    if (!RegularFile::Create(*file, path)) {
        return;
    }
    // The first block is written before Recording is set, so it keeps the
    // display lines.
    if (!WriteFileLine(*file, kHeader) || !settings_.WriteSettings(*file, false) ||
        !file->flush()) {
        return;
    }
    RecordFileName_ = path;
    RecordStream_ = std::move(file);
    Recording_ = true;
    p_.Callbacks.SetRecordCaption(QStringLiteral("Stop recording"));
    p_.Callbacks.EnableControls(false);
}

void HistoryRecorder::StopRecording() {
    if (!Recording_) {
        return;
    }
    RecordStream_.reset();
    Recording_ = false;
    p_.Callbacks.SetRecordCaption(QStringLiteral("Record"));
    p_.Callbacks.EnableControls(true);
}

void HistoryRecorder::AppendScanLine(const QByteArray& scan) {
    if (!Recording_) {
        return;
    }
    const QString time = RecordTime::FileTimeText(p_.Clock.Now().time(), QLocale());
    if (!WriteFileLine(*RecordStream_, ScanLine::Encode(scan, time)) || !RecordStream_->flush()) {
        StopRecording();
        return;
    }
    QFile measured;
    if (!RegularFile::OpenForReading(measured, RecordFileName_)) {
        StopRecording();
        return;
    }
    RecordFileSize_ = measured.size();
    p_.Callbacks.ShowStatusText(QStringLiteral("Recording to file ") + RecordFileName_ +
                                GeneralUtilities::FormatFileSize(RecordFileSize_));
}

void HistoryRecorder::AppendSettingsBlock() {
    if (!Recording_) {
        return;
    }
    if (!settings_.WriteSettings(*RecordStream_, true) || !RecordStream_->flush()) {
        StopRecording();
    }
}
