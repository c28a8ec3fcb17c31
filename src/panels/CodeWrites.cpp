#include "panels/CodeWrites.h"

#include <QWidget>

#include "panels/ScopedFlag.h"

CodeWrites::CodeWrites(bool& updating, bool& editing, ShowHeldValue showHeldValue)
    : updating_(updating), editing_(editing), showHeldValue_(std::move(showHeldValue)) {}

void CodeWrites::EndEntry() {
    if (!editing_) {
        return;
    }
    editing_ = false;
    const ScopedFlag updating(updating_);
    showHeldValue_(field_);
}

bool CodeWrites::EntryFieldGone() const {
    return field_ != nullptr && (field_->isHidden() || !field_->isEnabled());
}

CodeWrites::Scope::Scope(CodeWrites& writes, Entry entry)
    : writes_(writes), savedUpdating_(writes.updating_) {
    if (entry == Entry::Ended) {
        writes_.EndEntry();
    }
    writes_.updating_ = true;
}

CodeWrites::Scope::~Scope() {
    // The operator can type no further into a field the write took away.
    if (writes_.EntryFieldGone()) {
        writes_.EndEntry();
    }
    writes_.updating_ = savedUpdating_;
}
