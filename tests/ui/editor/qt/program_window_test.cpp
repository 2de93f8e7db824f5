// The program window's widgets driven as a user would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "editor_qt_fixture.h"
#include "instructions/flow/function_go_to.h"
#include "model/instruction_types.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "ui/editor/qt/frm_print.h"
#include "ui/editor/qt/frm_search_instruction.h"
#include "support/artefacts.h"

namespace kelvrin::ui {
namespace {

using testing::EditorApp;
using testing::ScriptedUser;

// Line numbers run from 1 to LineCount, and the labels come back in that order.
std::vector<std::string> Labels(ProgramEditor& e) {
  std::vector<std::string> l;
  for (int32_t i = 1; i <= e.xProgram().LineCount(); ++i) l.push_back(e.xProgram().Line(i).label());
  return l;
}

// Each test starts with one window holding four lines of types kRemark, kGoTo, kBarcode and kLoop,
// so grid row r shows program line r. processEvents lets the grid take in the added rows.
class ProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = app.Open();
    ASSERT_NE(w, nullptr);
    for (int16_t t : {kRemark, kGoTo, kBarcode, kLoop}) w->Editor().OnAddFunction(t);
    QApplication::processEvents();
  }
  // Rows are 1-based like program lines, so row 1 is model row 0. The tests use column 2 as the
  // label cell, column 1 as the type cell and column 0 as the jump cell.
  void Current(int row, int column = 2) {
    w->Grid()->setCurrentIndex(w->Grid()->model()->index(row - 1, column));
  }
  EditorApp app;
  frmProgram* w = nullptr;
};

// The title is the name prefix plus 1.app, and the model list holds EditorApp's three models. The
// last added line is current, which is 0-based row 3.
TEST_F(ProgramWindowTest, CreatedWithCaptionModelsAndRows) {
  EXPECT_EQ(EditorApp::Sub(w)->windowTitle(), UiText(Text::ProgramNamePrefix) + QStringLiteral("1.app"));
  EXPECT_EQ(w->ModelList()->count(), 3);
  EXPECT_EQ(w->ModelList()->currentText(), QStringLiteral("Quadrel 874"));
  EXPECT_EQ(w->Grid()->model()->rowCount(), 4);
  EXPECT_EQ(w->Grid()->currentIndex().row(), 3);
  EXPECT_EQ(w->Grid()->model()->index(1, 2).data().toString(), UiText(Text::TypeJump) + QStringLiteral("1"));
  EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("Bytes"))->text().endsWith(QStringLiteral(" bytes")));
  EXPECT_EQ(app.area->currentSubWindow(), EditorApp::Sub(w));
  // Fixed sizes before the grab give the saved picture a known layout.
  app.main.resize(700, 420);
  EditorApp::Sub(w)->resize(520, 320);
  QApplication::processEvents();
  EXPECT_TRUE(app.main.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("program_window.png"))));
}

TEST_F(ProgramWindowTest, DeleteKeyInGridAndModelListButNotDuringALabelEdit) {
  Current(2);
  QTest::keyClick(w->Grid(), Qt::Key_Delete);
  EXPECT_EQ(w->Editor().xProgram().LineCount(), 3);
  EXPECT_EQ(w->Grid()->model()->rowCount(), 3);
  // Delete with focus on the model list also removes a line, leaving 2.
  QTest::keyClick(w->ModelList(), Qt::Key_Delete);
  EXPECT_EQ(w->Editor().xProgram().LineCount(), 2);

  Current(1);
  QTest::keyClick(w->Grid(), Qt::Key_F2);
  QLineEdit* edit = w->Delegate()->CurrentEditor();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(w->Editor().EditingCell());
  // Inside the label editor, Backspace and Delete only edit text. The remark label loses its last
  // character, Delete at the end does nothing, and typing X gives TypeRemark plus X, while the
  // line count stays 2.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(w->Editor().xProgram().LineCount(), 2);
  QTest::keyClicks(edit, "X");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(w->Editor().EditingCell());
  EXPECT_EQ(w->Editor().xProgram().Line(1).label(), LoadStringResource(Text::TypeRemark) + "X");
}

