/*
 * Tracks an operator's typed entry in a panel field and the writes from code made while that entry
 * runs. Quiet and Scope set the updating flag and put back its earlier value when they end, so
 * nested writes restore it in order.
 */
#include "panels/CodeWrites.h"

#include <QWidget>

CodeWrites::CodeWrites(ShowHeldValue showHeldValue) : showHeldValue_(std::move(showHeldValue)) {}

void CodeWrites::BeginEntry(QWidget* field) {
    entry_.Editing = true;
    field_ = field;
}

bool CodeWrites::TypedKey(QWidget* field, std::int16_t key, QChar defaultUnit,
                          const std::function<void(FrequencyHz)>& commit) {
    if (!entry_.Editing) {
        field_ = field;
    }
    const FrequencyHz value = ParseKey(entry_, key, defaultUnit);
    // A value is committed only when it is above zero and the parse left no entry in progress.
    if (value > FrequencyHz() && !entry_.Editing) {
        commit(value);
        return true;
    }
    return false;
}

void CodeWrites::EndEntry() {
    if (!entry_.Editing) {
        return;
    }
    entry_.Editing = false;
    const Quiet quiet(*this);
    showHeldValue_(field_);
}

bool CodeWrites::TakeAnnouncement() {
    // Returns true at most once per entry, and never while a code write is running.
    if (!entry_.Editing || updating_) {
        return false;
    }
    entry_.Editing = false;
    return true;
}

bool CodeWrites::EntryFieldGone() const {
    return field_ != nullptr && (field_->isHidden() || !field_->isEnabled());
}

CodeWrites::Quiet::Quiet(CodeWrites& writes) : writes_(writes), savedUpdating_(writes.updating_) {
    writes_.updating_ = true;
}

CodeWrites::Quiet::~Quiet() {
    writes_.updating_ = savedUpdating_;
}

CodeWrites::Scope::Scope(CodeWrites& writes, Entry entry) : writes_(writes), quiet_(writes) {
    if (entry == Entry::Ended) {
        writes_.EndEntry();
    }
}

CodeWrites::Scope::~Scope() {
    // The operator can type no further into a field the write took away.
    if (writes_.EntryFieldGone()) {
        writes_.EndEntry();
    }
}
