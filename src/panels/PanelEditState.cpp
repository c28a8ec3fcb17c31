/*
 * Keeps the Updating flag and the frequency entry together. TypedKey feeds each key to ParseKey
 * and commits only a value that ends the entry. EndEntry and Scope clear an entry without
 * announcing it, and the field then shows its held value again. Every field write made here runs
 * under Quiet, so nothing it sets off is announced.
 */
#include "panels/PanelEditState.h"

#include <QWidget>

PanelEditState::PanelEditState(ShowHeldValue showHeldValue)
    : showHeldValue_(std::move(showHeldValue)) {}

void PanelEditState::BeginEntry(QWidget* field) {
    entry_.Editing = true;
    field_ = field;
}

bool PanelEditState::TypedKey(QWidget* field, std::int16_t key, QChar defaultUnit,
                              const std::function<void(FrequencyHz)>& commit) {
    // Only a key that starts an entry records the field; later keys keep the field the entry began
    // in.
    if (!entry_.Editing) {
        field_ = field;
    }
    const FrequencyHz value = ParseKey(entry_, key, defaultUnit);
    // ParseKey clears Editing when the key ends the entry. An end with a zero value, such as Enter
    // on nothing typed, returns false so the key goes on.
    if (value > FrequencyHz() && !entry_.Editing) {
        commit(value);
        return true;
    }
    return false;
}

void PanelEditState::EndEntry() {
    if (!entry_.Editing) {
        return;
    }
    entry_.Editing = false;
    const Quiet quiet(*this);
    showHeldValue_(field_);
}

bool PanelEditState::TakeAnnouncement() {
    if (!entry_.Editing || updating_) {
        return false;
    }
    entry_.Editing = false;
    return true;
}

bool PanelEditState::EntryFieldGone() const {
    return field_ != nullptr && (field_->isHidden() || !field_->isEnabled());
}

PanelEditState::Quiet::Quiet(PanelEditState& state)
    : editState_(state), savedUpdating_(state.updating_) {
    editState_.updating_ = true;
}

PanelEditState::Quiet::~Quiet() {
    editState_.updating_ = savedUpdating_;
}

PanelEditState::Scope::Scope(PanelEditState& state, Entry entry)
    : editState_(state), quiet_(state) {
    if (entry == Entry::Ended) {
        editState_.EndEntry();
    }
}

PanelEditState::Scope::~Scope() {
    // The operator can type no further into a field the write took away.
    if (editState_.EntryFieldGone()) {
        editState_.EndEntry();
    }
}
