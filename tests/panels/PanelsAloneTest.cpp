/*
 * Builds each panel on its own with no parent, shows it, and checks that it asks for a non-empty
 * size. It also checks that each visible direct child, except the one named picFocus, lies inside
 * the panel's own rectangle.
 */
#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "panels/playback/ctlPlayback.h"

namespace {

struct PanelFactory {
    const char* name;
    // Makes a new panel for each test run, so no state carries from one parameter to the next.
    std::function<std::unique_ptr<QWidget>()> make;
};

// PrintToStringParamName uses this name, so the runs are named
// EachPanel/PanelsAlone.showsItsVisibleControlsInsideItself/Frequency and so on.
void PrintTo(const PanelFactory& f, std::ostream* os) {
    *os << f.name;
}

class PanelsAlone : public ::testing::TestWithParam<PanelFactory> {};

// Each panel lays out its own controls, so a parent can place it as it is.
TEST_P(PanelsAlone, showsItsVisibleControlsInsideItself) {
    std::unique_ptr<QWidget> panel = GetParam().make();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    EXPECT_FALSE(panel->sizeHint().isEmpty());
    // Only direct children are checked. Nested controls are placed by their own parents, not by
    // the panel.
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->objectName() != "picFocus") {
            EXPECT_TRUE(panel->rect().contains(child->geometry()))
                << child->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachPanel, PanelsAlone,
    ::testing::Values(
        PanelFactory{"Frequency", [] { return std::unique_ptr<QWidget>(new ctlFrequency); }},
        PanelFactory{"MonitorMode", [] { return std::unique_ptr<QWidget>(new ctlMonitorMode); }},
        PanelFactory{"DataMode", [] { return std::unique_ptr<QWidget>(new ctlDataMode); }},
        PanelFactory{"Playback", [] { return std::unique_ptr<QWidget>(new ctlPlayback); }}),
    ::testing::PrintToStringParamName());

}  // namespace
