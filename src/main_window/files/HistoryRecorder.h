#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

#include "main_window/files/SettingsFiles.h"
#include "main_window/files/WindowParts.h"

// Writes a history file: its header and a settings block when recording
// starts, then a scan line per poll cycle and a settings block after every
// read-back of the unit. Any write failure stops the recording quietly, and
// the file then ends on its last whole record; a file whose name has come to
// lead to another file stops it too.
class HistoryRecorder {
  public:
    static constexpr const char* kHeader = "Tavo900v1 History file";
    static constexpr const char* kFilter = "Tavo900 History (*.rec)";

    HistoryRecorder(const WindowParts& parts, SettingsFiles& settings);

    bool Recording() const { return Recording_; }
    const QString& RecordFileName() const { return RecordFileName_; }
    std::int64_t RecordFileSize() const { return RecordFileSize_; }

    // Starts a recording, or stops the one that runs.
    void mnuFileRecord_Click();
    void AppendScanLine(const QByteArray& scan);
    void AppendSettingsBlock();
    void StopRecording();

  private:
    void StartRecording();
    // Writes one record whole, or cuts the file back to where it ended.
    bool Append(const QByteArray& record);
    bool IsStream(const QFile& file) const;

    WindowParts p_;
    SettingsFiles& settings_;
    bool Recording_ = false;
    std::unique_ptr<QFile> RecordStream_;
    QString RecordFileName_;
    std::int64_t RecordFileSize_ = 0;
    std::int64_t wholeEnd_ = 0;  // the end of the last whole record written
};
