#include "main_window/files/RecordTime.h"

#include "main_window/files/SettingsText.h"

namespace RecordTime {

QString LongTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString stripped;
    bool quoted = false;
    for (QChar c : format) {
        if (c == '\'') {
            quoted = !quoted;
        }
        if (!quoted && c == 't') {
            // The zone and the blanks before it go.
            while (!stripped.isEmpty() && stripped.back().isSpace()) {
                stripped.chop(1);
            }
            continue;
        }
        stripped += c;
    }
    return stripped.trimmed();
}

QString LongTimeText(QTime time, const QLocale& locale) {
    return locale.toString(time, LongTimeFormat(locale));
}

QString ShortDateText(QDate date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

QString FileTimeText(QTime time, const QLocale& locale) {
    const QString text = LongTimeText(time, locale);
    return SettingsText::FitsFileBytes(text)
               ? text
               : QLocale::c().toString(time, QStringLiteral("HH:mm:ss"));
}

namespace {

QTime ReadTime(const QString& text, const QLocale& locale) {
    QTime time = locale.toTime(text, LongTimeFormat(locale));
    for (const char* format : {"H:mm:ss", "h:mm:ss AP", "H:mm"}) {
        if (time.isValid()) {
            break;
        }
        time = QLocale::c().toTime(text, QLatin1String(format));
    }
    return time;
}

}  // namespace

std::optional<QDateTime> RecordDateTime(const QString& dateText, const QString& timeText,
                                        const QLocale& locale) {
    QDate date = locale.toDate(dateText.trimmed(), QLocale::ShortFormat);
    // Two-digit years come back in the 1900s; 00 to 29 mean 2000 to 2029.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (date.isValid() && !format.contains(QLatin1String("yyyy")) && date.year() < 1930) {
        date = date.addYears(100);
    }
    if (!date.isValid()) {
        date = QDate::fromString(dateText.trimmed(), Qt::ISODate);
    }
    const QTime time = ReadTime(timeText.trimmed(), locale);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()));
}

QString PercentText(double fraction, const QLocale& locale) {
    return locale.toString(fraction * 100.0, 'f', 2) + locale.percent();
}

}  // namespace RecordTime
