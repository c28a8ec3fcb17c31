/*
 * Shows each message in a modal box that blocks until OK.
 */
#include <QMessageBox>

#include "unit_link/MessageSink.h"

void QtMessageSink::ShowMessage(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}
