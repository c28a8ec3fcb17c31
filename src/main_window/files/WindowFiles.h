#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "main_window/files/WindowParts.h"

// The main window's settings files, default settings file and history
// recording and playback. The window creates one after its parts and calls
// these from its menu, playback panel, poll loop and close handlers.
class WindowFiles {
  public:
    explicit WindowFiles(const WindowParts& parts);
    ~WindowFiles();
    WindowFiles(const WindowFiles&) = delete;
    WindowFiles& operator=(const WindowFiles&) = delete;

    // File menu.
    void mnuFileSaveSettings_Click();
    void mnuFileLoadSettings_Click();
    // Starts a recording, or stops the one that runs.
    void mnuFileRecord_Click();
    void mnuFilePlayback_Click();

    // Playback panel events.
    void ctlPlayback1_Step(std::int16_t steps);
    void ctlPlayback1_Quit();

    // "Tavo900.set" in the program folder, applied at start-up when the unit
    // answered. Failures pass silently and leave the old file.
    void SaveDefaultSettings();
    // False when an end request stopped the load before the file's end.
    bool LoadDefaultSettings();
    // At the end of the start-up: what the exit compares the window's own
    // lines with.
    void NoteStartUpSettings();
    // At exit: the window's own lines that the run changed and the unit
    // lines that the unit confirmed go into the file as it stands.
    void SaveDefaultSettingsAtExit();

    // Poll loop, while Recording(): one scan line per cycle, which also
    // re-measures the file and shows "Recording to file " with its path and
    // size in status panel 1 (a write failure stops the recording instead);
    // and a settings block after each full read-back. Both do nothing when
    // not recording.
    void AppendScanLine(const QByteArray& scan);
    void AppendSettingsBlock();
    // Closes the history file when the window closes while recording.
    void StopRecording();

    bool Recording() const;
    bool PlaybackActive() const;
    QString RecordFileName() const;
    std::int64_t RecordFileSize() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
