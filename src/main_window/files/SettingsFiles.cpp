#include "main_window/files/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include "main_window/files/RegularFile.h"
#include "main_window/files/SettingsBlockWriter.h"
#include "main_window/files/SettingsStreamReader.h"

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
