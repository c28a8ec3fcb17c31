#pragma once

#include <QLocale>
#include <QStringList>

#include "main_window/files/SettingsValues.h"

// The lines of one settings block, "StartSettings" to "EndSettings ", without
// line ends. While recording the display lines are left out.
QStringList SettingsBlockLines(const SettingsValues& values, bool recording, const QLocale& locale);