// A printable key on the type cell opens the type list instead of a label editor.
TEST_F(ProgramWindowTest, TypingInTheTypeCellOpensTheTypeList) {
  Current(1, 1);
  QTest::keyClicks(w->Grid(), "a");
  EXPECT_TRUE(w->TypeList()->isVisible());
  EXPECT_FALSE(w->Editor().EditingCell());
  EXPECT_EQ(w->TypeList()->count(), static_cast<int>(kChoosableTypeCount));
  QListWidgetItem* jump = w->TypeList()->item(11);
  EXPECT_EQ(jump->data(Qt::UserRole).toInt(), kGoTo);
  emit w->TypeList()->itemClicked(jump);
  EXPECT_FALSE(w->TypeList()->isVisible());
  EXPECT_EQ(w->Editor().xProgram().Line(1).Fnc->FncType, kGoTo);
  EXPECT_TRUE(w->Editor().xProgram().bModified);
  // Delete still deletes lines afterwards.
  QTest::keyClick(w->Grid(), Qt::Key_Delete);
  EXPECT_EQ(w->Editor().xProgram().LineCount(), 3);
}

// The type list opens on the line's own type, below the row or above it,
// so that Enter keeps the type and the arrow keys go on from there.
TEST_F(ProgramWindowTest, TypeListOpensOnTheLineTypeWhereverItOpens) {
  // Runs twice: first at the default place, then with the main window moved near the screen's
  // bottom. For each row it checks that the list lies below or above the cell, and that the line's
  // own type is the current, selected entry.
  const QRect screen = w->screen()->availableGeometry();
  for (const bool above : {false, true}) {
    // The main window's top is set 260 pixels above the bottom, which leaves the list no room
    // below the rows, so it must open above.
    if (above) app.main.move(screen.left(), screen.bottom() - 260);
    QApplication::processEvents();
    for (int row = 1; row <= 4; ++row) {
      Current(row, 1);
      w->ButtonClick(1);
      ASSERT_TRUE(w->TypeList()->isVisible());
      const QRect cell = w->Grid()->visualRect(w->Grid()->model()->index(row - 1, 1));
      EXPECT_EQ(w->TypeList()->geometry().bottom() < w->Grid()->viewport()->mapToGlobal(cell.topLeft()).y(),
                above)
          << row;
      QListWidgetItem* item = w->TypeList()->currentItem();
      ASSERT_NE(item, nullptr) << row;
      EXPECT_EQ(item->data(Qt::UserRole).toInt(), w->Editor().xProgram().Line(row).Fnc->FncType) << row;
      EXPECT_TRUE(item->isSelected()) << row;
      // A second click on the same button closes the list before the next row.
      w->ButtonClick(1);
    }
  }
  // The barcode line: one down from its own type is the text input.
  Current(3, 1);
  w->ButtonClick(1);
  // One entry down from the barcode type, then Return, picks kText.
  QTest::keyClick(w->TypeList(), Qt::Key_Down);
  QTest::keyClick(w->TypeList(), Qt::Key_Return);
  EXPECT_EQ(w->Editor().xProgram().Line(3).Fnc->FncType, kText);
}

TEST_F(ProgramWindowTest, EachPopupOpensAndClosesByItsButton) {
  auto& loop = static_cast<FunctionGoTo&>(*w->Editor().xProgram().Line(2).Fnc);
  loop.JumpTo = w->Editor().xProgram().Line(1).label();
  Current(1);
  // Column 1's button toggles the type list and column 0's the jump list; the second click closes
  // what the first opened.
  for (QListWidget* list : {w->TypeList(), w->JumpList()}) {
    const int column = list == w->TypeList() ? 1 : 0;
    w->ButtonClick(column);
    EXPECT_TRUE(list->isVisible());
    w->ButtonClick(column);
    EXPECT_FALSE(list->isVisible());
  }
  w->ButtonClick(0);
  ASSERT_EQ(w->JumpList()->count(), 1);
  EXPECT_EQ(w->JumpList()->item(0)->text(), UiText(Text::TypeJump) + QStringLiteral("1"));
  // Hidden directly so no popup stays open for the rest of the test.
  w->JumpList()->hide();
}

