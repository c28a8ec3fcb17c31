#include "main_window/files/RecordTime.h"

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

std::optional<QDateTime> RecordDateTime(const QString& dateText, const QString& timeText,
                                        const QLocale& locale) {
    const QDate date = locale.toDate(dateText.trimmed(), QLocale::ShortFormat);
    const QTime time = locale.toTime(timeText.trimmed(), LongTimeFormat(locale));
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()));
}

QString PercentText(double fraction, const QLocale& locale) {
    return locale.toString(fraction * 100.0, 'f', 2) + locale.percent();
}

}  // namespace RecordTime
