#include "main_window/WindowStatusBarPanel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextDocument>

WindowStatusBarPanel::WindowStatusBarPanel(QWidget* parent) : QLabel(parent) {
    // File names are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
}

void WindowStatusBarPanel::SetWholeText(const QString& text) {
    wholeText_ = text;
    ShowFitted();
}

void WindowStatusBarPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowFitted();
}

void WindowStatusBarPanel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        ShowFitted();
    }
}

void WindowStatusBarPanel::ShowFitted() {
    const int width = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(wholeText_, Qt::ElideMiddle, width);
    if (shown == wholeText_) {
        setToolTip(QString());
    } else if (Qt::mightBeRichText(wholeText_)) {
        // A tool tip that looks like markup is shown as markup; the name
        // must read as it is.
        setToolTip(QStringLiteral("<p style='white-space:pre'>") + wholeText_.toHtmlEscaped() +
                   QStringLiteral("</p>"));
    } else {
        setToolTip(wholeText_);
    }
    if (text() != shown) {
        setText(shown);
    }
}
