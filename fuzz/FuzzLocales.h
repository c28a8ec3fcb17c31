#pragma once

#include <QLocale>
#include <cstdint>
#include <iterator>

// Regional settings a settings or history file may be read under: decimal
// comma, grouping by point, apostrophe or narrow blank, a minus sign of its
// own, other digits.
inline QLocale FuzzLocale(std::uint8_t index) {
    static const QLocale locales[] = {
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::Swedish, QLocale::Sweden),
        QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Persian, QLocale::Iran),
    };
    return locales[index % std::size(locales)];
}
