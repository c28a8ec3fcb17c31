/*
 * Helpers that drive Qt widgets the way an operator does, by sending QTest key, mouse and wheel
 * events. Several of them wait until a window is exposed or active, so the caller's next
 * assertions see the widget settled. Type and KeysName share one key convention: Type sends the
 * keys, and KeysName spells them as a test name. PickRow opens a combo's popup and then hands over
 * to ClickRow, while OpenDropDown opens the popup by arrow click or Alt+Down. TurnWheel copies the
 * way the application passes a wheel event up to parents, and FocusOutReasons records focus-out
 * reasons through an event filter.
 */
#include "PanelTestSupport.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace PanelTest {

void Type(QWidget* widget, const QString& keys) {
    for (QChar c : keys) {
        switch (c.unicode()) {
            case '\r':
                QTest::keyClick(widget, Qt::Key_Return);
                break;
            case '\b':
                QTest::keyClick(widget, Qt::Key_Backspace);
                break;
            case 0x1b:
                QTest::keyClick(widget, Qt::Key_Escape);
                break;
            default:
                // Every other character goes through the char overload of keyClick.
                // QChar::toLatin1 turns a character outside Latin-1 into 0.
                QTest::keyClick(widget, c.toLatin1());
                break;
        }
    }
}

std::string KeysName(const char* keys) {
    std::string name;
    // Reads up to the terminating zero, so only a C string can be passed.
    for (const char* k = keys; *k != 0; ++k) {
        switch (*k) {
            case '\r':
                name += "Enter";
                break;
            case '\b':
                name += "Backspace";
                break;
            case 0x1b:
                name += "Escape";
                break;
            // Point, Comma, Blank and the control keys are spelled out because a gtest parameter
            // name may hold only letters, digits and underscores. "14 5" becomes 14Blank5.
            case '.':
                name += "Point";
                break;
            case ',':
                name += "Comma";
                break;
            case ' ':
                name += "Blank";
                break;
            default:
                name += *k;
                break;
        }
    }
    // A case with no keys still needs a non-empty test name.
    return name.empty() ? "Nothing" : name;
}

void PickRow(QComboBox* list, int row) {
    list->showPopup();
    // An ASSERT failing inside a void helper returns only from this helper, and the calling test
    // goes on to its next line.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
    ClickRow(list, row);
}

void ClickRow(QComboBox* list, int row) {
    QAbstractItemView* view = list->view();
    // visualRect gives the row in viewport coordinates, so every mouse event below goes to the
    // viewport and not to the view.
    const QRect rect = view->visualRect(view->model()->index(row, list->modelColumn()));
    // Two steps, so that the pointer moves even if it already rests on the row.
    QTest::mouseMove(view->viewport(), rect.topLeft());
    QTest::mouseMove(view->viewport(), rect.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    // A window that has not been activated does not receive focus changes, so focus tests must
    // wait here first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void ClickInto(QWidget* widget) {
    // Clicks 4 pixels in from the left edge, halfway down. That point lies inside any widget wider
    // than 4 pixels.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
}

void OpenDropDown(QComboBox* list, Opening how) {
    if (how == Opening::ArrowClick) {
        // The option is filled the way the combo fills its own, because the arrow rectangle the
        // style returns depends on that option, including whether the combo is editable.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.subControls = QStyle::SC_All;
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, list);
        QTest::mouseClick(list, Qt::LeftButton, {}, arrow.center());
    } else {
        // Alt+Down is the keyboard way to open a combo's popup. Both branches then wait for the
        // popup window to be exposed.
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
}

void TurnWheel(QWidget* over, int notches) {
    const QPoint global = over->mapToGlobal(over->rect().center());
    // childAt takes coordinates relative to over and gives null when the centre lies on over
    // itself and not on a child.
    QWidget* target = over->childAt(over->rect().center());
    if (target == nullptr) {
        target = over;
    }
    // The application passes a wheel from the window system on to the
    // parents while nobody accepts it; one sent from here reaches only its
    // receiver, so each is given its turn in the same order.
    for (QWidget* w = target; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        // The position is recomputed in each receiver's own coordinates. The delta is notches
        // times 120, so 2 notches give an angle delta of 240.
        QWheelEvent wheel(w->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(),
                          QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // A new event starts out accepted. Without this call isAccepted would be true after the
        // first send, and the walk would end at the first receiver whatever it did.
        wheel.ignore();
        QApplication::sendEvent(w, &wheel);
        if (wheel.isAccepted()) {
            return;
        }
    }
}

FocusOutReasons::FocusOutReasons(QWidget* watched) : QObject(watched) {
    // The filter's parent is the watched widget, so the filter is deleted together with that
    // widget.
    watched->installEventFilter(this);
}

bool FocusOutReasons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        reasons << static_cast<QFocusEvent*>(event)->reason();
    }
    // The base filter returns false, so the focus-out still reaches the widget after it has been
    // recorded.
    return QObject::eventFilter(watched, event);
}

}  // namespace PanelTest
