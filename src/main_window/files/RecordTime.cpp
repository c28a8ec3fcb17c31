/*
 * Formats record dates, times and percentages for a locale and reads a history record's date and
 * time back. Where the locale's own form cannot be written or read, it falls back to fixed forms.
 */
#include "main_window/files/RecordTime.h"

#include "main_window/files/SettingsText.h"
#include "utilities/LocaleTime.h"

namespace RecordTime {

QString LongTimeText(QTime time, const QLocale& locale) {
    return locale.toString(time, LocaleTime::LongTimeFormat(locale));
}

QString ShortDateText(QDate date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

QString FileTimeText(QTime time, const QLocale& locale) {
    const QString text = LongTimeText(time, locale);
    // When the long time holds a character that a file byte cannot carry, the C locale's 24-hour
    // form is written instead, such as 14:05:09.
    return SettingsText::FitsFileBytes(text)
               ? text
               : QLocale::c().toString(time, QStringLiteral("HH:mm:ss"));
}

std::optional<QDateTime> RecordDateTime(const QString& dateText, const QString& timeText,
                                        const QLocale& locale) {
    QDate date = locale.toDate(dateText.trimmed(), QLocale::ShortFormat);
    // Two-digit years come back in the 1900s; 00 to 29 mean 2000 to 2029.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // With a two-digit year, 15 reads as 1915 and becomes 2015, while 45 reads as 1945 and stays
    // there; a four-digit short format is left as it reads.
    if (date.isValid() && !format.contains(QLatin1String("yyyy")) && date.year() < 1930) {
        date = date.addYears(100);
    }
    if (!date.isValid()) {
        date = QDate::fromString(dateText.trimmed(), Qt::ISODate);
    }
    const QTime time = LocaleTime::ReadTime(timeText.trimmed(), locale);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Rebuilding the time from hour, minute and second drops any milliseconds.
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()));
}

QString PercentText(double fraction, const QLocale& locale) {
    return locale.toString(fraction * 100.0, 'f', 2) + locale.percent();
}

}  // namespace RecordTime
