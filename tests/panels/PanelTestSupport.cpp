#include "PanelTestSupport.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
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
                QTest::keyClick(widget, c.toLatin1());
                break;
        }
    }
}

void PickRow(QComboBox* list, int row) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect rect = view->visualRect(view->model()->index(row, list->modelColumn()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void ClickInto(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
}

}  // namespace PanelTest
