/*
 * Forwards each of the window's file commands to one of three workers kept in a hidden Impl: the
 * settings files, the history recorder and history playback. Impl builds its parts in field order.
 * The target comes before the reader that is given it, and the reader comes before the settings
 * files and playback that are both given it. The record file name and size come from playback
 * while it is active, and from the recorder otherwise.
 */
#include "main_window/files/WindowFiles.h"

#include "main_window/files/HistoryPlayback.h"
#include "main_window/files/HistoryRecorder.h"
#include "main_window/files/SettingsFiles.h"
#include "main_window/files/SettingsLineReader.h"
#include "main_window/files/WindowSettingsTarget.h"

class WindowFiles::Impl {
  public:
    // C++ builds the fields in the order they are declared, not in the order of this list. Each
    // part is handed the ones declared above it, so reordering the fields would hand over parts
    // that are not yet built.
    explicit Impl(const WindowParts& parts)
        : target(parts),
          reader(target),
          settings(parts, target, reader),
          recorder(parts, settings),
          playback(parts, reader) {}

    WindowSettingsTarget target;
    // One reader for the whole run: its channel range count carries over
    // from file to file.
    SettingsLineReader reader;
    SettingsFiles settings;
    HistoryRecorder recorder;
    HistoryPlayback playback;
};

WindowFiles::WindowFiles(const WindowParts& parts) : impl_(std::make_unique<Impl>(parts)) {}
WindowFiles::~WindowFiles() = default;

void WindowFiles::mnuFileSaveSettings_Click() {
    impl_->settings.mnuFileSaveSettings_Click();
}
void WindowFiles::mnuFileLoadSettings_Click() {
    impl_->settings.mnuFileLoadSettings_Click();
}
void WindowFiles::mnuFileRecord_Click() {
    impl_->recorder.mnuFileRecord_Click();
}
void WindowFiles::mnuFilePlayback_Click() {
    impl_->playback.mnuFilePlayback_Click();
}
void WindowFiles::ctlPlayback1_Step(std::int16_t steps) {
    impl_->playback.ctlPlayback1_Step(steps);
}
void WindowFiles::ctlPlayback1_Quit() {
    impl_->playback.ctlPlayback1_Quit();
}
void WindowFiles::SaveDefaultSettings() {
    impl_->settings.SaveDefaultSettings();
}
bool WindowFiles::LoadDefaultSettings() {
    return impl_->settings.LoadDefaultSettings();
}
void WindowFiles::NoteStartUpSettings() {
    impl_->settings.NoteStartUpSettings();
}
void WindowFiles::SaveDefaultSettingsAtExit() {
    impl_->settings.SaveDefaultSettingsAtExit();
}
void WindowFiles::AppendScanLine(const QByteArray& scan) {
    impl_->recorder.AppendScanLine(scan);
}
void WindowFiles::AppendSettingsBlock() {
    impl_->recorder.AppendSettingsBlock();
}
void WindowFiles::StopRecording() {
    impl_->recorder.StopRecording();
}

bool WindowFiles::Recording() const {
    return impl_->recorder.Recording();
}
bool WindowFiles::PlaybackActive() const {
    return impl_->playback.PlaybackActive();
}

// While playback is active, the played file's name is given. Otherwise the recorder's name is
// given, even when no recording runs.
QString WindowFiles::RecordFileName() const {
    return impl_->playback.PlaybackActive() ? impl_->playback.RecordFileName()
                                            : impl_->recorder.RecordFileName();
}

// Chosen by the same test as RecordFileName, so the name and the size always refer to the same
// worker's file.
std::int64_t WindowFiles::RecordFileSize() const {
    return impl_->playback.PlaybackActive() ? impl_->playback.RecordFileSize()
                                            : impl_->recorder.RecordFileSize();
}