TEST_F(ProgramWindowTest, DropListsCloseAsPopupsDoAndTheWindowKeepsAnswering) {
  // The main window is made active so that popups and key clicks act as they would in a focused
  // application.
  QApplication::setActiveWindow(&app.main);
  QWindow* window = app.main.windowHandle();
  ASSERT_NE(window, nullptr);
  QTableView* grid = w->Grid();
  // Presses go through the window, where the popup takes them first.
  auto press = [&](const QPoint& inMain) {
    QTest::mouseClick(window, Qt::LeftButton, {}, inMain);
    QApplication::processEvents();
  };
  // Maps a point in the grid's viewport to main-window coordinates, which is what press takes.
  auto inMain = [&](const QPoint& inViewport) { return grid->viewport()->mapTo(&app.main, inViewport); };
  Current(1);
  for (DropList* list : {w->TypeList(), w->JumpList()}) {
    SCOPED_TRACE(list->objectName().toStdString());
    const int column = list == w->TypeList() ? 1 : 0;
    const QRect cell = grid->visualRect(grid->model()->index(0, column));
    // ButtonRect gives the drop-down button inside a cell, and a press on its centre opens the
    // list.
    const QPoint button = inMain(ProgramDelegate::ButtonRect(cell).center());
    // Esc closes it.
    press(button);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), list);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    // A press outside it closes it.
    press(button);
    ASSERT_TRUE(list->isVisible());
    press(inMain(grid->visualRect(grid->model()->index(2, 2)).center()));
    EXPECT_FALSE(list->isVisible());
    // A second press of its button closes it, and it stays closed.
    Current(1);
    press(button);
    ASSERT_TRUE(list->isVisible());
    press(button);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Losing the focus closes it too.
    press(button);
    ASSERT_TRUE(list->isVisible());
    // A FocusOut event is sent straight to the list, with the reason given when another window
    // becomes active.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &away);
    EXPECT_FALSE(list->isVisible());
  }
  // Enter on an entry of the type list chooses it.
  press(inMain(ProgramDelegate::ButtonRect(grid->visualRect(grid->model()->index(0, 1))).center()));
  // Entry 2 of the type list is kClear; Return chooses it and closes the list.
  w->TypeList()->setCurrentRow(2);
  QTest::keyClick(w->TypeList(), Qt::Key_Return);
  EXPECT_FALSE(w->TypeList()->isVisible());
  EXPECT_EQ(w->Editor().xProgram().Line(1).Fnc->FncType, kClear);
  // The window answers keys and clicks as before.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(w->Editor().xProgram().LineCount(), 3);
  press(inMain(grid->visualRect(grid->model()->index(1, 2)).center()));
  EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(ProgramWindowTest, DropListsOpenWhollyOnTheScreen) {
  // Row 1 at the window's default place: the type list is taller than the
  // grid, and opens below the row all the same.
  Current(1, 1);
  w->ButtonClick(1);
  const QRect screen = w->screen()->availableGeometry();
  const QRect list = w->TypeList()->frameGeometry();
  EXPECT_TRUE(screen.contains(list)) << list.y();
  const QRect cell = w->Grid()->visualRect(w->Grid()->model()->index(0, 1));
  // QRect::bottom is the cell's last pixel row, so a list opening just below the cell starts one
  // pixel further down.
  EXPECT_EQ(list.top(), w->Grid()->viewport()->mapToGlobal(cell.bottomLeft()).y() + 1);
  // Taller than the grid, yet still below the row, because the screen has room for it there.
  EXPECT_GT(list.height(), w->Grid()->height());
  w->TypeList()->hide();

  // Below the cell, above it when there is no room, always on the screen.
  const QRect area(0, 0, 800, 600);
  struct Case {
    QSize size;
    QRect cell, expected;
  };
  // Area 800 by 600. A 160 by 300 list under a cell at y 100 of height 27 starts at 127. Under a
  // cell at y 500, 527 plus 300 passes 600, so it goes above, at 500 minus 300, giving 200. A cell
  // at x 780 would end the list at 940, so x becomes 800 minus 160, giving 640.
  for (const Case& c : {Case{{160, 300}, {10, 100, 40, 27}, {10, 127, 160, 300}},
                        Case{{160, 300}, {10, 500, 40, 27}, {10, 200, 160, 300}},
                        Case{{160, 300}, {780, 100, 40, 27}, {640, 127, 160, 300}},
                        Case{{160, 400}, {10, 250, 40, 27}, {10, 0, 160, 400}},
                        Case{{160, 700}, {10, 50, 40, 27}, {10, 0, 160, 600}},
                        Case{{160, 300}, {-30, -10, 40, 27}, {0, 17, 160, 300}}}) {
    // A list 400 high fits neither below 277 nor above 250, so it is pinned at y 0. A list 700
    // high is cut to the area's 600. A cell at -30, -10 gives x 0 and y -10 plus 27, giving 17.
    EXPECT_EQ(DropListPlace(c.size, c.cell, area), c.expected) << c.cell.x() << "," << c.cell.y();
  }
}

