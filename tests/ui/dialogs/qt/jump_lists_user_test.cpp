// The jump lists of the dialogs while the user edits the program around
// them, on the application's real windows: a label renamed in the grid while
// a dialog shows, a line inserted, a target picked from the list, a line
// deleted, and File > Save compared with the expected bytes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "instructions/flow/function_go_to.h"
#include "support/real_main_window.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/frm_program.h"
#include "support/program_files.h"
#include "support/posted_events.h"

namespace kelvrin::testing {
namespace {

void Click(QWidget* w, QPoint at) {
  QApplication::setActiveWindow(w->window());
  w->window()->activateWindow();
  RunPostedEvents();
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  RunPostedEvents();
}

QStringList Entries(const QComboBox* combo) {
  QStringList entries;
  for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
  return entries;
}

struct JumpListsUser : ::testing::Test {
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(h.Start());
    const QString input = h.dir.filePath(QStringLiteral("jumps.app"));
    {
      DialogHarness d;
      AddLine(d.program(), kGoTo, "Go");
      static_cast<FunctionGoTo&>(*d.program().Line(1).Fnc).JumpTo = "b";
      AddLine(d.program(), kRemark, "b");
      AddLine(d.program(), kBeep, "c");
      AddLine(d.program(), kBeep, "D");
      ASSERT_TRUE(testing::SaveProgramFile(d.ctx, input.toStdString()));
    }
    h.named->next = input;
    h.main->Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
    RunPostedEvents();
    window = qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget());
    ASSERT_NE(window, nullptr);
    grid = window->Grid();
  }
  Program& program() { return window->Editor().xProgram(); }
  void Row(int r) {
    Click(grid->viewport(), grid->visualRect(grid->model()->index(r, 2)).center());
    ASSERT_EQ(grid->currentIndex().row(), r);
  }
  // The current row's label cell edited by keyboard, as F2 opens it.
  void Rename(const QString& text) {
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 2));
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* edit = window->Delegate()->CurrentEditor();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    RunPostedEvents();
  }
  QComboBox* GotoJump() {
    QWidget* dialog = Shown("frmFunctionGoto");
    EXPECT_NE(dialog, nullptr);
    return dialog ? dialog->findChild<QComboBox*>(QStringLiteral("cmbJump")) : nullptr;
  }

  RealMainWindow h;
  ui::frmProgram* window = nullptr;
  QTableView* grid = nullptr;
};

TEST_F(JumpListsUser, TheListFollowsRenamesInsertsAndDeletesAndAPickWritesTheLabel) {
  Row(0);
  QComboBox* jump = GotoJump();
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(Entries(jump), (QStringList{"b", "c", "D", "Go"}));
  EXPECT_EQ(jump->currentText(), QStringLiteral("b"));
  EXPECT_EQ(jump->currentIndex(), 0);

  // The line renamed in the grid while its dialog shows: the list shows the
  // new label in its place, and the choice stays on the target.
  Row(0);
  ASSERT_NO_FATAL_FAILURE(Rename(QStringLiteral("A1")));
  ASSERT_EQ(program().Line(1).label(), "A1");
  ASSERT_EQ(GotoJump(), jump) << "the dialog stays";
  EXPECT_EQ(Entries(jump), (QStringList{"A1", "b", "c", "D"}));
  EXPECT_EQ(jump->currentText(), QStringLiteral("b"));
  EXPECT_EQ(jump->currentIndex(), 1);

  // A new jump line after the first: its dialog lists its own label too,
  // and a pick from the list writes that label into the line at once.
  h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_GOTO"))->trigger();
  RunPostedEvents();
  ASSERT_EQ(program().LineCount(), 5);
  EXPECT_EQ(static_cast<FunctionGoTo&>(*program().Line(1).Fnc).JumpTo, "b");
  const std::string added = program().Line(2).label();
  jump = GotoJump();
  ASSERT_NE(jump, nullptr);
  QStringList expected{"A1", "b", "c", "D", QString::fromStdString(added)};
  std::sort(expected.begin(), expected.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(Entries(jump), expected);
  EXPECT_EQ(jump->currentText(), QString());
  Click(jump, jump->rect().center());
  if (!jump->view()->isVisible()) jump->showPopup();
  RunPostedEvents();
  QTest::keyClick(jump->view(), Qt::Key_Home);
  for (int i = 0; i < expected.indexOf(QStringLiteral("c")); ++i) QTest::keyClick(jump->view(), Qt::Key_Down);
  QTest::keyClick(jump->view(), Qt::Key_Return);
  RunPostedEvents();
  EXPECT_EQ(static_cast<FunctionGoTo&>(*program().Line(2).Fnc).JumpTo, "c");

  // "c", which the new line names, deleted after the user's Yes: the list
  // of the new line's dialog no longer has it, and still shows the target.
  h.answer = QMessageBox::Yes;
  Row(3);
  ASSERT_EQ(program().Line(4).label(), "c");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Delete);
  RunPostedEvents();
  ASSERT_EQ(program().LineCount(), 4);
  Row(1);
  jump = GotoJump();
  ASSERT_NE(jump, nullptr);
  expected.removeAll(QStringLiteral("c"));
  EXPECT_EQ(Entries(jump), expected);
  EXPECT_EQ(jump->currentText(), QStringLiteral("c"));
  EXPECT_EQ(jump->currentIndex(), -1);

  // The pick and the rename, as saved.
  h.main->Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();
  RunPostedEvents();
  const QByteArray saved = ReadAll(h.named->next);
  const QByteArray block = "BEGIN Function\r\n"
                           "   Label                    = A1\r\n"
                           "   BEGIN GoTo\r\n"
                           "      JumpTo                   = b\r\n"
                           "   END\r\n"
                           "END\r\n"
                           "BEGIN Function\r\n"
                           "   Label                    = " +
                           QByteArray::fromStdString(added) +
                           "\r\n"
                           "   BEGIN GoTo\r\n"
                           "      JumpTo                   = c\r\n"
                           "   END\r\n"
                           "END\r\n";
  EXPECT_TRUE(saved.contains(block)) << saved.toStdString();
}

