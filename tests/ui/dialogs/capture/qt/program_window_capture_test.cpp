// The capture dialogs on the application's real windows: a program for the
// largest terminal model, its five capture lines put in by the toolbar, the
// text line edited (F3 refused and moved to F1), saved by File > Save,
// opened again and saved alike.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "model/shared_state.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/frm_program.h"
#include "support/real_main_window.h"
#include "ui/main/qt/frm_main.h"
#include "support/artefacts.h"

namespace kelvrin::testing {
namespace {

// The visible property window holding a box of this name.
QWidget* DialogWith(const char* child) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() != QLatin1String("frmMain") &&
        w->findChild<QWidget*>(QLatin1String(child)))
      return w;
  return nullptr;
}

TEST(CaptureOnProgramWindow, InsertEditSaveReopen) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  QTemporaryDir& dir = h.dir;
  ui::frmMain& main = *h.main;
  NamedFiles* named = h.named;
  QStringList& boxes = h.boxes;

  auto* w = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
  ASSERT_NE(w, nullptr);
  auto* model = w->findChild<QComboBox*>(QStringLiteral("cmbTerminal"));
  ASSERT_NE(model, nullptr);
  const int q874 = model->findText(QStringLiteral("Quadrel 874"));
  ASSERT_GE(q874, 0);
  model->setCurrentIndex(q874);
  emit model->activated(q874);
  for (const char* key : {"TEXT", "NUMBER", "DATE", "TIME", "BARCODE"})
    main.Button(QLatin1String(key))->trigger();
  QApplication::processEvents();
  ASSERT_EQ(main.ActiveProgram()->Window().xProgram().LineCount(), 5);

  QTableView* grid = w->Grid();
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 2));
  QApplication::processEvents();
  // Only the text line's window is shown: the number window, put away by the
  // date line, stays hidden however its boxes lost the focus.
  QWidget* text = DialogWith("chkException");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->objectName(), QStringLiteral("frmFunctionText"));
  auto* prompt = text->findChild<QLineEdit*>(QStringLiteral("txtLabel"));
  ASSERT_NE(prompt, nullptr);
  QTest::qWait(100);  // the main window's timer settles the floating windows
  text->activateWindow();
  prompt->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  QTest::keyClicks(prompt, QStringLiteral("Name?"));
  text->findChild<QTabWidget*>(QStringLiteral("pnlProperty"))->setCurrentIndex(2);
  QTest::mouseClick(text->findChild<QCheckBox*>(QStringLiteral("chkException")), Qt::LeftButton);
  auto* key = text->findChild<QComboBox*>(QStringLiteral("cmbException"));
  text->activateWindow();
  key->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  // F3, which this model lacks, picked from the list.
  key->setCurrentIndex(2);
  emit key->activated(2);
  QApplication::processEvents();
  EXPECT_EQ(boxes.size(), 1);
  EXPECT_EQ(key->currentIndex(), 0);  // moved to F1
  // Down the grid by keyboard through the other four lines, then home.
  for (int i = 0; i < 4; ++i) QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  QApplication::processEvents();

  const QString saved = dir.filePath(QStringLiteral("capture.app"));
  named->next = saved;
  main.Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();
  const QByteArray bytes = ReadAll(saved);
  {
    QFile out(QString::fromStdString(kelvrin::testing::ArtefactPath("capture_program_window.app")));
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  }
  EXPECT_EQ(bytes, ReadAll(QStringLiteral(KELVRIN_TEST_DATA "/dialogs/capture/program_window.app")));
  EXPECT_EQ(boxes.size(), 1);

  main.Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
  QApplication::processEvents();
  auto* reopened = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(main.ActiveProgram()->Window().xProgram().LineCount(), 5);
  reopened->Grid()->setFocus();
  for (int i = 0; i < 5; ++i) QTest::keyClick(reopened->Grid(), Qt::Key_Down);
  QApplication::processEvents();
  const QString again = dir.filePath(QStringLiteral("again.app"));
  ASSERT_TRUE(main.ActiveProgram()->OnSave(again.toStdString()));
  EXPECT_EQ(ReadAll(again), bytes);
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
    qobject_cast<ui::frmProgram*>(sub->widget())->Editor().xProgram().bModified = false;
}

}  // namespace
}  // namespace kelvrin::testing
