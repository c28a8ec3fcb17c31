// Every key that edits text in a line edit, under every modifier set and in
// every state of the field: the number the field shows is the number Enter
// sends.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "PanelTestSupport.h"
#include "panels/KeyHandler.h"
#include "panels/frequency/ctlFrequency.h"
#include "utilities/GeneralUtilities.h"

using namespace PanelTest;

namespace {

struct SweptKey {
    Qt::Key key;
    const char* name;
};

// Backspace, Delete, Insert, every letter, two digits and the blank.
QList<SweptKey> Keys() {
    QList<SweptKey> keys{{Qt::Key_Backspace, "Backspace"},
                         {Qt::Key_Delete, "Delete"},
                         {Qt::Key_Insert, "Insert"},
                         {Qt::Key_0, "0"},
                         {Qt::Key_7, "7"},
                         {Qt::Key_Space, "blank"}};
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                           "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                           "S", "T", "U", "V", "W", "X", "Y", "Z"};
    for (int i = 0; i < 26; ++i) {
        keys.append({static_cast<Qt::Key>(Qt::Key_A + i), kLetters[i]});
    }
    return keys;
}

// None, each modifier alone and each pair of them.
QList<Qt::KeyboardModifiers> ModifierSets() {
    const Qt::KeyboardModifier each[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                         Qt::MetaModifier};
    QList<Qt::KeyboardModifiers> sets{Qt::NoModifier};
    for (int i = 0; i < 4; ++i) {
        sets << each[i];
        for (int j = i + 1; j < 4; ++j) {
            sets << (each[i] | each[j]);
        }
    }
    return sets;
}

QString Describe(Qt::KeyboardModifiers modifiers) {
    QString text;
    for (auto [modifier, name] :
         {std::pair{Qt::ShiftModifier, "Shift+"}, std::pair{Qt::ControlModifier, "Ctrl+"},
          std::pair{Qt::AltModifier, "Alt+"}, std::pair{Qt::MetaModifier, "Meta+"}}) {
        if (modifiers.testFlag(modifier)) {
            text += QLatin1String(name);
        }
    }
    return text;
}

enum class FieldState { CaretAtEnd, CaretAtStart, PartSelected, AllSelected };
constexpr FieldState kStates[] = {FieldState::CaretAtEnd, FieldState::CaretAtStart,
                                  FieldState::PartSelected, FieldState::AllSelected};
constexpr const char* kStateNames[] = {"caret at the end", "caret at the start", "part selected",
                                       "all selected"};

// The number a field shows: its leading number once blanks, which the entry
// passes over, are taken out.
double ShownNumber(QString text) {
    return GeneralUtilities::LeadingNumber(text.remove(QLatin1Char(' ')));
}

struct SweptField {
    const char* name;
    QWidget* (*field)(ctlFrequency&);
    double unitHz;  // of the field's default unit
    double (*held)(const ctlFrequency&);
    QString (*format)(double hz);
};

void PrintTo(const SweptField& f, std::ostream* os) {
    *os << f.name;
}

class TypedFieldSweep : public ::testing::TestWithParam<SweptField> {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        panel = new ctlFrequency;
        elsewhere = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        panel->setRX(5);
        ShowActive(&window);
        field = GetParam().field(*panel);
        box = TextBoxOf(field);
        QObject::connect(panel, &ctlFrequency::Changed, panel,
                         [this](std::int32_t) { committed = GetParam().held(*panel); });
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(field, key, modifiers);
    }

    // "145" typed into the field afresh, then the caret or selection put.
    void Prepare(FieldState state) {
        // What Ctrl+V and Shift+Insert paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("2"));
        ClickInto(elsewhere);
        ClickInto(field);
        Type(field, QStringLiteral("145"));
        switch (state) {
            case FieldState::CaretAtEnd:
                Key(Qt::Key_End);
                break;
            case FieldState::CaretAtStart:
                Key(Qt::Key_Home);
                break;
            case FieldState::PartSelected:
                Key(Qt::Key_Home);
                Key(Qt::Key_Right, Qt::ShiftModifier);
                break;
            case FieldState::AllSelected:
                Key(Qt::Key_A, Qt::ControlModifier);
                break;
        }
        committed.reset();
    }

    QWidget window;
    ctlFrequency* panel = nullptr;
    QLineEdit* elsewhere = nullptr;
    QWidget* field = nullptr;
    QLineEdit* box = nullptr;
    std::optional<double> committed;  // the value announced last
};

TEST_P(TypedFieldSweep, showsTheNumberThatEnterSends) {
    const SweptField& f = GetParam();
    for (const SweptKey& key : Keys()) {
        for (Qt::KeyboardModifiers modifiers : ModifierSets()) {
            for (int s = 0; s < 4; ++s) {
                Prepare(kStates[s]);
                SCOPED_TRACE(
                    ("\"145\", " + Describe(modifiers) + key.name + " with the " + kStateNames[s])
                        .toStdString());
                Key(key.key, modifiers);
                const QString shown = box->text();
                if (committed) {
                    // The key itself ended the entry: the field shows the value sent.
                    EXPECT_EQ(shown, f.format(*committed));
                    continue;
                }
                Key(Qt::Key_Return);
                if (!committed) {
                    EXPECT_EQ(ShownNumber(shown), 0.0) << "shown " << shown.toStdString();
                    continue;
                }
                EXPECT_EQ(*committed, std::min(ShownNumber(shown) * f.unitHz, 3.5e9))
                    << "shown " << shown.toStdString();
                EXPECT_EQ(box->text(), f.format(*committed));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedFieldSweep,
    ::testing::Values(
        SweptField{"RXFrequency", [](ctlFrequency& p) -> QWidget* { return p.txtFreq; }, 1e6,
                   [](const ctlFrequency& p) { return p.Frequency().Hz(); },
                   [](double hz) { return GeneralUtilities::FormatMHz5(hz); }},
        SweptField{"RXStepList", [](ctlFrequency& p) -> QWidget* { return p.cboStep; }, 1e3,
                   [](const ctlFrequency& p) { return static_cast<double>(p.Step()); },
                   [](double hz) { return GeneralUtilities::FormatKHz3(hz); }}),
    ::testing::PrintToStringParamName());

// A number needs no composing: the field tells an input method that it
// takes none, so keys reach it as keys, and what one commits all the same is
// typed at the end of the entry, its full-width digits as plain ones. Its
// composing text edits nothing.
TEST_P(TypedFieldSweep, typesWhatAnInputMethodCommitsAndTakesNoInputMethod) {
    Prepare(FieldState::CaretAtStart);
    for (QWidget* target : {field, static_cast<QWidget*>(box)}) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(target, &query);
        EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    }
    QInputMethodEvent composing(QStringLiteral("\uFF17"), {});
    QApplication::sendEvent(field, &composing);
    EXPECT_EQ(box->text(), "145");
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\uFF19"));
    QApplication::sendEvent(field, &commit);
    EXPECT_EQ(box->text(), "1459");
    Key(Qt::Key_Return);
    ASSERT_TRUE(committed.has_value());
    EXPECT_EQ(*committed, 1459 * GetParam().unitHz);
}

}  // namespace
