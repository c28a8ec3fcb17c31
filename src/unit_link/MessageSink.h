#pragma once

#include <QString>

// Where the link's message boxes go; tests answer them without a modal window.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const QString& title, const QString& text) = 0;
};

// A modal message box with an OK button only.
class QtMessageSink final : public MessageSink {
  public:
    void ShowMessage(const QString& title, const QString& text) override;
};
