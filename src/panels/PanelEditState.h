#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

#include "panels/ParseKey.h"
#include "utilities/FrequencyHz.h"

class QWidget;

// The one owner of a panel's Updating and Editing state, and of the typed
// frequency entry whose Editing flag is the panel's. Updating is set
// while the panel writes its own controls, from a property write or inside
// one of its routines, so nothing that sets off is announced. Editing marks
// the operator's entry in progress, or a committed change still to be
// announced. An entry goes on through a write of a value; a write that ends
// it, or one that leaves the entry's field hidden or disabled, ends it
// unannounced, and that field shows its held value again.
class PanelEditState {
  public:
    enum class Entry { Kept, Ended };
    using ShowHeldValue = std::function<void(QWidget* field)>;

    explicit PanelEditState(ShowHeldValue showHeldValue);

    bool Updating() const { return updating_; }
    bool Editing() const { return entry_.Editing; }

    // Feeds a key typed into the field to the panel's frequency entry
    // (ParseKey with the field's default unit). A key that completes a value
    // calls commit with it and is then to be discarded (true).
    bool TypedKey(QWidget* field, std::int16_t key, QChar defaultUnit,
                  const std::function<void(FrequencyHz)>& commit);
    // The operator began an entry in this field.
    void BeginEntry(QWidget* field);
    // A committed change waits to be announced by the routine that follows.
    void ChangeToAnnounce() { entry_.Editing = true; }
    // The entry is over and its value taken; the caller announces it.
    void EntryCommitted() { entry_.Editing = false; }
    // Abandons an entry unannounced; the field is left as it is.
    void DropEntry() { entry_.Editing = false; }
    // What the entry's field shows for it: the characters typed so far. A
    // write during the entry shows its value in the field; the entry's next
    // key shows this text again, so the field never mixes the two.
    const QString& TypedText() const { return typedText_; }
    void SetTypedText(QString text) { typedText_ = std::move(text); }
    // Ends an entry in progress unannounced; its field shows the held value.
    void EndEntry();

    // Whether an event may be raised now: not while the panel writes itself.
    bool MayAnnounce() const { return !updating_; }
    // For a leave routine: true when it ends an entry or a committed change
    // that is to be announced now. Editing is cleared first, so that a focus
    // change made by a listener does not announce the same change twice.
    bool TakeAnnouncement();

    // Sets Updating for its life and then restores the earlier value, so a
    // routine run inside a write keeps the write's setting.
    class Quiet {
      public:
        explicit Quiet(PanelEditState& state);
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

      private:
        PanelEditState& editState_;
        bool savedUpdating_;
    };
    // The panel's own updates of its controls inside one of its routines.
    [[nodiscard]] Quiet Quietly() { return Quiet(*this); }

    // Lasts as long as one property write from code.
    class Scope {
      public:
        Scope(PanelEditState& state, Entry entry);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        PanelEditState& editState_;
        Quiet quiet_;
    };
    [[nodiscard]] Scope Write(Entry entry = Entry::Kept) { return Scope(*this, entry); }

  private:
    bool EntryFieldGone() const;

    bool updating_ = false;
    EntryState entry_;
    QString typedText_;
    ShowHeldValue showHeldValue_;
    QWidget* field_ = nullptr;
};
