/*
 * Builds a time format from the locale's long format with its zone part removed, and reads time
 * text with it, falling back to fixed C-locale forms in turn until one gives a valid time.
 */
#include "utilities/LocaleTime.h"

namespace LocaleTime {

QString LongTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString stripped;
    bool quoted = false;
    for (QChar c : format) {
        if (c == '\'') {
            quoted = !quoted;
        }
        // An unquoted 't' is the zone; blanks already copied before it are dropped, so "h:mm:ss t"
        // leaves "h:mm:ss".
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

}  // namespace LocaleTime
