#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "ConnectedWindow.h"
#include "main_window/PollScheduler.h"
#include "main_window/dialogs/frmAbout.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"

namespace {

class WindowKeyboard : public ActiveConnectedWindow {
  protected:
    static void ClickInto(QWidget* field) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    }
    static void Type(QWidget* field, const QString& keys) {
        for (QChar c : keys) {
            if (c == QLatin1Char('\r')) {
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                QTest::keyClick(field, c.toLatin1());
            }
        }
    }
    static void Press(QKeyCombination key) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }
    // Puts the unit in a data mode with a count and reads it back.
    void ReadBackDataMode(int mode, int avgSamples, int medSamples) {
        unit.UpdateParameters([=](SimulatedUnit::Parameters& p) {
            p.DataMode = mode;
            p.AvgSamples = avgSamples;
            p.MedSamples = medSamples;
        });
        w().ReadUnitSettings();
        TakeCommands();
    }
};

TEST_F(WindowKeyboard, aReadBackDuringAnEntryLeavesItToReachTheUnit) {
    // The window polls only on the ticks below, whether or not a busy
    // machine let a poll of its own fall due before.
    h.clock.SetRunning(false);
    ClickInto(w().Frequency().txtFreq);
    Type(w().Frequency().txtFreq, "14");
    // A change on the unit's front panel, found by one of the round of checks.
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.RXAtten = true; });
    const double start = h.clock.SecondsOfDay();
    for (int tick = 1; tick <= PollScheduler::kCheckCount + 1 && !w().Frequency().Atten(); ++tick) {
        h.TickAt(start + tick);
    }
    const QStringList polled = TakeCommands();
    ASSERT_GE(polled.size(), FullReadBack().size());
    ASSERT_EQ(polled.mid(polled.size() - FullReadBack().size()), FullReadBack());
    EXPECT_TRUE(w().Frequency().Atten());
    EXPECT_EQ(w().Frequency().txtFreq->text(), "145.00000");

    Type(w().Frequency().txtFreq, "7\r");
    const QStringList commands = TakeCommands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), "WSCF147");
    EXPECT_EQ(w().Frequency().Frequency(), FrequencyHz::FromWholeHz(147'000'000));
    EXPECT_EQ(w().Frequency().txtFreq->text(), "147.00000");
}

struct PastedCount {
    const char* name;
    int mode;
    const char* pasted;
    QStringList commands;
};

void PrintTo(const PastedCount& c, std::ostream* os) {
    *os << c.name;
}

class PastedCounts : public WindowKeyboard, public ::testing::WithParamInterface<PastedCount> {};

// Ctrl+A and Ctrl+V over the shown count, then Enter: the pasted count alone
// reaches the unit.
TEST_P(PastedCounts, replaceTheShownCountAndAreSentOnce) {
    ReadBackDataMode(GetParam().mode, 2, 2);
    QLineEdit* box = w().DataMode().txtSamples;
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(box->text(), "2");
    QGuiApplication::clipboard()->setText(QString::fromLatin1(GetParam().pasted));
    ClickInto(box);
    Press(Qt::CTRL | Qt::Key_A);
    Press(Qt::CTRL | Qt::Key_V);
    EXPECT_TRUE(TakeCommands().isEmpty());
    Press(Qt::Key_Return);
    EXPECT_EQ(TakeCommands(), GetParam().commands);
    EXPECT_EQ(box->text(), QString::fromLatin1(GetParam().pasted));
}

