/*
 * Builds a frameless splash window in which a boxed frame holds the program picture at the top
 * left and a column of labels in fixed Arial sizes, with some texts taken from ProgramInfo. The
 * window closes on any key press while it has focus, or on a mouse release inside the frame, which
 * an event filter on the frame catches.
 */
#include "main_window/dialogs/frmSplash.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "main_window/dialogs/ProgramInfo.h"
#include "main_window/dialogs/ProgramPicture.h"

namespace {

// Arial where it is installed; elsewhere Qt picks its nearest substitute.
QFont ArialFont(double pointSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

}  // namespace

// The splash-screen flag marks the window as a splash to the window system, and the frameless hint
// removes its title bar, so the frame's box is its only border.
frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Strong focus lets the window take keyboard focus, so keyPressEvent can receive keys.
    setFocusPolicy(Qt::StrongFocus);

    Frame1_ = new QFrame(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFrameShape(QFrame::Box);
    Frame1_->installEventFilter(this);

    auto* image = new QLabel(Frame1_);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QPixmap::fromImage(ProgramPicture()));
    image->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* productName =
        MakeLabel(Frame1_, "lblProductName", QStringLiteral("Tavo 900"), ArialFont(25.8, true));
    auto* controlFor =
        MakeLabel(Frame1_, "Label4", QStringLiteral("PC control for"), ArialFont(10.2, false));
    auto* unitKind = MakeLabel(Frame1_, "Label2", QStringLiteral("FFT spectrum display units"),
                               ArialFont(10.2, false));
    auto* version =
        MakeLabel(Frame1_, "lblVersion", QStringLiteral("Version ") + ProgramInfo::VersionText(),
                  ArialFont(12, true));
    auto* description =
        MakeLabel(Frame1_, "lblDescription",
                  ProgramInfo::MakerName() + QLatin1Char('\n') + ProgramInfo::ContactBlock(),
                  ArialFont(7.8, false));

    auto* texts = new QVBoxLayout;
    texts->addWidget(controlFor);
    texts->addWidget(productName);
    texts->addWidget(unitKind);
    texts->addSpacing(6);
    texts->addWidget(version);
    texts->addSpacing(6);
    texts->addWidget(description);
    // The stretch takes the spare height and keeps the texts packed at the top, beside the
    // picture.
    texts->addStretch();

    auto* inside = new QHBoxLayout(Frame1_);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->setSpacing(16);
    inside->addWidget(image, 0, Qt::AlignTop);
    inside->addLayout(texts);

    auto* layout = new QVBoxLayout(this);
    // The 4-pixel margin belongs to the window itself and not to Frame1_, so a click there passes
    // no filter and does not close the splash.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1_);
}

void frmSplash::keyPressEvent(QKeyEvent*) {
    // Any key closes the splash, whatever key it is.
    close();
}

// The labels inside the frame pass their clicks on to it, so a click anywhere
// in the frame counts.
bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame1_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The rectangle check ignores a release after a press that was dragged out of the frame;
        // returning true consumes the event.
        if (Frame1_->rect().contains(mouse->position().toPoint())) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
