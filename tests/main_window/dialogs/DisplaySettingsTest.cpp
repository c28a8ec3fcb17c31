/*
 * Drives the display settings dialog in two ways: from code, through the setters the main window
 * calls at start-up, and as an operator, through clicks on its check boxes and arrow keys on its
 * lists. A setter stores a value and selects the matching row but marks nothing as changed. Each
 * operator action stores the value, ORs a bit into the change mask and emits Changed with that
 * bit. Change() returns the collected mask and clears it. The palette preview strip is checked to
 * redraw only for a palette the operator chooses.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "main_window/dialogs/PalettePreview.h"
#include "main_window/dialogs/frmDisplaySettings.h"

namespace {

class DisplaySettingsDialog : public ::testing::Test {
  protected:
    // Looks up a child by object name and records a failure when it is missing; the caller must
    // still guard against the null pointer before using it.
    template <class T>
    T* Child(const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The values the main window gives the dialog at start-up.
    void GiveStartValues() {
        dialog.setUpdate(1);
        dialog.setPersistence(5);
        dialog.setPaletteIndex(3);
        dialog.setMarkerEnable(true);
    }

    void ShowDialog() {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    frmDisplaySettings dialog;
};

// Holds a list's object name and tool tip, plus the text and item data of each of its rows in
// order.
struct ListRows {
    const char* name;
    const char* toolTip;
    QList<QPair<QString, QVariant>> rows;
};

TEST_F(DisplaySettingsDialog, ListsOfferTheirRowsWithItemDataAndToolTips) {
    // Update and persistence rows carry their value in seconds as item data, and "life" carries
    // -1. Palette rows carry no data, because the row index itself is the palette number, as
    // setPaletteIndex(5) selecting "spectrum 6" shows.
    const ListRows lists[] = {
        {"cboUpdate",
         "How fast the waterfall display moves downwards",
         {{"1s", 1}, {"2s", 2}, {"5s", 5}, {"10s", 10}, {"30s", 30}, {"1m", 60}}},
        {"cboPersistence",
         "How long the peak values persist on the spectrum display",
         {{"5s", 5},
          {"10s", 10},
          {"30s", 30},
          {"1m", 60},
          {"5m", 300},
          {"10m", 600},
          {"30m", 1800},
          {"1h", 3600},
          {"life", -1}}},
        {"cboPalette",
         "Colour scheme for the waterfall display",
         {{"black to white", {}},
          {"white to black", {}},
          {"hot metal", {}},
          {"rainbow", {}},
          {"spectrum 5", {}},
          {"spectrum 6", {}}}},
    };
    for (const auto& list : lists) {
        auto* combo = Child<QComboBox>(list.name);
        ASSERT_NE(combo, nullptr);
        EXPECT_FALSE(combo->isEditable()) << list.name;
        EXPECT_EQ(combo->toolTip(), QString::fromLatin1(list.toolTip));
        // No row is selected until a setter chooses one; until then Update, Persistence and
        // PaletteIndex read 0.
        EXPECT_EQ(combo->currentIndex(), -1) << list.name << " has a row chosen at creation";
        ASSERT_EQ(combo->count(), list.rows.size()) << list.name;
        for (int row = 0; row < combo->count(); ++row) {
            EXPECT_EQ(combo->itemText(row), list.rows[row].first);
            EXPECT_EQ(combo->itemData(row), list.rows[row].second) << list.name << " row " << row;
        }
    }
}

TEST_F(DisplaySettingsDialog, CreatedWithFieldsClearedAndOnlyTheMarkerBoxChecked) {
    struct Box {
        const char* name;
        const char* text;
        bool checked;
    };
    const Box boxes[] = {{"chkMarker", "Show marker", true},
                         {"chkWaterfall", "Show waterfall", false},
                         {"chkPersistence", "Peak following", false}};
    for (const auto& box : boxes) {
        auto* check = Child<QCheckBox>(box.name);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->text(), QString::fromLatin1(box.text));
        EXPECT_EQ(check->isChecked(), box.checked) << box.name;
    }
    EXPECT_EQ(Child<QCheckBox>("chkMarker")->toolTip(),
              "Show the Frequency marker on the spectrum display");
    EXPECT_EQ(Child<QPushButton>("OKButton")->text(), "OK");
    EXPECT_EQ(dialog.windowTitle(), "Display Settings");

    EXPECT_FALSE(dialog.MarkerEnable());
    EXPECT_FALSE(dialog.WaterfallEnable());
    EXPECT_FALSE(dialog.PersistenceEnable());
    EXPECT_EQ(dialog.Update(), 0);
    EXPECT_EQ(dialog.Persistence(), 0);
    EXPECT_EQ(dialog.PaletteIndex(), 0);
    EXPECT_EQ(dialog.Change(), 0);
}

TEST_F(DisplaySettingsDialog, WritesFromCodeStoreTheValueButSetNoBit) {
    // The spy is attached before any setter runs, so a Changed emitted by a setter would be
    // counted.
    QSignalSpy changed(&dialog, &frmDisplaySettings::Changed);
    GiveStartValues();
    dialog.setWaterfallEnable(true);
    dialog.setPersistenceEnable(true);
    dialog.setUpdate(30);
    // -1 is the item data of the "life" row, so it selects that row like any other value.
    dialog.setPersistence(-1);
    dialog.setPaletteIndex(5);
    dialog.setMarkerEnable(false);

    EXPECT_EQ(dialog.Change(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(dialog.WaterfallEnable());
    EXPECT_TRUE(dialog.PersistenceEnable());
    EXPECT_FALSE(dialog.MarkerEnable());
    EXPECT_EQ(dialog.Update(), 30);
    EXPECT_EQ(dialog.Persistence(), -1);
    EXPECT_EQ(dialog.PaletteIndex(), 5);
    EXPECT_TRUE(Child<QCheckBox>("chkWaterfall")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("chkPersistence")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkMarker")->isChecked());
    EXPECT_EQ(Child<QComboBox>("cboUpdate")->currentText(), "30s");
    EXPECT_EQ(Child<QComboBox>("cboPersistence")->currentText(), "life");
    EXPECT_EQ(Child<QComboBox>("cboPalette")->currentText(), "spectrum 6");
}

TEST_F(DisplaySettingsDialog, WritesOfValuesNoRowCarriesChangeNothing) {
    GiveStartValues();
    // 7, 20 and 0 match no row's item data, and palette indices 6, -1 and 32767 fall outside the
    // six rows. Each of these writes must leave the earlier value, row and preview untouched.
    const std::function<void()> writes[] = {
        [&] { dialog.setUpdate(7); },           [&] { dialog.setUpdate(0); },
        [&] { dialog.setPersistence(20); },     [&] { dialog.setPersistence(0); },
        [&] { dialog.setPaletteIndex(6); },     [&] { dialog.setPaletteIndex(-1); },
        [&] { dialog.setPaletteIndex(32767); },
    };
    auto* preview = Child<PalettePreview>("picPalette");
    // The image is captured before the writes, so an unwanted redraw shows up as a different
    // image.
    const QImage before = preview->Image();
    for (const auto& write : writes) {
        write();
    }
    EXPECT_EQ(dialog.Update(), 1);
    EXPECT_EQ(dialog.Persistence(), 5);
    EXPECT_EQ(dialog.PaletteIndex(), 3);
    EXPECT_EQ(Child<QComboBox>("cboUpdate")->currentText(), "1s");
    EXPECT_EQ(Child<QComboBox>("cboPersistence")->currentText(), "5s");
    EXPECT_EQ(Child<QComboBox>("cboPalette")->currentText(), "rainbow");
    EXPECT_EQ(preview->Image(), before);
    EXPECT_EQ(dialog.Change(), 0);
}

// One operator action: a label for the trace, the input it performs, the single bit it must
// report, and a check on the stored value afterwards.
struct OperatorAction {
    const char* what;
    std::function<void(frmDisplaySettings&)> act;
    std::int32_t bit;
    std::function<bool(const frmDisplaySettings&)> stored;
};

TEST(DisplaySettingsOperator, EachActionSetsItsBitRaisesChangedAndStoresTheValue) {
    auto click = [](const char* name) {
        // Returns a closure, so each table row carries its own widget name.
        return [name](frmDisplaySettings& d) {
            QTest::mouseClick(d.findChild<QCheckBox*>(name), Qt::LeftButton);
        };
    };
    auto nextRow = [](const char* name) {
        return [name](frmDisplaySettings& d) {
            // Down from the row chosen by the start values selects the next row, for example 1s to
            // 2s or rainbow to spectrum 5.
            QTest::keyClick(d.findChild<QComboBox*>(name), Qt::Key_Down);
        };
    };
    // The expected bits are 64 for the marker, 4 for the waterfall box and the update list, 8 for
    // peak following and the persistence list, and 16 for the palette.
    const OperatorAction actions[] = {
        {"marker off", click("chkMarker"), 64,
         [](const frmDisplaySettings& d) { return !d.MarkerEnable(); }},
        {"waterfall on", click("chkWaterfall"), 4,
         [](const frmDisplaySettings& d) { return d.WaterfallEnable(); }},
        {"peak following on", click("chkPersistence"), 8,
         [](const frmDisplaySettings& d) { return d.PersistenceEnable(); }},
        {"update 2s", nextRow("cboUpdate"), 4,
         [](const frmDisplaySettings& d) { return d.Update() == 2; }},
        {"persistence 10s", nextRow("cboPersistence"), 8,
         [](const frmDisplaySettings& d) { return d.Persistence() == 10; }},
        {"palette spectrum 5", nextRow("cboPalette"), 16,
         [](const frmDisplaySettings& d) { return d.PaletteIndex() == 4; }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        // A new dialog on each pass, so no bits or selected rows carry over from the previous
        // action.
        frmDisplaySettings dialog;
        dialog.setUpdate(1);
        dialog.setPersistence(5);
        dialog.setPaletteIndex(3);
        dialog.setMarkerEnable(true);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The spy starts after the start values are given, so only the operator action is counted.
        QSignalSpy changed(&dialog, &frmDisplaySettings::Changed);

        action.act(dialog);

        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toInt(), action.bit);
        EXPECT_TRUE(action.stored(dialog));
        EXPECT_EQ(dialog.Change(), action.bit);
        EXPECT_EQ(dialog.Change(), 0) << "reading clears the mask";
    }
}

TEST_F(DisplaySettingsDialog, ChangeCollectsBitsOfSeveralActionsUntilRead) {
    GiveStartValues();
    ShowDialog();
    QTest::mouseClick(Child<QCheckBox>("chkMarker"), Qt::LeftButton);
    // Up from rainbow selects hot metal, which adds 16.
    QTest::keyClick(Child<QComboBox>("cboPalette"), Qt::Key_Up);
    QTest::mouseClick(Child<QCheckBox>("chkWaterfall"), Qt::LeftButton);
    // The second click turns the waterfall back off, yet bit 4 stays set: the mask records that an
    // action happened, not the net difference.
    QTest::mouseClick(Child<QCheckBox>("chkWaterfall"), Qt::LeftButton);
    EXPECT_FALSE(dialog.WaterfallEnable());
    // 64 | 16 | 4 is 84; the two waterfall clicks set the same bit, so it is counted only once.
    EXPECT_EQ(dialog.Change(), 64 | 16 | 4);
    EXPECT_EQ(dialog.Change(), 0);
}

TEST_F(DisplaySettingsDialog, LifeWithPeakFollowingSetsBit8AndKeepsMinusOne) {
    GiveStartValues();
    ShowDialog();
    QSignalSpy changed(&dialog, &frmDisplaySettings::Changed);
    // End jumps from 5s to the last row, "life", which raises Changed with 8. The peak-following
    // click raises it again with the same bit, so two signals still leave a mask of 8.
    QTest::keyClick(Child<QComboBox>("cboPersistence"), Qt::Key_End);
    QTest::mouseClick(Child<QCheckBox>("chkPersistence"), Qt::LeftButton);

    EXPECT_EQ(Child<QComboBox>("cboPersistence")->currentText(), "life");
    EXPECT_EQ(dialog.Persistence(), -1);
    EXPECT_TRUE(dialog.PersistenceEnable());
    EXPECT_EQ(dialog.Change(), 8);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 8);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 8);
}

TEST_F(DisplaySettingsDialog, OpeningAndClosingUntouchedKeepsValuesAndReportsNothing) {
    GiveStartValues();
    for (int use = 0; use < 2; ++use) {
        // Queued before each exec, so the click happens once the modal loop is running; the second
        // pass shows that reopening the dialog behaves the same way.
        QTimer::singleShot(0, &dialog, [this] {
            QTest::mouseClick(Child<QPushButton>("OKButton"), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Change(), 0);
        EXPECT_EQ(dialog.Update(), 1);
        EXPECT_EQ(dialog.Persistence(), 5);
        EXPECT_EQ(dialog.PaletteIndex(), 3);
        EXPECT_TRUE(dialog.MarkerEnable());
    }
}

TEST_F(DisplaySettingsDialog, HasNoCloseBoxAndClosesOnlyThroughOk) {
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));

    ShowDialog();
    // Escape does not reject the dialog, and close() returns false while the dialog stays visible;
    // only the OK button hides it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(Child<QPushButton>("OKButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DisplaySettingsDialog, PreviewFollowsTheChosenPaletteWithLowAndHighUnderItsEnds) {
    GiveStartValues();
    ShowDialog();
    auto* preview = Child<PalettePreview>("picPalette");
    auto* low = Child<QLabel>("lblLow");
    auto* high = Child<QLabel>("lblHigh");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(low->text(), "low");
    EXPECT_EQ(high->text(), "high");
    const QRect strip = preview->geometry();
    // The labels must sit at or below the strip's bottom edge, with their outer edges within two
    // pixels of the strip's left and right ends.
    EXPECT_GE(low->geometry().top(), strip.bottom());
    EXPECT_GE(high->geometry().top(), strip.bottom());
    EXPECT_LE(std::abs(low->geometry().left() - strip.left()), 2);
    EXPECT_LE(std::abs(high->geometry().right() - strip.right()), 2);

    // Each palette chosen by the operator is drawn as a strip of its own would be.
    for (int palette = 2; palette >= 0; --palette) {
        QTest::keyClick(Child<QComboBox>("cboPalette"), Qt::Key_Up);
        PalettePreview reference;
        reference.resize(preview->size());
        reference.ShowPalette(static_cast<std::int16_t>(palette));
        EXPECT_EQ(preview->Image(), reference.Image()) << "palette " << palette;
    }
}

}  // namespace
