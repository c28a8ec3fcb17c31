/*
 * Checks the frequency, monitor and data mode panels for how they handle the mouse wheel over
 * their combo boxes. A wheel turn over an unfocused list must leave its row unchanged, raise
 * nothing and pass on to the window. Over a focused list, the same turn moves one row and raises
 * one Changed signal. Each parameter's factory builds a panel, which the fixture places beside a
 * spare line edit in a shown window. The spy uses the string SIGNAL form because the panel's class
 * differs per parameter.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "PanelTestSupport.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"

using namespace PanelTest;

namespace {

// Counts the wheel events that reach a widget.
class WheelCounter : public QObject {
  public:
    // Installs itself as the event filter of the watched widget. It only counts wheel events and
    // hands every event on to the base filter, which does not stop it.
    explicit WheelCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct PanelLists {
    const char* name;
    // Builds the panel as the main window has it, with every list in use.
    std::function<QWidget*()> make;
};

void PrintTo(const PanelLists& c, std::ostream* os) {
    *os << c.name;
}

class ListWheel : public ::testing::TestWithParam<PanelLists> {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        panel = GetParam().make();
        elsewhere = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        ShowActive(&window);
        changed = std::make_unique<QSignalSpy>(panel, SIGNAL(Changed(std::int32_t)));
        // A string-based spy is invalid when the panel has no Changed(std::int32_t) signal. The
        // assert stops the test there instead of letting it count nothing.
        ASSERT_TRUE(changed->isValid());
    }

    QWidget window;
    QWidget* panel = nullptr;
    QLineEdit* elsewhere = nullptr;
    std::unique_ptr<QSignalSpy> changed;
};

TEST_P(ListWheel, passesToTheWindowUnlessTheListHasTheFocus) {
    const QList<QComboBox*> lists = panel->findChildren<QComboBox*>();
    ASSERT_FALSE(lists.isEmpty());
    WheelCounter reachingWindow(&window);
    for (QComboBox* list : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Moving the focus to the spare box first means each list starts unfocused.
        ClickInto(elsewhere);
        const int row = list->currentIndex();
        TurnWheel(list, -1);
        EXPECT_EQ(list->currentIndex(), row);
        EXPECT_FALSE(list->hasFocus());
        EXPECT_TRUE(changed->isEmpty());

        list->setFocus(Qt::TabFocusReason);
        TurnWheel(list, -1);
        // A turn of -1 moves the focused list down one row, from row to row + 1, and raises
        // exactly one signal.
        EXPECT_EQ(list->currentIndex(), row + 1);
        EXPECT_EQ(changed->size(), 1);
        changed->clear();
    }
    // Only the unfocused turns reach the window, one per list. The turns over focused lists are
    // used up by the lists themselves.
    EXPECT_EQ(reachingWindow.count, lists.size());
}

// Types and modes are written so that the panel's step and span lists are in use.
INSTANTIATE_TEST_SUITE_P(EachInputPanel, ListWheel,
                         ::testing::Values(PanelLists{"Receiver",
                                                      [] {
                                                          auto* p = new ctlFrequency;
                                                          p->setRX(5);
                                                          return p;
                                                      }},
                                           PanelLists{"Monitor",
                                                      [] {
                                                          auto* p = new ctlMonitorMode;
                                                          p->setMonitorMode(1);
                                                          return p;
                                                      }},
                                           PanelLists{"DataMode", [] { return new ctlDataMode; }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
