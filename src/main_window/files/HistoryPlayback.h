#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "main_window/files/SettingsLineReader.h"
#include "main_window/files/SettingsStreamReader.h"
#include "main_window/files/WindowParts.h"

// Plays a history file into the chart. The file is read only as far as the
// next record; steps inside the chart's stored lines read nothing.
class HistoryPlayback {
  public:
    HistoryPlayback(const WindowParts& parts, SettingsLineReader& reader);

    bool PlaybackActive() const { return reader_.PlaybackActive(); }
    const QString& RecordFileName() const { return RecordFileName_; }
    std::int64_t RecordFileSize() const { return RecordFileSize_; }
    std::int64_t BytesRead() const { return stream_ ? stream_->BytesRead() : 0; }
    std::int32_t StepOffset() const { return StepOffset_; }

    void mnuFilePlayback_Click();
    // -1 a row back, +1 a row forward.
    void ctlPlayback1_Step(std::int16_t Steps);
    void ctlPlayback1_Quit();

  private:
    // The current record into the chart.
    void ShowRecord();
    void ShowPosition();
    std::optional<QDateTime> CurrentRecordTime() const;

    WindowParts p_;
    SettingsLineReader& reader_;
    std::unique_ptr<QFile> RecordStream_;
    std::unique_ptr<SettingsStreamReader> stream_;
    QString RecordFileName_;
    std::int64_t RecordFileSize_ = 0;
    std::int32_t StepOffset_ = 0;
    std::optional<QDateTime> PlaybackStart_;
};
