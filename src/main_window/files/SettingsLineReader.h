#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

#include "main_window/files/SettingsTarget.h"

// Applies a settings block one line at a time, as a file is read. Outside
// playback the settings go to the unit as well as to the panels, the chart
// and the dialogs; during playback only to the panels and the chart, with no
// pause. The reader's channel range and count live from one call to the next
// until a "StartSettings" line resets them.
class SettingsLineReader {
  public:
    enum class Result {
        Applied,  // any line but a Data line, also one with an unknown key
        DataLine,
        ConversionFailure,  // the line ended where its value failed to convert
    };

    explicit SettingsLineReader(SettingsTarget& target);

    Result ApplySettingsLine(const QString& line);

    void setPlaybackActive(bool value) { playbackActive_ = value; }
    bool PlaybackActive() const { return playbackActive_; }
    // Numbers in the locale's format are read with this locale; unless set,
    // with the default locale of the moment.
    void setLocale(const QLocale& locale) { locale_ = locale; }

    const QString& SettingsDate() const { return settingsDate_; }
    const QByteArray& DataBytes() const { return dataBytes_; }
    const QString& DataTimeText() const { return dataTimeText_; }
    const ScanRangeValues& ScanRange() const { return scanRange_; }
    std::int16_t ScanCount() const { return scanCount_; }

  private:
    bool Apply(const QString& key, const QString& value);
    bool ApplyDisplayLine(const QString& key, const QString& value);
    bool ApplyPoll(const QString& value);
    bool ApplyRangeLine(const QString& key, const QString& value);
    bool ApplyReceiverLine(const QString& key, const QString& value);
    bool ApplyDataModeLine(const QString& key, const QString& value);
    bool EndOfBlock();
    void PauseOutsidePlayback();
    QLocale Locale() const { return locale_.value_or(QLocale()); }

    SettingsTarget& target_;
    std::optional<QLocale> locale_;
    bool playbackActive_ = false;
    QString settingsDate_;
    QByteArray dataBytes_;
    QString dataTimeText_;
    ScanRangeValues scanRange_;
    std::int16_t scanCount_ = 0;
};