INSTANTIATE_TEST_SUITE_P(Modes, PastedCounts,
                         ::testing::Values(PastedCount{"Avg", 2, "5", {"WSAV5", "RSAV"}},
                                           PastedCount{"Med", 4, "3", {"WSME3", "RSME"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TabOrder {
    const char* name;
    int dataMode;
};

void PrintTo(const TabOrder& c, std::ostream* os) {
    *os << c.name;
}

class TabOrders : public WindowKeyboard, public ::testing::WithParamInterface<TabOrder> {
  protected:
    // Every field of the three panels in screen order, for a receiver with
    // step, mode and attenuator in Spectrum mode.
    QList<QWidget*> Fields() {
        ctlFrequency& f = w().Frequency();
        ctlMonitorMode& m = w().MonitorMode();
        ctlDataMode& d = w().DataMode();
        QList<QWidget*> fields{f.cboRX,          f.txtFreq, f.cboStep, f.cboMode,    f.chkAtten,
                               m.cboMonitorMode, m.cboSpan, m.cboStep, m.txtStart,   m.txtCentre,
                               m.txtEnd,         d.cboRBW,  d.cboAmp,  d.cboDataMode};
        if (d.txtSamples->isVisible()) {
            fields << d.txtSamples;
        }
        if (d.cmdReset->isVisible()) {
            fields << d.cmdReset;
        }
        return fields;
    }
    // The field and the panel it lies in.
    static QString Name(const QWidget* w) {
        if (w == nullptr) {
            return QStringLiteral("nothing");
        }
        for (const QWidget* panel = w; panel != nullptr; panel = panel->parentWidget()) {
            if (panel->inherits("ctlFrequency") || panel->inherits("ctlMonitorMode") ||
                panel->inherits("ctlDataMode")) {
                return QString::fromLatin1(panel->metaObject()->className()) + QStringLiteral("/") +
                       w->objectName();
            }
        }
        return w->metaObject()->className() + QStringLiteral("/") + w->objectName();
    }
};

// Tab goes forward round the fields and back to the first; Shift+Tab (the
// desktop sends Backtab with Shift held) goes the other way round.
TEST_P(TabOrders, visitEveryFieldInScreenOrderBothWaysRound) {
    ReadBackDataMode(GetParam().dataMode, 8, 3);
    const QList<QWidget*> fields = Fields();
    ASSERT_EQ(fields.size(), 15);
    ClickInto(fields.first());
    ASSERT_EQ(QApplication::focusWidget(), fields.first());
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= fields.size(); ++i) {
            Press(Qt::Key_Tab);
            EXPECT_EQ(Name(QApplication::focusWidget()), Name(fields[i % fields.size()]))
                << "Tab " << i << " of round " << round;
        }
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = fields.size() - 1; i >= 0; --i) {
            Press(Qt::SHIFT | Qt::Key_Backtab);
            EXPECT_EQ(Name(QApplication::focusWidget()), Name(fields[i]))
                << "Shift+Tab to " << i << " of round " << round;
        }
    }
    EXPECT_TRUE(TakeCommands().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(DataModes, TabOrders,
                         ::testing::Values(TabOrder{"SampleBoxShown", 2},
                                           TabOrder{"ResetShown", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MenuKey {
    const char* name;
    QKeyCombination key;
    const char* menu;
    QWidget* (*field)(frmDisplay&);
    const char* before;   // typed before the menu opens
    const char* after;    // typed once the focus is back
    const char* command;  // the entry of both, which differs from the held value
};

void PrintTo(const MenuKey& c, std::ostream* os) {
    *os << c.name;
}

QWidget* RXFrequency(frmDisplay& w) {
    return w.Frequency().txtFreq;
}
QWidget* SpanList(frmDisplay& w) {
    return w.MonitorMode().cboSpan;
}

class MenuKeys : public WindowKeyboard, public ::testing::WithParamInterface<MenuKey> {};

// Pressed during an entry: the menu opens, and the entry goes on once the
// focus is back in the field, nothing sent meanwhile.
TEST_P(MenuKeys, openTheirMenuWithoutEndingAnEntry) {
    const MenuKey& c = GetParam();
    QWidget* field = c.field(w());
    ClickInto(field);
    Type(field, c.before);
    Press(c.key);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title().remove(QLatin1Char('&')), c.menu);
    EXPECT_TRUE(TakeCommands().isEmpty());
    // As the desktop has it: Escape closes the menu and leaves the menu bar
    // holding the focus; a second Escape hands it back to the field.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w().menuBar());
    Press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(TakeCommands().isEmpty());
    Type(field, c.after);
    const QStringList commands = TakeCommands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), c.command);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys,
                         ::testing::Values(MenuKey{"AltF", Qt::ALT | Qt::Key_F, "File", RXFrequency,
                                                   "14", "7\r", "WSCF147"},
                                           MenuKey{"AltS", Qt::ALT | Qt::Key_S, "Settings",
                                                   RXFrequency, "14", "7\r", "WSCF147"},
                                           MenuKey{"F10", QKeyCombination(Qt::Key_F10), "File",
                                                   RXFrequency, "14", "7\r", "WSCF147"},
                                           MenuKey{"AltFInTheSpanList", Qt::ALT | Qt::Key_F, "File",
                                                   SpanList, "1", ".6\r", "WSSP1.6"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu bar keeps the focus after its menu closes; going from there to
// another field leaves the frequency box, as a click from it would, and the
// next field starts an entry of its own.
TEST_F(WindowKeyboard, aFieldLeftFromTheMenuBarEndsItsEntry) {
    // No poll reaches the unit meanwhile: the first is due at once, the
    // next never on a clock that stands still.
    h.clock.SetRunning(false);
    h.TickAt(h.clock.SecondsOfDay());
    TakeCommands();
    ClickInto(w().Frequency().txtFreq);
    Type(w().Frequency().txtFreq, "14");
    Press(Qt::ALT | Qt::Key_F);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), w().menuBar());
    EXPECT_TRUE(TakeCommands().isEmpty());
    ClickInto(w().MonitorMode().txtStart);
    const QStringList commands = TakeCommands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), "WSCF145");  // the held frequency, as leaving does
    TakeCommands();
    Type(w().MonitorMode().txtStart, "144\r");
    EXPECT_EQ(w().MonitorMode().fStart(), FrequencyHz::FromWholeHz(144'000'000));
}

TEST_F(WindowKeyboard, altAShowsTheAboutBoxAtOnce) {
    QStringList shown;
    h.OnModal = [&](QDialog& dialog) {
        shown << dialog.metaObject()->className();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    ClickInto(w().Frequency().txtFreq);
    Press(Qt::ALT | Qt::Key_A);
    EXPECT_EQ(shown, QStringList{"frmAbout"});
}

TEST_F(WindowKeyboard, menuTitlesReadAsBefore) {
    QStringList titles;
    for (QAction* action : w().menuBar()->actions()) {
        titles << action->iconText();
    }
    EXPECT_EQ(titles, QStringList({"File", "Settings", "About"}));
}

}  // namespace
