/*
 * Drives the communication settings dialog against simulated units the way an operator would: key
 * clicks on the closed port list and mouse clicks on dropped-down rows. It checks which port the
 * link ends on, which commands each unit received, how often Changed fires, and the bits that
 * Change returns and then clears. A port choice sets bit 1 and a poll choice bit 32, so both
 * together read 33. Choosing the row already selected still counts as a choice. A port held
 * elsewhere puts back the previous row, or None.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "LinkFixture.h"
#include "TestClock.h"
#include "unit_link/frmCommSettings.h"

namespace {

// Units on COM 3 and COM 5; COM 7 is held by another program.
class CommSettingsTest : public ::testing::Test {
  protected:
    // Filling the list and reading Change once leaves every test with no pending bits and no row
    // selected.
    CommSettingsTest()
        : holder(busy.DevicePath()),
          link(
              PortTable({{3, unit3.DevicePath()}, {5, unit5.DevicePath()}, {7, busy.DevicePath()}}),
              clock, messages),
          dialog(link) {
        dialog.FillPortList(link.GetCommPorts());
        dialog.Change();
    }

    int Row(const QString& text) const { return dialog.cboComPort->findText(text); }
    // The operator moves the closed list to the row below or above.
    void OperatorChoosesPort(const QString& text) {
        // Each press moves one row toward the target, for example one Up from COM 3 at row 1 to
        // None at row 0. The row count bounds the loop, so it also ends when the row keeps being
        // put back.
        for (int i = 0;
             i < dialog.cboComPort->count() && dialog.cboComPort->currentIndex() != Row(text);
             ++i) {
            QTest::keyClick(dialog.cboComPort, dialog.cboComPort->currentIndex() < Row(text)
                                                   ? Qt::Key_Down
                                                   : Qt::Key_Up);
        }
    }

    // The operator drops a list down and clicks a row, the row already
    // selected included.
    void OperatorClicksRow(QComboBox* list, int row) {
        // The popup must be exposed before the row's rectangle can be read and clicked.
        dialog.show();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
        QAbstractItemView* view = list->view();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // The pointer travels onto the row first, as a hand does: a release
        // right after the list dropped down is taken for the end of the click
        // that opened it.
        QTest::mouseMove(view->viewport(), rect.topLeft());
        QTest::mouseMove(view->viewport(), rect.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void OperatorClicksRow(const QString& port) { OperatorClicksRow(dialog.cboComPort, Row(port)); }

    // Members are built in this order, which the constructor relies on: busy exists before holder
    // takes its device, and clock and messages before link, which comes before dialog.
    SimulatedUnit unit3, unit5, busy;
    PortHolder holder;
    TestClock clock;
    RecordingSink messages;
    frmTavo link;
    frmCommSettings dialog;
};

// A fresh dialog has no port row current, and Poll reads 0 because no poll row is selected.
TEST_F(CommSettingsTest, showsItsControls) {
    EXPECT_EQ(dialog.windowTitle(), "Communication Settings");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.lblComPort->text(), "Serial Port");
    EXPECT_EQ(dialog.lblPoll->text(), "Tavo poll rate");
    EXPECT_EQ(dialog.OKButton->text(), "OK");
    EXPECT_EQ(dialog.cboPoll->toolTip(),
              "How often the Tavo900 is asked for fresh frequency scans");
    QStringList ports, polls;
    for (int i = 0; i < dialog.cboComPort->count(); ++i) {
        ports << dialog.cboComPort->itemText(i);
    }
    for (int i = 0; i < dialog.cboPoll->count(); ++i) {
        polls << dialog.cboPoll->itemText(i) + "=" + dialog.cboPoll->itemData(i).toString();
    }
    EXPECT_EQ(ports, (QStringList{"None", "COM 3", "COM 5", "COM 7"}));
    EXPECT_EQ(polls,
              (QStringList{"0.25s=250", "0.5s=500", "1s=1000", "2s=2000", "5s=5000", "10s=10000"}));
    EXPECT_EQ(dialog.cboComPort->currentIndex(), -1);
    EXPECT_EQ(dialog.Poll(), 0);
}

TEST_F(CommSettingsTest, onlyOkClosesTheDialog) {
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

// Setting the index from code also opens the port, so Changed fires twice, once per choice, and
// the first carries bit 1. The second read of Change gives 0 because the first cleared it.
TEST_F(CommSettingsTest, choosingFreePortOpensAndConnects) {
    QSignalSpy changed(&dialog, &frmCommSettings::Changed);
    dialog.cboComPort->setCurrentIndex(Row("COM 3"));  // as the main window does at start-up
    EXPECT_EQ(link.CommPort(), 3);
    EXPECT_TRUE(link.Connected());

    OperatorChoosesPort("COM 5");
    EXPECT_EQ(link.CommPort(), 5);
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 5");
    EXPECT_EQ(unit5.ReceivedCommands(), QStringList{"RIVE"});
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(dialog.Change(), 1);
    EXPECT_EQ(dialog.Change(), 0);
}

// The unanswered read drops the connection; Change is read so that only the click's bit remains
// afterwards.
TEST_F(CommSettingsTest, choosingTheSelectedPortAgainReconnects) {
    dialog.cboComPort->setCurrentIndex(Row("COM 3"));
    unit3.AnswerNext({});
    link.RXType();  // no reply: the link is down until the next attempt
    ASSERT_FALSE(link.Connected());
    dialog.Change();
    unit3.ClearReceivedCommands();
    QSignalSpy changed(&dialog, &frmCommSettings::Changed);

    // The click leaves the index unchanged, yet the dialog reopens COM 3 and the unit gets one new
    // version query.
    OperatorClicksRow("COM 3");

    EXPECT_FALSE(dialog.cboComPort->view()->isVisible());
    EXPECT_EQ(dialog.cboComPort->currentText(), "COM 3");
    EXPECT_EQ(link.CommPort(), 3);
    EXPECT_TRUE(link.Connected());
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 3");
    EXPECT_EQ(unit3.ReceivedCommands(), QStringList{"RIVE"});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(dialog.Change(), 1);
}

TEST_F(CommSettingsTest, clickingAnotherRowRunsItsStepsOnce) {
    dialog.cboComPort->setCurrentIndex(Row("COM 3"));
    QSignalSpy changed(&dialog, &frmCommSettings::Changed);

    OperatorClicksRow("COM 5");
    EXPECT_EQ(link.CommPort(), 5);
    EXPECT_EQ(unit5.ReceivedCommands(), QStringList{"RIVE"});
    EXPECT_EQ(changed.count(), 1);

    // A held port puts the open port's row back, which reconnects it once.
    unit5.ClearReceivedCommands();
    // COM 7 cannot be opened, so the row returns to COM 5. Changed fires for the click and again
    // for the restored row, three in all. COM 5 still receives only one query.
    OperatorClicksRow("COM 7");
    EXPECT_EQ(dialog.cboComPort->currentText(), "COM 5");
    EXPECT_EQ(unit5.ReceivedCommands(), QStringList{"RIVE"});
    EXPECT_EQ(changed.count(), 3);
}

// Each choice of the row already selected runs its steps, also right after
// a new row's choice and after a choice of the same row.
TEST_F(CommSettingsTest, choosingTheSelectedPortRowAgainAfterANewOneReconnectsEachTime) {
    dialog.cboComPort->setCurrentIndex(Row("COM 3"));
    OperatorClicksRow("COM 5");
    ASSERT_EQ(link.CommPort(), 5);
    QSignalSpy changed(&dialog, &frmCommSettings::Changed);

    // Two rounds show that a same-row choice also counts right after another same-row choice; the
    // count grows by one each round.
    for (int choice = 1; choice <= 2; ++choice) {
        SCOPED_TRACE(choice);
        unit5.ClearReceivedCommands();
        OperatorClicksRow("COM 5");
        EXPECT_EQ(unit5.ReceivedCommands(), QStringList{"RIVE"});
        EXPECT_EQ(changed.count(), choice);
    }
}

TEST_F(CommSettingsTest, heldPortReopensPreviousPort) {
    dialog.cboComPort->setCurrentIndex(Row("COM 5"));
    dialog.Change();
    unit5.ClearReceivedCommands();

    // One Down from COM 5 reaches COM 7, the next row.
    QTest::keyClick(dialog.cboComPort, Qt::Key_Down);  // COM 5 -> COM 7

    EXPECT_EQ(messages.texts, QStringList{"COM  7 is in use by another application"});
    EXPECT_EQ(dialog.cboComPort->currentText(), "COM 5");
    EXPECT_EQ(link.CommPort(), 5);
    EXPECT_TRUE(link.Connected());
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 5");
    EXPECT_EQ(unit5.ReceivedCommands(), QStringList{"RIVE"});
    EXPECT_EQ(dialog.Change(), 1);
}

// With no port open before, the fallback is None, which means port 0 and no connection.
TEST_F(CommSettingsTest, heldPortWithNoPortOpenSelectsNone) {
    dialog.cboComPort->setCurrentIndex(Row("COM 7"));

    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(dialog.cboComPort->currentText(), "None");
    EXPECT_EQ(link.CommPort(), 0);
    EXPECT_EQ(link.Status(), "No serial port selected");
    EXPECT_EQ(dialog.Change(), 1);
}

TEST_F(CommSettingsTest, choosingNoneClosesThePort) {
    dialog.cboComPort->setCurrentIndex(Row("COM 3"));
    OperatorChoosesPort("None");

    EXPECT_EQ(link.CommPort(), 0);
    EXPECT_FALSE(link.Connected());
    EXPECT_EQ(link.Status(), "No serial port selected");
}

// A value that no row holds selects no row and leaves Poll at 0, and later leaves the earlier row
// in place. Writes from code raise no Changed and set no bit.
TEST_F(CommSettingsTest, pollWrittenByCodeSetsNoBit) {
    QSignalSpy changed(&dialog, &frmCommSettings::Changed);
    dialog.setPoll(750);
    EXPECT_EQ(dialog.Poll(), 0);
    EXPECT_EQ(dialog.cboPoll->currentIndex(), -1);

    dialog.setPoll(2000);
    EXPECT_EQ(dialog.Poll(), 2000);
    EXPECT_EQ(dialog.cboPoll->currentText(), "2s");

    dialog.setPoll(750);
    EXPECT_EQ(dialog.Poll(), 2000);
    EXPECT_EQ(dialog.Change(), 0);
    EXPECT_EQ(changed.count(), 0);
}

// Up from 1s selects 0.5s, the row above. Down and then a port set from code leave bits 32 and 1,
// read together as 33, after three Changed signals.
TEST_F(CommSettingsTest, operatorPollChoiceSetsBitUntilRead) {
    dialog.setPoll(1000);
    QSignalSpy changed(&dialog, &frmCommSettings::Changed);

    QTest::keyClick(dialog.cboPoll, Qt::Key_Up);
    EXPECT_EQ(dialog.Poll(), 500);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 32);
    EXPECT_EQ(dialog.Change(), 32);
    EXPECT_EQ(dialog.Change(), 0);

    QTest::keyClick(dialog.cboPoll, Qt::Key_Down);
    dialog.cboComPort->setCurrentIndex(Row("COM 3"));
    EXPECT_EQ(dialog.Change(), 33);
    EXPECT_EQ(changed.count(), 3);
}

// Clicking the current poll row keeps 1000 but still emits Changed carrying 32 each time.
TEST_F(CommSettingsTest, operatorChoosingTheSelectedPollRowAgainSetsBit32) {
    dialog.setPoll(1000);
    QSignalSpy changed(&dialog, &frmCommSettings::Changed);

    OperatorClicksRow(dialog.cboPoll, dialog.cboPoll->currentIndex());

    EXPECT_FALSE(dialog.cboPoll->view()->isVisible());
    EXPECT_EQ(dialog.Poll(), 1000);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 32);
    EXPECT_EQ(dialog.Change(), 32);

    // And again, however often it is chosen.
    OperatorClicksRow(dialog.cboPoll, dialog.cboPoll->currentIndex());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(dialog.Change(), 32);

    // A new row by the mouse raises the event once as well.
    OperatorClicksRow(dialog.cboPoll, dialog.cboPoll->findData(5000));
    EXPECT_EQ(dialog.Poll(), 5000);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(dialog.Change(), 32);
}

}  // namespace
