#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "main_window/files/SettingsLineReader.h"
#include "main_window/files/WindowParts.h"
#include "main_window/files/WindowSettingsTarget.h"

// Settings files: a header line and one settings block. Save and Load go
// through the file dialog; the default settings file lies in the program
// folder. Every failure ends the command quietly, keeping what was done.
class SettingsFiles {
  public:
    static constexpr const char* kHeader = "Tavo900v1 Settings";
    static constexpr const char* kFilter = "Tavo900 Settings (*.set)";
    static constexpr const char* kDefaultName = "Tavo900.set";

    SettingsFiles(const WindowParts& parts, WindowSettingsTarget& target,
                  SettingsLineReader& reader);

    // Appends one block as the window stands; while recording without the
    // display lines. False when the device fails, the block then ends there.
    bool WriteSettings(QIODevice& device, bool recording);

    void mnuFileSaveSettings_Click();
    void mnuFileLoadSettings_Click();
    void SaveDefaultSettings();
    // False when an end request stopped the load before the file's end.
    bool LoadDefaultSettings();
    // Notes the window's own lines (display and poll rate) as they stand at
    // the end of the start-up; the exit writes those that changed since.
    void NoteStartUpSettings();
    // The exit's write, line by line into the file as it stands: the
    // window's own lines that the run changed, and the unit lines that the
    // panels hold as the unit last read them well (see UnitLinesAtExit).
    // Every other byte stays; with nothing to put in, the file is left alone
    // and none is created. A new file from a run whose unit confirmed every
    // value is the whole block.
    void SaveDefaultSettingsAtExit();

    QString DefaultSettingsPath() const;

  private:
    void Save(const QString& path);
    // False when an end request stopped the load before the file's end.
    bool Load(const QString& path);

    // The window's own lines of the block as it stands.
    QStringList WindowLines() const;
    // Those that differ from the end of the start-up; none before it.
    QList<QByteArray> ChangedWindowLines() const;

    WindowParts p_;
    WindowSettingsTarget& target_;
    SettingsLineReader& reader_;
    std::optional<QStringList> startUpLines_;
};

// Writes one line of a file: its Latin-1 bytes and CR LF.
bool WriteFileLine(QIODevice& device, const QByteArray& line);
