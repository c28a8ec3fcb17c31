#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// Dates and times as the files and the status bar show them: the locale's
// short date and long time, the latter without a time zone so that a history
// file reads back what it wrote.
namespace RecordTime {

QString LongTimeText(QTime time, const QLocale& locale);
QString ShortDateText(QDate date, const QLocale& locale);

// A record's time as a history file holds it: the long time, or "HH:mm:ss"
// when the locale's long time has characters that a file byte cannot carry.
QString FileTimeText(QTime time, const QLocale& locale);

// The date that dateText gives with the time of day that timeText gives, to
// the second; nothing when either does not read. A date is also taken as
// yyyy-MM-dd, a time in the 24-hour and 12-hour forms.
std::optional<QDateTime> RecordDateTime(const QString& dateText, const QString& timeText,
                                        const QLocale& locale);

// A fraction as a percentage with two decimals: 0.1234 is "12.34%".
QString PercentText(double fraction, const QLocale& locale);

}  // namespace RecordTime