// The drop data is the source window's address and the dragged label, separated by a newline.
TEST_F(ProgramWindowTest, DropMovesWithinTheWindowOnly) {
  Current(1);
  ProgramEditor& e = w->Editor();
  const auto before = Labels(e);
  ASSERT_TRUE(e.StartDrag(1));
  QMimeData mime;
  mime.setData(QString::fromLatin1(kLineMimeType),
               QByteArray::number(reinterpret_cast<quintptr>(w)) + "\n" +
                   QByteArray::fromStdString(before[0]));
  w->DropLine(&mime, 3, false);
  e.EndDrag();
  EXPECT_EQ(Labels(e), (std::vector<std::string>{before[1], before[2], before[0], before[3]}));
  EXPECT_EQ(w->Grid()->currentIndex().row(), 2);
  EXPECT_EQ(w->Grid()->model()->index(2, 2).data().toString(), FromAnsi(before[0]));

  frmProgram* other = app.Open();
  other->Editor().OnAddFunction(kRemark);
  QMimeData foreign;
  foreign.setData(QString::fromLatin1(kLineMimeType),
                  QByteArray::number(reinterpret_cast<quintptr>(other)) + "\n" +
                      QByteArray::fromStdString(other->Editor().xProgram().Line(1).label()));
  const auto now = Labels(e);
  // A drop whose data names another window leaves both programs as they were.
  w->DropLine(&foreign, 1, false);
  EXPECT_EQ(Labels(e), now);
  EXPECT_EQ(other->Editor().xProgram().LineCount(), 1);
}

// The other window's first-time flag is cleared first, so its being set after Cancel shows that
// Cancel sets it back on every window, not just the one closing.
TEST_F(ProgramWindowTest, CloseAsksAndCancelRearmsEveryWindow) {
  frmProgram* other = app.Open();
  other->Editor().SetFirstTimeQueryUnloadForProgramForm(false);
  w->Editor().xProgram().bModified = true;
  std::vector<QString> texts;
  ScriptedUser user({ScriptedUser::Press(QMessageBox::Cancel, &texts)});
  EXPECT_FALSE(EditorApp::Sub(w)->close());
  EXPECT_EQ(user.Done(), 1u);
  ASSERT_EQ(texts.size(), 1u);
  // The question is the SaveChangesTo text, then the caption, then a question mark.
  EXPECT_EQ(texts[0], UiText(Text::SaveChangesTo) + UiText(Text::ProgramNamePrefix) + QStringLiteral("1.app?"));
  EXPECT_TRUE(w->Editor().FirstTimeQueryUnloadForProgramForm());
  EXPECT_TRUE(other->Editor().FirstTimeQueryUnloadForProgramForm());
  EXPECT_EQ(app.area->subWindowList().size(), 2);

  // No closes the window without saving; once events run, one sub-window is left.
  ScriptedUser no({ScriptedUser::Press(QMessageBox::No)});
  EXPECT_TRUE(EditorApp::Sub(w)->close());
  QApplication::processEvents();
  EXPECT_EQ(app.area->subWindowList().size(), 1);
}

