/*
 * Returns fixed texts about the program. VersionText joins three version macros, and ContactBlock
 * joins its lines with line feeds, so the empty entries become blank lines between the groups.
 */
#include "main_window/dialogs/ProgramInfo.h"

#include <QStringList>

namespace ProgramInfo {

QString Title() {
    return QStringLiteral("Tavo900");
}

QString VersionText() {
    // Each arg fills the lowest remaining placeholder, so the order of the three calls gives
    // major, minor, patch.
    return QStringLiteral("%1.%2.%3")
        .arg(TAVO_VERSION_MAJOR)
        .arg(TAVO_VERSION_MINOR)
        .arg(TAVO_VERSION_PATCH);
}

QString MakerName() {
    return QStringLiteral("Tavo900 Project");
}

// Placeholder contacts: the example.org domains and the all-zero numbers
// belong to nobody.
QString ContactBlock() {
    const QStringList lines = {
        QStringLiteral("Tavo900 Project, 1 Example Road, Sampletown, EX1 0AA"),
        QStringLiteral("Tel +00 000 000 0000  Fax +00 000 000 0001"),
        QStringLiteral("Mail info@example.org  Web www.example.org"),
        QString(),
        QStringLiteral("Tavo900 Project North"),
        QStringLiteral("Tel +00 000 000 0010  Fax +00 000 000 0011"),
        QStringLiteral("Mail north@example.org  Web north.example.org"),
        QString(),
        QStringLiteral("Tavo900 Project South"),
        QStringLiteral("Tel +00 000 000 0020  Fax +00 000 000 0021"),
        QStringLiteral("Mail south@example.org  Web south.example.org"),
        QString(),
        QStringLiteral("Tavo900 Project 2026"),
    };
    // No line feed follows the last line.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace ProgramInfo
