#pragma once

#include <functional>

class QWidget;

// A panel's property writes from code. While one runs the panel's Updating
// flag is set, so nothing the write sets off is announced. An entry the
// operator is typing goes on through a write of a value; a write that ends
// it, or one that leaves the entry's field hidden or disabled, ends it
// unannounced, and that field shows its held value again.
class CodeWrites {
  public:
    enum class Entry { Kept, Ended };
    using ShowHeldValue = std::function<void(QWidget* field)>;

    CodeWrites(bool& updating, bool& editing, ShowHeldValue showHeldValue);

    // The field the operator's entry is typed into.
    void EntryBegan(QWidget* field) { field_ = field; }
    // Ends an entry in progress unannounced.
    void EndEntry();

    // Lasts as long as one write.
    class Scope {
      public:
        Scope(CodeWrites& writes, Entry entry);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        CodeWrites& writes_;
        bool savedUpdating_;
    };
    [[nodiscard]] Scope Write(Entry entry = Entry::Kept) { return Scope(*this, entry); }

  private:
    bool EntryFieldGone() const;

    bool& updating_;
    bool& editing_;
    ShowHeldValue showHeldValue_;
    QWidget* field_ = nullptr;
};