// The instructions box starts ticked with no-properties chosen, and Choice reports cancel until OK
// is clicked.
TEST(PrintOptions, FunctionsTickEnablesTheFrame) {
  frmPrint dialog;
  auto* functions = dialog.findChild<QCheckBox*>(QStringLiteral("chkFunctions"));
  auto* frame = dialog.findChild<QGroupBox*>(QStringLiteral("frmFunctionsInclude"));
  auto* none = dialog.findChild<QRadioButton*>(QStringLiteral("optFunctionsNone"));
  EXPECT_TRUE(functions->isChecked());
  EXPECT_TRUE(none->isChecked());
  EXPECT_TRUE(dialog.Choice().cancel);
  // Unticking it disables the frame and its options, and ticking it again enables them.
  QTest::mouseClick(functions, Qt::LeftButton);
  EXPECT_FALSE(frame->isEnabled());
  EXPECT_FALSE(none->isEnabled());
  QTest::mouseClick(functions, Qt::LeftButton);
  EXPECT_TRUE(frame->isEnabled());
  dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("print_options.png"))));
  dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
  PrintChoice c = dialog.Choice();
  EXPECT_FALSE(c.cancel);
  EXPECT_TRUE(c.functions);
  EXPECT_TRUE(c.noneProperties);
}

TEST_F(ProgramWindowTest, SearchWindowStates) {
  // One more remark gives the program two remark lines, which the search list shows.
  w->Editor().OnAddFunction(kRemark);
  ShowSearchWindow(app.env);
  frmSearchInstruction* search = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = dynamic_cast<frmSearchInstruction*>(top)) search = found;
  ASSERT_NE(search, nullptr);
  // Above the main window, not above every window: a modal window opens
  // over it.
  EXPECT_TRUE(search->windowFlags() & Qt::Tool);
  EXPECT_FALSE(search->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(search->parentWidget(), app.env.mainWindow);
  auto* list = search->findChild<QListWidget*>(QStringLiteral("lstFunction"));
  auto* go = search->findChild<QPushButton*>(QStringLiteral("cmdGo"));
  auto* next = search->findChild<QPushButton*>(QStringLiteral("cmdNext"));
  auto* types = search->findChild<QComboBox*>(QStringLiteral("cmbFunctions"));
  EXPECT_EQ(list->count(), 2);  // two remarks
  EXPECT_TRUE(go->isEnabled());
  EXPECT_TRUE(next->isEnabled());
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(w->Editor().Bookmark(), 1);
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(w->Editor().Bookmark(), w->Editor().xProgram().IndexFromLabel(LoadStringResource(Text::TypeRemark) + "2"));
  EXPECT_TRUE(search->grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("search_window.png"))));

  // No line of the program matches this entry, so the list empties and both buttons turn off.
  types->setCurrentIndex(12);  // operation: none
  emit types->activated(12);
  EXPECT_EQ(list->count(), 0);
  EXPECT_FALSE(go->isEnabled());
  EXPECT_FALSE(next->isEnabled());
  types->setCurrentIndex(11);  // jump: one
  emit types->activated(11);
  EXPECT_TRUE(go->isEnabled());
  EXPECT_FALSE(next->isEnabled());
  list->setCurrentRow(0);
  QTest::mouseClick(go, Qt::LeftButton);
  EXPECT_EQ(w->Editor().Bookmark(), 2);
}

}  // namespace
}  // namespace kelvrin::ui
