// The display and flow dialogs on the application's real windows: lines put
// in by the toolbar, edited in their dialogs, walked by keyboard, saved by
// File > Save, opened again and saved alike.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTableView>

#include "model/shared_state.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/frm_program.h"
#include "support/real_main_window.h"
#include "ui/main/qt/frm_main.h"
#include "support/artefacts.h"

namespace kelvrin::testing {
namespace {

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

TEST(DisplayFlowOnProgramWindow, InsertEditWalkSaveReopen) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  QTemporaryDir& dir = h.dir;
  ui::frmMain& main = *h.main;
  NamedFiles* named = h.named;
  QStringList& boxes = h.boxes;
  auto* w = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
  ASSERT_NE(w, nullptr);
  // Each display and flow line the toolbar offers, each put before the last.
  for (const char* key : {"REMARK", "BEEP", "CLEAR", "MENU", "LOOP", "IF", "GOTO", "OPERATION", "FIND"})
    main.Button(QLatin1String(key))->trigger();
  QApplication::processEvents();
  QTableView* grid = w->Grid();
  ASSERT_EQ(main.ActiveProgram()->Window().xProgram().LineCount(), 9);

  // The first line, a remark, gets its text in its dialog.
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 2));
  QApplication::processEvents();
  QWidget* remark = TopLevel("frmFunctionRemark");
  ASSERT_NE(remark, nullptr);
  auto* label = remark->findChild<QLineEdit*>(QStringLiteral("txtLabel(0)"));
  ASSERT_NE(label, nullptr);
  label->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(label, QStringLiteral("Welcome"));

  // Down the grid by keyboard to the jump (the seventh line); its target is
  // picked from the list.
  grid->setFocus();
  for (int i = 0; i < 6; ++i) QTest::keyClick(grid, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(grid->currentIndex().row(), 6);
  QWidget* go = TopLevel("frmFunctionGoto");
  ASSERT_NE(go, nullptr);
  auto* jump = go->findChild<QComboBox*>(QStringLiteral("cmbJump"));
  ASSERT_NE(jump, nullptr);
  const int target = jump->count() - 1;
  ASSERT_GT(target, 0);
  jump->setCurrentIndex(target);
  emit jump->activated(target);
  // Up to the menu; its first choice jumps to the remark.
  grid->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(grid, Qt::Key_Up);
  QApplication::processEvents();
  QWidget* menu = TopLevel("frmFunctionMenu");
  ASSERT_NE(menu, nullptr);
  auto* first = menu->findChild<QComboBox*>(QStringLiteral("cmbJump(0)"));
  ASSERT_NE(first, nullptr);
  const int start = first->findText(QString::fromStdString(
      main.ActiveProgram()->Window().xProgram().Line(1).label()));
  ASSERT_GE(start, 0);
  first->setCurrentIndex(start);
  emit first->activated(start);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  QApplication::processEvents();

  // File > Save asks a name for the new program.
  const QString saved = dir.filePath(QStringLiteral("flow.app"));
  named->next = saved;
  main.Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();
  const QByteArray bytes = ReadAll(saved);
  {
    QFile out(QString::fromStdString(kelvrin::testing::ArtefactPath("dialogs_program_window.app")));
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  }
  EXPECT_EQ(bytes, ReadAll(QStringLiteral(KELVRIN_TEST_DATA "/dialogs/program_window.app")));

  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join(QLatin1Char('|')));
  // File > Open (its check reports the empty jumps left on purpose), every line visited, saved again under another name: alike.
  named->next = saved;
  main.Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
  QApplication::processEvents();
  auto* reopened = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(main.ActiveProgram()->Window().xProgram().LineCount(), 9);
  reopened->Grid()->setFocus();
  for (int i = 0; i < 9; ++i) QTest::keyClick(reopened->Grid(), Qt::Key_Down);
  QTest::keyClick(reopened->Grid(), Qt::Key_Home, Qt::ControlModifier);
  QApplication::processEvents();
  const QString again = dir.filePath(QStringLiteral("again.app"));
  ASSERT_TRUE(main.ActiveProgram()->OnSave(again.toStdString()));
  EXPECT_EQ(ReadAll(again), bytes);
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
    qobject_cast<ui::frmProgram*>(sub->widget())->Editor().xProgram().bModified = false;
}

}  // namespace
}  // namespace kelvrin::testing
