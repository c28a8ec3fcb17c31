// Typed fields and the samples box under an input method that composes: the
// key path of the window system offers each key press to the input method
// before the window sees it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <functional>

#include "ConnectedWindow.h"
#include "panels/KeyHandler.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"

namespace {

// An input method engine in its kana mode, driven as Qt's ibus plugin drives
// one. A key press is offered to it first; it takes the key when the focus
// object accepts input methods, asked as Qt asks, by an ImEnabled query.
// What it takes it composes, digits in their full-width forms, and shows as
// pre-edit text; Enter commits that text. A key it does not take goes on to
// the window.
class KanaInputMethod {
  public:
    // '\r' is Enter.
    void Type(QWindow* window, const QString& keys) {
        for (QChar c : keys) {
            if (!Takes(c)) {
                QTest::keyClick(window, c == QLatin1Char('\r') ? Qt::Key_Return
                                                               : QTest::asciiToKey(c.toLatin1()));
            }
        }
    }

  private:
    bool Takes(QChar c) {
        QObject* focus = QGuiApplication::focusObject();
        QInputMethodQueryEvent query(Qt::ImEnabled);
        if (focus == nullptr || !QCoreApplication::sendEvent(focus, &query) ||
            !query.value(Qt::ImEnabled).toBool()) {
            return false;
        }
        if (c == QLatin1Char('\r')) {
            if (composing_.isEmpty()) {
                return false;
            }
            QInputMethodEvent commit;
            commit.setCommitString(composing_);
            composing_.clear();
            QCoreApplication::sendEvent(focus, &commit);
            return true;
        }
        composing_ += c.isDigit() ? QChar(0xFF10 + c.digitValue()) : c;
        QInputMethodEvent preEdit(composing_, {});
        QCoreApplication::sendEvent(focus, &preEdit);
        return true;
    }

    QString composing_;
};

struct ComposedEntry {
    const char* name;
    std::function<QWidget*(frmDisplay&)> field;
    const char* keys;
    const char* command;  // the first the unit receives
};

void PrintTo(const ComposedEntry& c, std::ostream* os) {
    *os << c.name;
}

class UnderAnInputMethod : public ActiveConnectedWindow,
                           public ::testing::WithParamInterface<ComposedEntry> {
  protected:
    KanaInputMethod inputMethod;
};

// Keys typed with the input method composing reach the entry as keys.
TEST_P(UnderAnInputMethod, keysReachTheEntryAsKeys) {
    ReadBackAvg(8);
    QWidget* field = GetParam().field(w());
    QLineEdit* box = TextBoxOf(field);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), field);
    inputMethod.Type(w().windowHandle(), QString::fromLatin1(GetParam().keys));
    EXPECT_EQ(FirstCommand(), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    EveryField, UnderAnInputMethod,
    ::testing::Values(
        ComposedEntry{"RXFrequency",
                      [](frmDisplay& w) -> QWidget* { return w.Frequency().txtFreq; }, "145\r",
                      "WSCF145"},
        ComposedEntry{"RXStepList", [](frmDisplay& w) -> QWidget* { return w.Frequency().cboStep; },
                      "12.5k", "WUST12.5"},
        ComposedEntry{"SpanList", [](frmDisplay& w) -> QWidget* { return w.MonitorMode().cboSpan; },
                      "2\r", "WSSP2"},
        ComposedEntry{"Centre", [](frmDisplay& w) -> QWidget* { return w.MonitorMode().txtCentre; },
                      "433\r", "WSCF433"},
        // A sample count of 5 replaces the 8 shown.
        ComposedEntry{"Samples", [](frmDisplay& w) -> QWidget* { return w.DataMode().txtSamples; },
                      "5\r", "WSAV5"}),
    [](const auto& info) { return std::string(info.param.name); });

// An input method that commits to the samples box all the same types the
// count: its first digit replaces the count shown, as a typed digit does.
TEST_F(ActiveConnectedWindow, aCountCommittedToTheSamplesBoxReplacesTheOneShown) {
    ReadBackAvg(8);
    QLineEdit* box = w().DataMode().txtSamples;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\uFF15"));  // a full-width 5
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), "5");
    EXPECT_TRUE(TakeCommands().isEmpty());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(FirstCommand(), "WSAV5");
    EXPECT_EQ(box->text(), "5");
}

}  // namespace
