#pragma once

#include <QString>
#include <QStringList>

#include "main_window/WindowPrompts.h"
#include "unit_link/MessageSink.h"

// Answers the window's file dialogs from lists the tool fills (an empty list
// answers Cancel) and OK to every question.
class ToolPrompts final : public WindowPrompts {
  public:
    bool AskOkCancel(const QString&, const QString&) override { return true; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override {
        return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst();
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override {
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    }

    QStringList OpenAnswers;
    QStringList SaveAnswers;
};

// Keeps the link's message boxes instead of showing them.
class ToolMessages final : public MessageSink {
  public:
    void ShowMessage(const QString& title, const QString& text) override {
        Shown << title + QStringLiteral(": ") + text;
    }
    QStringList Shown;
};