// A person opens a list to look, and closes it without a choice, by Esc or
// by a click outside it: nothing changed, and nothing is marked, so File >
// Exit has nothing to ask. The jump list of the Go to line, the volume list
// of a beep; and the label the jump already names, chosen again.
TEST_F(JumpListsUser, AListOpenedAndClosedWithoutAChoiceMarksNothing) {
  auto closeBy = [&](QComboBox* list, bool escape) {
    Click(list, QPoint(list->width() - 6, list->height() / 2));
    if (!list->view()->isVisible()) list->showPopup();
    RunPostedEvents();
    ASSERT_TRUE(list->view()->isVisible());
    if (escape) {
      QTest::keyClick(list->view(), Qt::Key_Escape);
    } else {
      // The dialog's own tab, beside the list: the popup takes the click
      // that lands outside it and closes.
      QWidget* popup = list->view()->window();
      QTest::mouseClick(popup, Qt::LeftButton, {},
                        popup->mapFromGlobal(list->window()->mapToGlobal(QPoint(4, 4))));
    }
    RunPostedEvents();
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_FALSE(program().bModified) << (escape ? "Esc" : "a click outside");
  };
  Row(0);
  QComboBox* jump = GotoJump();
  ASSERT_NE(jump, nullptr);
  ASSERT_FALSE(program().bModified);
  closeBy(jump, true);
  closeBy(jump, false);
  // The label shown, chosen again from the list.
  Click(jump, QPoint(jump->width() - 6, jump->height() / 2));
  if (!jump->view()->isVisible()) jump->showPopup();
  RunPostedEvents();
  QTest::keyClick(jump->view(), Qt::Key_Home);
  QTest::keyClick(jump->view(), Qt::Key_Return);
  RunPostedEvents();
  EXPECT_EQ(jump->currentText(), QStringLiteral("b"));
  EXPECT_FALSE(program().bModified) << "the label already chosen";

  Row(2);
  QWidget* beep = Shown("frmFunctionBeep");
  ASSERT_NE(beep, nullptr);
  auto* volume = beep->findChild<QComboBox*>(QStringLiteral("cmbIntensity"));
  ASSERT_NE(volume, nullptr);
  closeBy(volume, true);
  closeBy(volume, false);
  Row(0);
  EXPECT_FALSE(program().bModified);

  // The window closed as File > Exit closes it: no question comes.
  h.boxes.clear();
  h.main->ActiveSubWindow()->close();
  RunPostedEvents();
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
  EXPECT_EQ(h.main->ActiveSubWindow(), nullptr);
}

}  // namespace
}  // namespace kelvrin::testing
