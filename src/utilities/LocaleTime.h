#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// The locale's long time format as history files carry it, and its reading.
namespace LocaleTime {

// The long time format without its time-zone part, which a history file's
// time text does not carry; quoted literal text is kept.
QString LongTimeFormat(const QLocale& locale);

// A time text in the locale's long format, or failing that in the 24-hour
// and 12-hour forms; an invalid time when none reads.
QTime ReadTime(const QString& text, const QLocale& locale);

}  // namespace LocaleTime
