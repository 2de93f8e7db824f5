/*
 * Drives the Qt function dialogs through a fixture that adds program lines, selects them, and
 * finds the top-level windows they bring up by object name. Each test selects a line, works the
 * dialog's controls with simulated keys and clicks or emitted signals, and checks the line after
 * Commit or a combo's activated signal. Other tests cover the position one dialog passes to the
 * next, a close event refused until Unload, hiding for a clear line, a modal window or a running
 * program, and the floating slot tied to the dialog's open flag.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <QDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "simulator/terminal_display.h"
#include "ui/dialogs/qt/qt_dialog_support.h"

namespace kelvrin::testing {
namespace {

// The fixture mixes the gtest base with QtDialogFixture, whose members (program(), dialogs,
// display, window, floating and the helpers) the tests use unqualified.
struct FrameQtTest : ::testing::Test, QtDialogFixture {};

TEST_F(FrameQtTest, RemarkWindowTakesKeysSpinsAndChoicesAndCommitsThem) {
  BaseFunction& line = AddLine(program(), kRemark, "R1");
  Select(line);
  QWidget* w = Window("frmFunctionRemark");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(dialogs.DialogOpen(kRemark));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Remark"));
  EXPECT_FALSE(program().bModified);
  Screenshot(w, "frmFunctionRemark.png");

  auto* txtCol = Child<QLineEdit>("frmFunctionRemark", QStringLiteral("txtCol(0)"));
  ASSERT_TRUE(txtCol);
  Enter(txtCol);
  // A letter is refused, so the column keeps its "1".
  QTest::keyClick(txtCol, Qt::Key_A);
  EXPECT_EQ(txtCol->text(), QStringLiteral("1"));
  EXPECT_TRUE(program().bModified);  // refused, yet marked
  txtCol->selectAll();
  QTest::keyClicks(txtCol, QStringLiteral("99"));
  EXPECT_EQ(txtCol->text(), QStringLiteral("99"));
  // Leaving clamps to the model's 16 columns.
  auto* txtLabel = Child<QLineEdit>("frmFunctionRemark", QStringLiteral("txtLabel(0)"));
  Enter(txtLabel);
  EXPECT_EQ(txtCol->text(), QStringLiteral("16"));
  QTest::keyClicks(txtLabel, QStringLiteral("Hi"));
  // The label "Hi" starts at column 16 of a 16-column row: "H" fills that row's last cell and "i"
  // wraps to the first cell of row 2.
  EXPECT_EQ(Rows()[0], "               H");
  EXPECT_EQ(Rows()[1], "i               ");

  auto* spn = w->findChild<QWidget*>(QStringLiteral("spnRow(0)"));
  ASSERT_TRUE(spn);
  // One click on the spin's up button steps the row field to 2.
  QTest::mouseClick(spn->findChild<QToolButton*>(QStringLiteral("UpButton")), Qt::LeftButton);
  auto* txtRow = Child<QLineEdit>("frmFunctionRemark", QStringLiteral("txtRow(0)"));
  EXPECT_EQ(txtRow->text(), QStringLiteral("2"));

  auto* optRegister = Child<QRadioButton>("frmFunctionRemark", QStringLiteral("optRegister(1)"));
  auto* cmbRegister = Child<QComboBox>("frmFunctionRemark", QStringLiteral("cmbRegister(1)"));
  // The register combo stays disabled until its radio option is checked. The click lands 5 pixels
  // in from the left edge, at mid-height.
  EXPECT_FALSE(cmbRegister->isEnabled());
  QTest::mouseClick(optRegister, Qt::LeftButton, {}, QPoint(5, optRegister->height() / 2));
  EXPECT_TRUE(optRegister->isChecked());
  EXPECT_TRUE(cmbRegister->isEnabled());
  cmbRegister->setCurrentIndex(2);
  // setCurrentIndex alone does not emit activated, so the test emits it as a user's pick would.
  // Index 2 comes back as Register2 == 3.
  emit cmbRegister->activated(2);

  Commit();
  auto& r = Fnc<FunctionRemark>(line);
  EXPECT_EQ(r.Col1, 16);
  EXPECT_EQ(r.Row1, 2);
  EXPECT_EQ(r.Label1, "Hi");
  EXPECT_EQ(r.Flag2, 2);
  EXPECT_EQ(r.Register2, 3);
}

TEST_F(FrameQtTest, AMovedDialogReopensThereForAnotherTypeWithoutDrift) {
  BaseFunction& remark = AddLine(program(), kRemark, "R1");
  BaseFunction& menu = AddLine(program(), kMenu, "M1");
  Select(remark);
  QWidget* w = Window("frmFunctionRemark");
  // The Remark dialog is moved to (123, 77), and the Menu dialog must open at that point. The 1000
  // alternating selections then check that neither window drifts from it.
  w->move(123, 77);
  Select(menu);
  QWidget* m = Window("frmFunctionMenu");
  ASSERT_TRUE(m);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(m->pos(), QPoint(123, 77));
  for (int i = 0; i < 1000; ++i) Select(i % 2 ? menu : remark);
  EXPECT_EQ(Window("frmFunctionRemark")->pos(), QPoint(123, 77));
  EXPECT_EQ(m->pos(), QPoint(123, 77));
}

TEST_F(FrameQtTest, AUsersCloseIsIgnoredAndUnloadClosesAndClearsTheFlag) {
  BaseFunction& line = AddLine(program(), kRemark, "R1");
  Select(line);
  QWidget* w = Window("frmFunctionRemark");
  QCloseEvent close;
  // A close event sent straight to the dialog is left unaccepted, and close() also returns false.
  // Only Unload closes the dialog, and processEvents lets that close finish before the open flag
  // is read.
  QApplication::sendEvent(w, &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->close());
  dialogs.Find(kRemark)->Unload();
  QApplication::processEvents();
  EXPECT_FALSE(dialogs.DialogOpen(kRemark));
}

TEST_F(FrameQtTest, AClearLineHidesTheDialogAndTheDisplay) {
  BaseFunction& remark = AddLine(program(), kRemark, "R1");
  BaseFunction& clear = AddLine(program(), kClear, "C1");
  Select(remark);
  EXPECT_TRUE(display.isVisible());
  // Selecting a clear line hides the dialog and the terminal display together.
  Select(clear);
  EXPECT_FALSE(Window("frmFunctionRemark")->isVisible());
  EXPECT_FALSE(display.isVisible());
}

TEST_F(FrameQtTest, AModalWindowLeavesTheDialogHiddenYetFilled) {
  BaseFunction& line = AddLine(program(), kRemark, "R1");
  // The label is set in the model before the line is selected. With a modal window active, the
  // selection fills the controls but does not show the dialog.
  Fnc<FunctionRemark>(line).Label1 = "filled";
  QDialog modal(&main);
  modal.setModal(true);
  modal.show();
  QApplication::processEvents();
  ASSERT_TRUE(QApplication::activeModalWidget());
  Select(line);
  QWidget* w = Window("frmFunctionRemark");
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Child<QLineEdit>("frmFunctionRemark", QStringLiteral("txtLabel(0)"))->text(),
            QStringLiteral("filled"));
  modal.hide();
}

TEST_F(FrameQtTest, RunGuardLeavesTheDialogAlone) {
  BaseFunction& line = AddLine(program(), kRemark, "R1");
  // With the run flag set, selecting the line creates no dialog window at all.
  run().Run = true;
  Select(line);
  EXPECT_EQ(Window("frmFunctionRemark"), nullptr);
  EXPECT_FALSE(dialogs.DialogOpen(kRemark));
}

TEST_F(FrameQtTest, APickedJumpCommitsOnceAndMarksItsTarget) {
  BaseFunction& menu = AddLine(program(), kMenu, "M1");
  AddLine(program(), kClear, "Target");
  Select(menu);
  auto* combo = Child<QComboBox>("frmFunctionMenu", QStringLiteral("cmbJump(0)"));
  ASSERT_TRUE(combo);
  // The list holds both labels, the menu's own M1 among them.
  EXPECT_EQ(combo->count(), 2);
  EXPECT_TRUE(combo->isEditable());
  const int index = combo->findText(QStringLiteral("Target"));
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  EXPECT_EQ(window.commits, 1);
  EXPECT_EQ(Fnc<FunctionMenu>(menu).JumpTo1, "Target");
  EXPECT_TRUE(program().bModified);
  EXPECT_EQ(window.jumpRedraws, 2);  // the dialog's OnUpdate and the commit's own
}

TEST_F(FrameQtTest, TimerSlotsNameTheFlagsAndTheWindows) {
  BaseFunction& line = AddLine(program(), kRemark, "R1");
  // The remark's slot shares the dialog's open flag. It has no window until the line is first
  // selected.
  const auto& slot = floating.At(ui::DialogSlot(kRemark));
  EXPECT_EQ(slot.flag, dialogs.DialogOpenFlag(kRemark));
  EXPECT_EQ(slot.window(), nullptr);
  Select(line);
  EXPECT_EQ(slot.window(), Window("frmFunctionRemark"));
}

}  // namespace
}  // namespace kelvrin::testing
