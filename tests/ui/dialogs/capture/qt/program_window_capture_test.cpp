// The capture dialogs on the application's real windows: a program for the
// largest terminal model, its five capture lines put in by the toolbar, the
// text line edited (F3 refused and moved to F1), saved by File > Save,
// opened again and saved alike; the EAN 128 path of the barcode dialog and
// the refused key's message, as a user meets them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QPushButton>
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
#include "model/texts.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/frm_program.h"
#include "support/real_main_window.h"
#include "ui/main/qt/frm_main.h"
#include "support/artefacts.h"
#include "support/scripted_user.h"
#include "qt/qt_text.h"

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

// The exception tab of a prompted input's dialog, its key ticked and the key
// list focused as a click on it leaves it.
QComboBox* FocusKeyList(QWidget* dialog) {
  dialog->findChild<QTabWidget*>(QStringLiteral("pnlProperty"))->setCurrentIndex(2);
  QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("chkException")), Qt::LeftButton);
  auto* key = dialog->findChild<QComboBox*>(QStringLiteral("cmbException"));
  dialog->activateWindow();
  key->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  return key;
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
  QComboBox* key = FocusKeyList(text);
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

ui::frmProgram* ActiveWindow(ui::frmMain& main) {
  return qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
}

// A modal window of that object name, answered by `act`.
ScriptedUser::Answer OnWindow(const char* name, std::function<bool(QWidget&)> act) {
  return [name, act](QWidget& modal) { return modal.objectName() == QLatin1String(name) && act(modal); };
}

// EAN 128 ticked in the further dialog of a new barcode line, the question
// answered either way (Yes: the table editor opens and is left with OK).
// Once the further dialog is closed, the barcode dialog is back on the
// screen and the saved line holds Code 128.
TEST(CaptureOnProgramWindow, Ean128PathBringsTheBarcodeDialogBack) {
  for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
    RealMainWindow h;
    ASSERT_NO_FATAL_FAILURE(h.Start());
    h.answer = answer;
    ui::frmMain& main = *h.main;
    main.Button(QStringLiteral("BARCODE"))->trigger();
    QApplication::processEvents();
    QWidget* barcode = DialogWith("cmdOther");
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->objectName(), QStringLiteral("frmFunctionBarcode"));
    barcode->findChild<QTabWidget*>(QStringLiteral("pnlProperty"))->setCurrentIndex(1);

    const bool yes = answer == QMessageBox::Yes;
    std::vector<ScriptedUser::Answer> steps;
    // The tick runs the question (and the editor) from the event loop, as
    // the user's click does.
    steps.push_back(OnWindow("frmOtherBarcode", [](QWidget& other) {
      auto* ean = other.findChild<QCheckBox*>(QStringLiteral("chkCode(20)"));
      QTimer::singleShot(0, ean, [ean] { QTest::mouseClick(ean, Qt::LeftButton, {}, QPoint(8, ean->height() / 2)); });
      return true;
    }));
    if (yes) {
      steps.push_back(OnWindow("frmEditorTables", [](QWidget& editor) {
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        return true;
      }));
    }
    steps.push_back(OnWindow("frmOtherBarcode", [](QWidget& other) {
      if (!other.findChild<QCheckBox*>(QStringLiteral("chkCode(20)"))->isChecked()) return false;
      QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
      return true;
    }));
    const size_t count = steps.size();
    ScriptedUser user(std::move(steps));
    QTest::mouseClick(barcode->findChild<QPushButton*>(QStringLiteral("cmdOther")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(user.Done(), count);
    EXPECT_EQ(h.boxes.size(), 1);
    EXPECT_TRUE(barcode->isVisible());
    EXPECT_EQ(DialogWith("cmdOther"), barcode);

    const QString saved = h.dir.filePath(QStringLiteral("ean.app"));
    h.named->next = saved;
    main.Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();
    const QByteArray bytes = ReadAll(saved);
    EXPECT_TRUE(bytes.contains("      Code128                  = True\r\n"));
    EXPECT_EQ(bytes.contains("   Name                     = EAN128tb\r\n"), yes);
    EXPECT_TRUE(barcode->isVisible());
    ActiveWindow(main)->Editor().xProgram().bModified = false;
  }
}

// On a model without F3 and F4, F3 picked from the exception-key list: after
// the message the keys typed go on in the list, whose arrows pass over the
// refused keys; the grid stays on its line.
TEST(CaptureOnProgramWindow, RefusedKeyGivesTheFocusBackToTheKeyList) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  ui::frmMain& main = *h.main;
  ui::frmProgram* w = ActiveWindow(main);
  auto* model = w->ModelList();
  const int q852 = model->findText(QStringLiteral("Quadrel 852"));
  model->setCurrentIndex(q852);
  emit model->activated(q852);
  main.Button(QStringLiteral("TEXT"))->trigger();
  main.Button(QStringLiteral("TEXT"))->trigger();
  QApplication::processEvents();
  ASSERT_EQ(w->Editor().Bookmark(), 2);
  QWidget* text = DialogWith("chkException");
  ASSERT_NE(text, nullptr);
  QComboBox* key = FocusKeyList(text);
  key->showPopup();
  for (int i = 0; i < 2; ++i) QTest::keyClick(key->view(), Qt::Key_Down);
  QTest::keyClick(key->view(), Qt::Key_Return);  // F3: refused, F1 it is
  QApplication::processEvents();
  ASSERT_EQ(h.boxes.size(), 1);
  EXPECT_EQ(h.boxes[0], QStringLiteral("Quadrel 852") + ui::UiText(Text::ModelKeysReplaced));
  EXPECT_EQ(key->currentIndex(), 0);
  // The focus comes back once the box has gone.
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), key);
  // Each key goes where the focus is, as the user's keys do.
  QStringList shown;
  auto press = [&](Qt::Key k, int times) {
    for (int i = 0; i < times; ++i) {
      QApplication::processEvents();
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, k);
    }
    shown << key->currentText();
  };
  for (int i = 0; i < 6; ++i) press(Qt::Key_Down, 1);
  press(Qt::Key_Up, 4);
  const QString keys[] = {ui::UiText(Text::ExceptionKeyF2), ui::UiText(Text::ExceptionKeyUp), ui::UiText(Text::ExceptionKeyDown), ui::UiText(Text::ExceptionKeyLeft), ui::UiText(Text::ExceptionKeyRight),
                          ui::UiText(Text::ExceptionKeyRight), ui::UiText(Text::ExceptionKeyF2)};
  EXPECT_EQ(shown, QStringList(std::begin(keys), std::end(keys)));
  EXPECT_EQ(h.boxes.size(), 1);
  EXPECT_EQ(w->Editor().Bookmark(), 2);
  w->Editor().xProgram().bModified = false;
}

}  // namespace
}  // namespace kelvrin::testing
