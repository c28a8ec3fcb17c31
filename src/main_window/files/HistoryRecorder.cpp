/*
 * Records the live scans and settings to a history file that playback can read. The record menu
 * toggles between starting and stopping. Starting asks for a new file and writes the header and
 * full settings as one block; stopping closes the file. While recording, each scan line and
 * settings block goes out through Append, which writes straight to the descriptor and tracks
 * wholeEnd_, the end of the last complete record. Any failure stops recording, and a failed write
 * cuts the file back to wholeEnd_.
 */
#include "main_window/files/HistoryRecorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QLocale>
#include <cerrno>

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
    RecordStream_ = std::move(file);
    // The new file starts empty, so the last whole record ends at 0.
    wholeEnd_ = 0;
    // The first block is written before Recording is set, so it keeps the
    // display lines.
    QBuffer start;
    start.open(QIODevice::WriteOnly);
    // Built in memory and appended as one record: on any failure the file stays empty and
    // recording never starts.
    if (!WriteFileLine(start, kHeader) || !settings_.WriteSettings(start, false) ||
        !Append(start.data())) {
        RecordStream_.reset();
        return;
    }
    RecordFileName_ = path;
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
    // Each scan is one CRLF-ended line stamped with the clock's time; a failed write stops
    // recording.
    if (!Append(ScanLine::Encode(scan, time) + "\r\n")) {
        StopRecording();
        return;
    }
    // A file moved to the name meanwhile is not the one being written, and
    // its size would say nothing about the recording.
    QFile measured;
    // Recording also stops when the name no longer opens as a regular file.
    if (!RegularFile::OpenForReading(measured, RecordFileName_) || !IsStream(measured)) {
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
    QBuffer block;
    block.open(QIODevice::WriteOnly);
    // A block that fails stops recording, and the file keeps only its whole records.
    if (!settings_.WriteSettings(block, true) || !Append(block.data())) {
        StopRecording();
    }
}

bool HistoryRecorder::Append(const QByteArray& record) {
    // Written past Qt's buffer, so that nothing of a failed record is left
    // to go out later.
    const int fd = RecordStream_->handle();
    qsizetype done = 0;
    while (done < record.size()) {
        // A partial write goes on from where it stopped: a 100-byte record taken as 60 and then 40
        // bytes is written once.
        const ssize_t n = ::write(fd, record.constData() + done, record.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes written counts as failure too, so the loop cannot spin.
        if (n <= 0) {
            // A cut line would play as a record of its own.
            if (::ftruncate(fd, wholeEnd_) == 0) {
                ::lseek(fd, wholeEnd_, SEEK_SET);
            }
            return false;
        }
        done += n;
    }
    // Advanced only after the whole record is out, so it marks a record boundary.
    wholeEnd_ += record.size();
    return true;
}

bool HistoryRecorder::IsStream(const QFile& file) const {
    struct stat named {};
    struct stat written {};
    // The same device and inode mean the name still leads to the file being written.
    return ::fstat(file.handle(), &named) == 0 && ::fstat(RecordStream_->handle(), &written) == 0 &&
           named.st_dev == written.st_dev && named.st_ino == written.st_ino;
}
