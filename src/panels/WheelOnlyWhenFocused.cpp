/*
 * Makes each list of a panel turn under the wheel only when it has the focus: a filter owned by
 * the list swallows other wheel events, left unaccepted, so they reach its parents.
 */
#include "panels/WheelOnlyWhenFocused.h"

#include <QComboBox>
#include <QEvent>
#include <QObject>

namespace {

class WheelGate : public QObject {
  public:
    explicit WheelGate(QComboBox* list) : QObject(list), list_(list) {
        list->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::Wheel && !list_->hasFocus()) {
            // Left unaccepted, the event goes on to the list's parents.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QComboBox* list_;
};

}  // namespace

void WheelOnlyWhenFocused(QWidget* panel) {
    for (QComboBox* list : panel->findChildren<QComboBox*>()) {
        // StrongFocus lets a click or Tab focus the list, but not the wheel.
        list->setFocusPolicy(Qt::StrongFocus);
        new WheelGate(list);
    }
}
