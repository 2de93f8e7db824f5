/*
 * Qt tests that drive the real property windows through QtDialogFixture. Select opens a line's
 * window, Window and Child find widgets by object name, QTest sends keys and clicks, and Commit
 * ends the edit so the line's fields can be checked. The tests cover the following: each window's
 * title and tabs, and key and length limits in text boxes; keyboard choice in a list, and closing
 * then reopening the operation window; spin buttons, and option and check dependencies in the
 * loop, search and compare windows. Selecting another line also stores the one left behind, as the
 * last test relies on.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "instructions/display/function_beep.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_message.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "ui/dialogs/qt/qt_dialog_support.h"

namespace kelvrin::testing {
namespace {

struct DialogsQtTest : ::testing::Test, QtDialogFixture {};

// Every window: drawn, shown with its caption, and a screenshot of each
// tab written into the build folder for review.
TEST_F(DialogsQtTest, EveryWindowShowsAndIsPhotographed) {
  // Each case pairs a line type with its window's object name and expected title.
  struct Case {
    int16_t type;
    const char* window;
    const char* caption;
  } cases[] = {{kRemark, "frmFunctionRemark", "Remark"}, {kMessage, "frmFunctionMessage", "Message"},
               {kBeep, "frmFunctionBeep", "Beep"},       {kMenu, "frmFunctionMenu", "Menu"},
               {kLoop, "frmFunctionLoop", "Loop"},       {kGoTo, "frmFunctionGoto", "Jump"},
               {kIfThen, "frmFunctionIf", "Compare"},    {kOperation, "frmFunctionOperation", "Operation"},
               {kFind, "frmFunctionFind", "Search"}};
  for (const auto& c : cases) {
    BaseFunction& line = AddLine(program(), c.type, std::string("L") + c.window);
    Select(line);
    QWidget* w = Window(c.window);
    ASSERT_TRUE(w) << c.window;
    EXPECT_TRUE(w->isVisible()) << c.window;
    EXPECT_EQ(w->windowTitle(), QLatin1String(c.caption));
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("pnlProperty"));
    ASSERT_TRUE(tabs);
    for (int t = 0; t < tabs->count(); ++t) {
      // Each tab is enabled only long enough to photograph it, then its enabled state is restored.
      // The final check shows that drawing windows and switching tabs never mark the program
      // modified.
      const bool enabled = tabs->isTabEnabled(t);
      tabs->setTabEnabled(t, true);
      tabs->setCurrentIndex(t);
      QApplication::processEvents();
      Screenshot(w, (std::string(c.window) + "_" + std::to_string(t) + ".png").c_str());
      tabs->setTabEnabled(t, enabled);
    }
    tabs->setCurrentIndex(0);
  }
  EXPECT_FALSE(program().bModified);
}

// A typed 'a' is shown as 'A', marks the program modified and appears in the line's listing row.
TEST_F(DialogsQtTest, MenuKeyBoxUpperCasesAndRefusesToBeLeftWithABrace) {
  BaseFunction& line = AddLine(program(), kMenu, "M1");
  Select(line);
  auto* txtKey = Child<QLineEdit>("frmFunctionMenu", QStringLiteral("txtKey(0)"));
  ASSERT_TRUE(txtKey);
  Enter(txtKey);
  txtKey->selectAll();
  QTest::keyClicks(txtKey, QStringLiteral("a"));
  EXPECT_EQ(txtKey->text(), QStringLiteral("A"));
  EXPECT_TRUE(program().bModified);
  EXPECT_EQ(Rows()[0], "A-              ");
  txtKey->selectAll();
  QTest::keyClicks(txtKey, QStringLiteral("{"));
  // A brace is refused: Tab leaves focus in the box until an accepted key replaces it.
  QTest::keyClick(txtKey, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(txtKey->hasFocus());
  txtKey->selectAll();
  QTest::keyClicks(txtKey, QStringLiteral("z"));
  QTest::keyClick(txtKey, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(txtKey->hasFocus());
  auto* chk = Child<QCheckBox>("frmFunctionMenu", QStringLiteral("chkKey(1)"));
  // Clicking the second key's check box clears Key2 and disables that key's label box.
  chk->click();
  EXPECT_FALSE(Child<QLineEdit>("frmFunctionMenu", QStringLiteral("txtLabel(1)"))->isEnabled());
  Commit();
  auto& m = Fnc<FunctionMenu>(line);
  EXPECT_EQ(m.KeyPressed1, "Z");
  EXPECT_FALSE(m.Key2);
}

// Typing 40 characters stops at 32. Inserting text with an escape character drops that character,
// so "abcd" is stored.
TEST_F(DialogsQtTest, TextBoxesStopAtTheirLimitWhenTypedOrPasted) {
  BaseFunction& line = AddLine(program(), kMessage, "M1");
  Select(line);
  auto* txt = Child<QLineEdit>("frmFunctionMessage", QStringLiteral("txtLabel(0)"));
  Enter(txt);
  EXPECT_TRUE(program().bModified);  // the message's boxes mark on entering
  QTest::keyClicks(txt, QString(40, QLatin1Char('x')));
  EXPECT_EQ(txt->text().size(), 32);
  txt->clear();
  txt->insert(QStringLiteral("ab\x1b" "cd"));  // as a paste does
  EXPECT_EQ(txt->text(), QStringLiteral("abcd"));
  Commit();
  EXPECT_EQ(Fnc<FunctionMessage>(line).Label1, "abcd");
}

// Down arrow in the note list picks index 1, and Commit is expected to store note 56 and leave the
// display hidden.
TEST_F(DialogsQtTest, BeepListsChosenByKeyboardCommit) {
  BaseFunction& line = AddLine(program(), kBeep, "B1");
  Select(line);
  auto* cmb = Child<QComboBox>("frmFunctionBeep", QStringLiteral("cmbNote"));
  Enter(cmb);
  QTest::keyClick(cmb, Qt::Key_Down);
  EXPECT_EQ(cmb->currentIndex(), 1);
  Commit();
  EXPECT_EQ(Fnc<FunctionBeep>(line).Note, 56);
  EXPECT_FALSE(display.isVisible());
}

// The window of line a is closed, and its object only disappears once the deferred deletions
// queued by Qt's deleteLater are delivered. Line b, stored with Flag1 2, then opens a fresh window
// whose sub-string check is enabled.
TEST_F(DialogsQtTest, OperationFlagIsFalseBetweenTwoOperationLinesAndSpinsWork) {
  BaseFunction& a = AddLine(program(), kOperation, "O1");
  BaseFunction& b = AddLine(program(), kOperation, "O2");
  Fnc<FunctionOperation>(b).Flag1 = 2;
  Select(a);
  EXPECT_TRUE(dialogs.DialogOpen(kOperation));
  dialogs.Find(kOperation)->OnUpdate(ctx, a);
  dialogs.Find(kOperation)->OnClose(ctx, a);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialogs.DialogOpen(kOperation));
  EXPECT_EQ(Window("frmFunctionOperation"), nullptr);
  window.current = 0;
  Select(b);
  auto* chk = Child<QCheckBox>("frmFunctionOperation", QStringLiteral("chkFirstPos"));
  ASSERT_TRUE(chk);
  EXPECT_TRUE(chk->isEnabled());
  chk->click();
  auto* spin = Window("frmFunctionOperation")->findChild<QWidget*>(QStringLiteral("spnFirstPos"));
  // The up arrow raises first position from 1 to 2 and pushes last to 2.
  QTest::mouseClick(spin->findChild<QToolButton*>(QStringLiteral("UpButton")), Qt::LeftButton);
  EXPECT_EQ(Child<QLineEdit>("frmFunctionOperation", QStringLiteral("txtLastPos"))->text(), QStringLiteral("2"));
  auto* tabs = Window("frmFunctionOperation")->findChild<QTabWidget*>(QStringLiteral("pnlProperty"));
  EXPECT_FALSE(tabs->isTabEnabled(3));
  // The string option enables tab 3 and disables both the sub-string check and operand 2's third
  // custom option. Commit stores Operation 1, Flag3 2, no sub-string and positions 2 and 2.
  Child<QRadioButton>("frmFunctionOperation", QStringLiteral("optString"))->click();
  EXPECT_TRUE(tabs->isTabEnabled(3));
  EXPECT_FALSE(chk->isEnabled());
  EXPECT_FALSE(Child<QRadioButton>("frmFunctionOperation", QStringLiteral("optCustom(2)"))->isEnabled());
  Commit();
  auto& f = Fnc<FunctionOperation>(b);
  EXPECT_EQ(f.Operation, 1);
  EXPECT_EQ(f.Flag3, 2);
  EXPECT_FALSE(f.SezStr);
  EXPECT_EQ(f.FirstPosiz, 2);
  EXPECT_EQ(f.LastPosiz, 2);
}

// No Commit runs between the loop and search windows. The loop's jump and third table are expected
// to be stored just by selecting the next line, and the search's binary choice by selecting the
// compare line.
TEST_F(DialogsQtTest, LoopAndFindAndIfTakeTheUsersChoices) {
  BaseFunction& loop = AddLine(program(), kLoop, "L1");
  BaseFunction& find = AddLine(program(), kFind, "F1");
  BaseFunction& cmp = AddLine(program(), kIfThen, "I1");
  Select(loop);
  Child<QCheckBox>("frmFunctionLoop", QStringLiteral("chkTable(2)"))->click();
  EXPECT_TRUE(Child<QComboBox>("frmFunctionLoop", QStringLiteral("cmbTable(2)"))->isEnabled());
  auto* jump = Child<QComboBox>("frmFunctionLoop", QStringLiteral("cmbJump"));
  Enter(jump);
  QTest::keyClicks(jump, QStringLiteral("F1"));
  Select(find);
  EXPECT_EQ(Fnc<FunctionLoop>(loop).JumpTo, "F1");
  EXPECT_TRUE(Fnc<FunctionLoop>(loop).Increase3);
  Child<QRadioButton>("frmFunctionFind", QStringLiteral("optBinary"))->click();
  EXPECT_TRUE(Child<QRadioButton>("frmFunctionFind", QStringLiteral("optFirstRecord"))->isChecked());
  EXPECT_FALSE(Child<QRadioButton>("frmFunctionFind", QStringLiteral("optCurrentRecord"))->isEnabled());
  Select(cmp);
  EXPECT_EQ(Fnc<FunctionFind>(find).Operation, 1);
  Child<QRadioButton>("frmFunctionIf", QStringLiteral("optIndex(0)"))->click();
  EXPECT_TRUE(Child<QComboBox>("frmFunctionIf", QStringLiteral("cmbIndex(0)"))->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>("frmFunctionIf", QStringLiteral("txtLabel(0)"))->isEnabled());
  Commit();
  EXPECT_EQ(Fnc<FunctionIfThen>(cmp).Flag1, 3);
}

}  // namespace
}  // namespace kelvrin::testing
