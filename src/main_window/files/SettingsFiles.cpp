#include "main_window/files/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "main_window/files/RegularFile.h"
#include "main_window/files/SettingsBlockWriter.h"
#include "main_window/files/SettingsLinesReplaced.h"
#include "main_window/files/SettingsStreamReader.h"
#include "main_window/files/UnitLinesAtExit.h"
#include "unit_link/frmTavo.h"

namespace {

// Every key of a block in the block's order: a line the file lacks goes in
// after its nearest neighbour before it.
const QList<QByteArray> kBlockKeys{
    "StartSettings", "PersistenceOn", "Persistence", "WaterfallOn", "Palette",
    "Update",        "MarkerOn",      "Poll",        "MonitorMode", "Span",
    "Centre",        "Start",         "Step",        "End",         "MarkerFrequency",
    "Receiver",      "RXMode",        "RXStep",      "RXAtten",     "RBW",
    "Amp",           "DataMode",      "Samples",     "EndSettings"};

// The lines that the window holds without the unit: the display settings
// and the poll rate.
bool IsWindowLine(const QString& line) {
    const qsizetype at = kBlockKeys.indexOf(line.section(' ', 0, 0).toLatin1());
    return at >= kBlockKeys.indexOf("PersistenceOn") && at <= kBlockKeys.indexOf("Poll");
}

}  // namespace

bool WriteFileLine(QIODevice& device, const QByteArray& line) {
    const QByteArray bytes = line + "\r\n";
    return device.write(bytes) == bytes.size();
}

SettingsFiles::SettingsFiles(const WindowParts& parts, WindowSettingsTarget& target,
                             SettingsLineReader& reader)
    : p_(parts), target_(target), reader_(reader) {}

bool SettingsFiles::WriteSettings(QIODevice& device, bool recording) {
    for (const QString& line : SettingsBlockLines(target_.CurrentValues(), recording, QLocale())) {
        if (!WriteFileLine(device, line.toLatin1())) {
            return false;
        }
    }
    return true;
}

void SettingsFiles::mnuFileSaveSettings_Click() {
    const QString path = p_.Dialog.GetSaveFileName(QStringLiteral("Save Settings"),
                                                   QLatin1String(kFilter), p_.ProgramFolder);
    if (!path.isEmpty()) {
        Save(path);
    }
}

void SettingsFiles::mnuFileLoadSettings_Click() {
    const QString path = p_.Dialog.GetOpenFileName(QStringLiteral("Load Settings"),
                                                   QLatin1String(kFilter), p_.ProgramFolder);
    if (!path.isEmpty()) {
        Load(path);
    }
}

// Without a program folder (a user without a home folder) there is no
// default settings file; a relative name would land wherever the program
// was started.
void SettingsFiles::SaveDefaultSettings() {
    if (p_.ProgramFolder.isEmpty()) {
        return;
    }
    QDir().mkpath(p_.ProgramFolder);
    Save(DefaultSettingsPath());
}

bool SettingsFiles::LoadDefaultSettings() {
    if (p_.ProgramFolder.isEmpty()) {
        return true;
    }
    return Load(DefaultSettingsPath());
}

QStringList SettingsFiles::WindowLines() const {
    QStringList lines = SettingsBlockLines(target_.CurrentValues(), false, QLocale());
    lines.removeIf([](const QString& line) { return !IsWindowLine(line); });
    return lines;
}

void SettingsFiles::NoteStartUpSettings() {
    startUpLines_ = WindowLines();
}

QList<QByteArray> SettingsFiles::ChangedWindowLines() const {
    QList<QByteArray> changed;
    if (!startUpLines_) {
        return changed;
    }
    // Compared with the start, not counted by events: a change made and
    // taken back is no change.
    const QStringList now = WindowLines();
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (now[i] != startUpLines_->value(i)) {
            changed << now[i].toLatin1();
        }
    }
    return changed;
}

void SettingsFiles::SaveDefaultSettingsAtExit() {
    if (p_.ProgramFolder.isEmpty()) {
        return;
    }
    const QString path = DefaultSettingsPath();
    QByteArray old;
    if (QFileInfo::exists(path)) {
        // A file that cannot be read cannot be kept line by line: it stays.
        QFile file;
        if (!RegularFile::OpenForReading(file, path)) {
            return;
        }
        old = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            return;
        }
    }
    const SettingsValues values = target_.CurrentValues();
    const QStringList block = SettingsBlockLines(values, false, QLocale());
    const bool fresh = old.isEmpty();
    // A new file starts as a block of no lines, for the rule to fill.
    const QByteArray file = fresh ? QByteArray(kHeader) + "\r\n" + block.first().toLatin1() +
                                        "\r\n" + block.last().toLatin1() + "\r\n"
                                  : old;
    const UnitLinesEdit unit = UnitLinesAtExit(values, p_.Tavo, file, QLocale());
    if (fresh && unit.Whole) {
        SaveDefaultSettings();
        return;
    }
    const QList<QByteArray> lines = ChangedWindowLines() + unit.Put;
    if (fresh && lines.isEmpty()) {
        return;
    }
    const QByteArray bytes = WithLinesReplaced(file, lines, kBlockKeys, unit.Removed);
    if (bytes == old) {
        return;
    }
    QDir().mkpath(p_.ProgramFolder);
    RegularFile::WriteWhole(path,
                            [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

QString SettingsFiles::DefaultSettingsPath() const {
    return QDir(p_.ProgramFolder).filePath(QLatin1String(kDefaultName));
}

void SettingsFiles::Save(const QString& path) {
    RegularFile::WriteWhole(path, [this](QIODevice& file) {
        return WriteFileLine(file, kHeader) && WriteSettings(file, false);
    });
}

bool SettingsFiles::Load(const QString& path) {
    QFile file;
    if (!RegularFile::OpenForReading(file, path)) {
        return true;
    }
    SettingsStreamReader stream(file, reader_);
    stream.SkipHeader();
    // Once the program has been told to end, the load stops at the next line
    // as at a line that fails, so that the close need not wait for every
    // pause of the file.
    return stream.ApplyAll(p_.Callbacks.EndRequested) != SettingsStreamReader::Outcome::Stopped;
}
