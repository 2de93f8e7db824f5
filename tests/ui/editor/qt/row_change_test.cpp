// What a user types into a line's dialog reaches that line, whatever was done
// to the line before the dialog was drawn (a paste, a copying drop, a type
// change, a rename), and a dialog that could not show under a modal window
// shows when that window closes. The real main window, offscreen, driven by
// keys and mouse; the saved file is compared with the expected one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "support/artefacts.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"
#include "ui/settings/qt/frm_editor_tables.h"

namespace kelvrin::testing {
namespace {

const QString kData = QStringLiteral(KELVRIN_TEST_DATA "/editor/rowchange/");

class RowChange : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(h.Start());
    w = qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    grid = w->Grid();
  }
  void TearDown() override {
    for (QMdiSubWindow* sub : h.main->mdiArea()->subWindowList())
      qobject_cast<ui::frmProgram*>(sub->widget())->Editor().xProgram().bModified = false;
  }

  void Insert(const char* key) {
    h.main->Button(QLatin1String(key))->trigger();
    QApplication::processEvents();
  }
  QRect Cell(int row, int column) const {
    return grid->visualRect(grid->model()->index(row - 1, column));
  }
  void ClickRow(int row) {
    h.main->activateWindow();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(row, 2).center());
    QApplication::processEvents();
  }
  // Opens the menu that holds the item from the menu bar and clicks the item.
  void Command(const char* item) {
    QAction* action = h.main->Item(QLatin1String(item));
    ASSERT_NE(action, nullptr);
    QMenu* menu = nullptr;
    for (QObject* o : action->associatedObjects())
      if ((menu = qobject_cast<QMenu*>(o))) break;
    ASSERT_NE(menu, nullptr);
    h.main->activateWindow();
    QMenuBar* bar = h.main->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QApplication::processEvents();
  }
  void Keys(QKeySequence keys) {
    h.main->activateWindow();
    grid->setFocus();
    QTest::keySequence(grid, keys);
    QApplication::processEvents();
  }
  // Types into the first text of the remark dialog on view, as a user who
  // clicks into the box first.
  void TypeIntoRemark(const QString& text) {
    QWidget* remark = Shown("frmFunctionRemark");
    ASSERT_NE(remark, nullptr);
    auto* box = remark->findChild<QLineEdit*>(QStringLiteral("txtLabel(0)"));
    ASSERT_NE(box, nullptr);
    remark->activateWindow();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
    QApplication::processEvents();
  }
  void Rename(int row, const QString& label) {
    ClickRow(row);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* edit = w->Delegate()->CurrentEditor();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, label);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Picks the type from the type list that the current row's type button
  // opens.
  void ChangeType(int row, const QString& typeName) {
    ClickRow(row);
    const QRect button = ui::ProgramDelegate::ButtonRect(Cell(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button.center());
    QApplication::processEvents();
    QListWidget* list = w->TypeList();
    ASSERT_TRUE(list->isVisible());
    const auto found = list->findItems(typeName, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    QApplication::processEvents();
  }
  // Drags the label cell of one row onto another, Ctrl held at the drop.
  // The offscreen platform runs no drag loop: the drag is begun as the grid
  // begins it and the drop events are sent as the loop would send them.
  void CtrlDrag(int from, int onto) {
    ClickRow(from);
    ASSERT_TRUE(w->Editor().StartDrag(from));
    QMimeData mime;
    mime.setData(QString::fromLatin1(ui::kLineMimeType),
                 QByteArray::number(reinterpret_cast<quintptr>(w)) + "\n" +
                     QByteArray::fromStdString(w->Editor().DraggedLabel()));
    QWidget* port = grid->viewport();
    const QPoint at = Cell(onto, 2).center();
    const Qt::DropActions both = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(at, both, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &enter);
    QDragMoveEvent move(at, both, &mime, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(port, &move);
    QDropEvent drop(at, both, &mime, Qt::LeftButton, Qt::ControlModifier);
    drop.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(port, &drop);
    w->Editor().EndDrag();
    QApplication::processEvents();
  }
  // File > Save, answered with the name.
  QByteArray Save(const char* name) {
    const QString path = h.dir.filePath(QLatin1String(name));
    h.named->next = path;
    Command("IDM_FILE_SAVE");
    const QByteArray bytes = ReadAll(path);
    QFile out(QString::fromStdString(ArtefactPath(std::string("rowchange_") + name)));
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    return bytes;
  }

  RealMainWindow h;
  ui::frmProgram* w = nullptr;
  QTableView* grid = nullptr;
};

TEST_F(RowChange, PastedLineKeepsWhatIsTypedIntoItsDialog) {
  Insert("REMARK");
  Command("IDM_EDIT_COPY");
  Command("IDM_EDIT_PASTE");  // the copy, Remark2, now stands first and is current
  ASSERT_EQ(w->Editor().xProgram().LineCount(), 2);
  TypeIntoRemark(QStringLiteral("Pasted"));
  Keys(QKeySequence(Qt::Key_Down));
  EXPECT_EQ(Save("paste.app"), ReadAll(kData + QStringLiteral("paste.app")));
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

TEST_F(RowChange, CopyingDropKeepsWhatIsTypedIntoTheCopy) {
  Insert("REMARK");
  Insert("BEEP");
  CtrlDrag(1, 2);  // the copy, Remark2, goes before Beep1 and is current
  ASSERT_EQ(w->Editor().xProgram().LineCount(), 3);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  TypeIntoRemark(QStringLiteral("Copied"));
  ClickRow(1);
  EXPECT_EQ(Save("drop.app"), ReadAll(kData + QStringLiteral("drop.app")));
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

TEST_F(RowChange, TypeChangeAfterADeleteKeepsWhatIsTyped) {
  Insert("REMARK");
  Insert("BEEP");
  Insert("CLEAR");
  Keys(QKeySequence(Qt::Key_Delete));  // Clear1 goes, Beep1 is current
  ChangeType(2, QStringLiteral("Remark"));
  TypeIntoRemark(QStringLiteral("Typed"));
  Keys(QKeySequence(Qt::Key_Up));
  EXPECT_EQ(Save("type.app"), ReadAll(kData + QStringLiteral("type.app")));
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

TEST_F(RowChange, RenamedPastedLineKeepsWhatIsTyped) {
  Insert("REMARK");
  Command("IDM_EDIT_COPY");
  Command("IDM_EDIT_PASTE");
  Rename(1, QStringLiteral("Hello"));
  TypeIntoRemark(QStringLiteral("Renamed"));
  ClickRow(2);
  EXPECT_EQ(Save("rename.app"), ReadAll(kData + QStringLiteral("rename.app")));
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

// Tools > Tables, Remove Table on a table a line uses, OK: that line becomes
// current while the editor is still up; its dialog shows once the editor has
// closed.
TEST_F(RowChange, DialogOfTheLineTheTableWarningGoesToShowsAfterTheEditor) {
  const QString file = h.dir.filePath(QStringLiteral("uses.app"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KELVRIN_TEST_DATA "/settings/uses.app"), file));
  h.named->next = file;
  Command("IDM_FILE_OPEN");
  w = qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget());
  ASSERT_NE(w, nullptr);
  grid = w->Grid();
  ClickRow(3);  // the beep
  ASSERT_NE(Shown("frmFunctionBeep"), nullptr);
  h.boxes.clear();

  // The third table, Prices, is used by the first line; the warning is
  // answered OK by the main window's helper.
  ScriptedUser user({ScriptedUser::On<ui::frmEditorTables>([](ui::frmEditorTables& editor) {
    auto* up = editor.findChild<QToolButton*>(QStringLiteral("HScrollTableUp"));
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("cmdRemoveTable")), Qt::LeftButton);
  })});
  Command("IDM_TOOLS_EDITOR_TABLES");
  EXPECT_EQ(user.Done(), 1u);
  ASSERT_EQ(h.boxes.size(), 1);
  EXPECT_TRUE(h.boxes[0].contains(QStringLiteral("Prices")));
  EXPECT_EQ(grid->currentIndex().row(), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_NE(Shown("frmFunctionRemark"), nullptr);
  EXPECT_EQ(Shown("frmFunctionBeep"), nullptr);
  EXPECT_EQ(w->Editor().xProgram().Tables.size(), 5u);
}

}  // namespace
}  // namespace kelvrin::testing
