#pragma once

#include <QString>

// Texts that describe the program itself, shared by the About box and the
// splash screen.
namespace ProgramInfo {

// "Tavo900": the program's title.
QString Title();
// Major, minor and revision joined by points, each without leading zeros.
QString VersionText();
// The name of the project that makes the program, on a line of its own.
QString MakerName();
// Contact lines of the three offices and a closing line naming the maker and
// the year, separated by line breaks.
QString ContactBlock();

}  // namespace ProgramInfo
