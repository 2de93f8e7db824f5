// A menu opened by its Alt key while a label is being edited in the grid:
// the menu takes the focus, the edit commits, and a refused label's box must
// not run inside the menu's opening (the menu bar reads its half-opened menu
// again when the opening returns).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "model/program.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"
#include "support/real_main_window.h"

namespace kelvrin::testing {
namespace {

// Notes every message box as it shows, and whether a key was still being
// delivered then; closes it with Escape from its own event loop.
class BoxWatch : public QObject {
 public:
  BoxWatch() { qApp->installEventFilter(this); }
  ~BoxWatch() override { qApp->removeEventFilter(this); }

  // A key sent as the user's, through the shortcut map and the focus widget.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << key;
    delivering = true;
    QTest::keyClick(target, key, modifiers);
    delivering = false;
  }

  struct Shown {
    QString text;
    bool insideKey;
  };
  std::vector<Shown> shown;
  bool delivering = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        shown.push_back({box->text(), delivering});
        QPointer<QMessageBox> b = box;
        QTimer::singleShot(0, box, [b] {
          if (b) QTest::keyClick(b, Qt::Key_Escape);
        });
      }
    }
    return false;
  }
};

// The grid's label editor while it has the focus.
QLineEdit* LabelEditor() {
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return edit && edit->objectName() == QStringLiteral("txtLabel") ? edit : nullptr;
}

TEST(MenuDuringLabelEdit, TheRefusedLabelsBoxWaitsUntilTheMenuHasOpened) {
  RealMainWindow h;
  const QString examples = QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples"));
  ASSERT_NO_FATAL_FAILURE(h.Start({examples + QStringLiteral("/stocktake.app")}));
  // The boxes are answered here, as the user answers them.
  h.watcher.stop();
  ui::frmMain& main = *h.main;
  auto* w = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
  ASSERT_NE(w, nullptr);
  Program& program = w->Editor().xProgram();
  ASSERT_GE(program.LineCount(), 2);
  const std::string label = program.Line(2).label();
  QTableView* grid = w->Grid();
  QWidget* cell = grid->viewport();
  const QPoint labelCell = grid->visualRect(grid->model()->index(1, 2)).center();
  QApplication::processEvents();

  BoxWatch user;
  // The label cell of line 2.
  QTest::mouseClick(cell, Qt::LeftButton, {}, labelCell);
  ASSERT_EQ(w->Editor().Bookmark(), 2);
  QApplication::setActiveWindow(&main);
  grid->setFocus(Qt::MouseFocusReason);
  // Help opens; an entry is chosen by keyboard.
  user.Key(Qt::Key_H, Qt::AltModifier);
  QApplication::processEvents();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  user.Key(Qt::Key_Down);
  // A click on the same label cell closes the menu and leaves the cell
  // current with the focus.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-5, -5));
    QApplication::processEvents();
  }
  QTest::mouseClick(cell, Qt::LeftButton, {}, labelCell);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  ASSERT_EQ(w->Editor().Bookmark(), 2);
  QApplication::setActiveWindow(&main);
  grid->setFocus(Qt::MouseFocusReason);
  // The edit starts with a typed letter; Backspace empties it.
  user.Key(Qt::Key_X);
  ASSERT_NE(LabelEditor(), nullptr);
  ASSERT_TRUE(w->Editor().EditingCell());
  user.Key(Qt::Key_Backspace);
  EXPECT_EQ(LabelEditor()->text(), QString());
  // Help again: the edit loses the focus to the menu and commits.
  user.Key(Qt::Key_H, Qt::AltModifier);
  EXPECT_FALSE(w->Editor().EditingCell());
  // The refused label is back at once.
  EXPECT_EQ(program.Line(2).label(), label);
  EXPECT_TRUE(user.shown.empty()) << "the box ran inside the menu's opening";
  // Then the box, once the toolkit is done; Escape closes it.
  for (int i = 0; i < 20 && user.shown.empty(); ++i) QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].text, ui::UiText(Text::LabelEmptyOrUsed));
  EXPECT_FALSE(user.shown[0].insideKey);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The window goes on working: the menu opens and closes again.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QApplication::setActiveWindow(&main);
  grid->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  user.Key(Qt::Key_H, Qt::AltModifier);
  QApplication::processEvents();
  user.Key(Qt::Key_Escape);
  user.Key(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(program.Line(2).label(), label);
  EXPECT_EQ(grid->model()->index(1, 2).data().toString(), ui::FromAnsi(label));
}


TEST(MenuDuringLabelEdit, SaveChosenFromTheMenuSavesTheCommittedLabel) {
  RealMainWindow h;
  const QString examples = QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples"));
  const QString file = h.dir.filePath(QStringLiteral("stocktake.app"));
  ASSERT_TRUE(QFile::copy(examples + QStringLiteral("/stocktake.app"), file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_NO_FATAL_FAILURE(h.Start({file}));
  h.watcher.stop();
  ui::frmMain& main = *h.main;
  auto* w = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
  ASSERT_NE(w, nullptr);
  QTableView* grid = w->Grid();
  const QPoint labelCell = grid->visualRect(grid->model()->index(1, 2)).center();
  QApplication::processEvents();

  BoxWatch user;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, labelCell);
  ASSERT_EQ(w->Editor().Bookmark(), 2);
  // The line's dialog shows on the row change; the user goes on in the grid.
  QApplication::setActiveWindow(&main);
  grid->setFocus(Qt::MouseFocusReason);
  user.Key(Qt::Key_X);
  ASSERT_NE(LabelEditor(), nullptr);
  LabelEditor()->setText(QStringLiteral("Welcome"));
  // File opens; the edit commits as the menu takes the focus; Save.
  user.Key(Qt::Key_F, Qt::AltModifier);
  QApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  menu->setActiveAction(main.Item(QStringLiteral("IDM_FILE_SAVE")));
  user.Key(Qt::Key_Return);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(user.shown.empty());
  EXPECT_EQ(w->Editor().xProgram().Line(2).label(), "Welcome");
  const QByteArray saved = ReadAll(file);
  EXPECT_TRUE(saved.contains("   Label                    = Welcome\r\n")) << saved.left(400).constData();
  EXPECT_FALSE(w->Editor().xProgram().bModified);
}

}  // namespace
}  // namespace kelvrin::testing
