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

using PanelFactory = std::function<std::unique_ptr<QWidget>()>;

class PanelsAlone : public ::testing::TestWithParam<PanelFactory> {};

// Each panel lays out its own controls, so a parent can place it as it is.
TEST_P(PanelsAlone, showsItsVisibleControlsInsideItself) {
    std::unique_ptr<QWidget> panel = GetParam()();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    EXPECT_FALSE(panel->sizeHint().isEmpty());
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->objectName() != "picFocus") {
            EXPECT_TRUE(panel->rect().contains(child->geometry()))
                << child->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachPanel, PanelsAlone,
    ::testing::Values([] { return std::unique_ptr<QWidget>(new ctlFrequency); },
                      [] { return std::unique_ptr<QWidget>(new ctlMonitorMode); },
                      [] { return std::unique_ptr<QWidget>(new ctlDataMode); },
                      [] { return std::unique_ptr<QWidget>(new ctlPlayback); }));

}  // namespace
