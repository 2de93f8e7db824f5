// What the grid shows selected is what Copy, Cut and Delete take, while a
// program goes to a terminal too: on the real windows, with a terminal on a
// pseudo-terminal (living on the test's own clock), a user opens Find, picks
// the type Beep, goes to the line found, and presses Select All (F5) in the
// search window; the grid then shows that line alone selected, and once the
// transfer has ended, Copy copies that line and Delete removes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "link/qt/link_windows.h"
#include "link/qt/qt_serial_line.h"
#include "link/quadrel.h"
#include "model/instruction.h"
#include "qt/qt_text.h"
#include "support/clocked_terminal.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/editor/qt/frm_search_instruction.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The rows the grid paints selected, by line position.
std::set<int32_t> SelectedRows(const QTableView& grid) {
  std::set<int32_t> rows;
  for (const QModelIndex& index : grid.selectionModel()->selectedIndexes()) rows.insert(index.row() + 1);
  return rows;
}

struct Case {
  const char* name;
  bool duringSend;  // the user's steps while File > Send runs, or with no transfer
};

const Case kCases[] = {{"DuringSend", true}, {"WithoutTransfer", false}};

class GridSelection : public ::testing::TestWithParam<Case> {};

TEST_P(GridSelection, IsTheLineTheEditsTake) {
  const Case& c = GetParam();
  QTemporaryDir files;
  const QString path = CopyStocktake(files);
  for (const char* name : {"stocktake.app", "stocktake.RVT", "ARTICLES.dat"})
    QFile::setPermissions(files.filePath(QLatin1String(name)), QFile::ReadOwner | QFile::WriteOwner);
  ClockedTerminal terminal;
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start({path}, std::make_unique<link::Quadrel>(
                                              terminal.Line(std::make_unique<link::QtSerialLine>()),
                                              [&terminal](int16_t) { return terminal.Device(); },
                                              [] { return 0; }, link::LineSettings{}, terminal.Clock())));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  auto* form = qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget());
  ASSERT_NE(form, nullptr);
  kelvrin::Program& program = form->Editor().xProgram();
  QTableView& grid = *form->Grid();
  const int32_t lines = program.LineCount();
  const int32_t beep = program.IndexFromLabel("Unknown");
  ASSERT_EQ(program.Line(beep).Fnc->FncType, kBeep);
  ASSERT_EQ(form->Editor().Bookmark(), 1);

  // The user's steps, and what the grid shows selected after each.
  std::set<int32_t> selectAllInSearch, afterGoTo, selectAllInMain;
  bool transferring = false, done = false;
  int selects = 0;
  QObject::connect(h.main->Item(QStringLiteral("IDM_EDIT_SELECT")), &QAction::triggered, [&selects] { ++selects; });
  const auto steps = [&] {
    done = true;
    transferring = !grid.isEnabled();
    h.main->Item(QStringLiteral("IDM_EDIT_FIND"))->trigger();
    auto* search = dynamic_cast<ui::frmSearchInstruction*>(Shown("frmSearchInstruction"));
    ASSERT_NE(search, nullptr);
    QApplication::setActiveWindow(search);
    auto* types = search->findChild<QComboBox*>(QStringLiteral("cmbFunctions"));
    auto* found = search->findChild<QListWidget*>(QStringLiteral("lstFunction"));
    // Beep, the entry after the first (Remark), chosen by the keyboard.
    ASSERT_EQ(types->itemData(1).toInt(), kBeep);
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(found->count(), 1);
    ASSERT_EQ(found->item(0)->text(), QStringLiteral("Unknown"));
    QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(found->item(0)).center());
    QTest::keyClick(search, Qt::Key_F5);
    selectAllInSearch = SelectedRows(grid);
    QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("cmdGo")), Qt::LeftButton);
    afterGoTo = SelectedRows(grid);
    // Select All once more, in the main window this time.
    QApplication::setActiveWindow(h.main.get());
    QTest::keyClick(h.main.get(), Qt::Key_F5);
    selectAllInMain = SelectedRows(grid);
  };
  if (c.duringSend) {
    terminal.whileWaiting = [&] {
      if (!done && terminal.Received().size() >= 3) steps();
    };
    ScriptedUser user({ScriptedUser::On<link::SerialPortDialog>([](link::SerialPortDialog& d) {
      d.cmbCommPort->setCurrentIndex(0);
      d.cmdOk->click();
    })});
    h.main->Item(QStringLiteral("IDM_FILE_SEND"))->trigger();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_EQ(user.Done(), 1u);
    EXPECT_TRUE(grid.isEnabled());
  } else {
    steps();
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(transferring, c.duringSend);

  // The current line alone, the first before the search went to the Beep
  // line, whatever Select All did, and once the transfer has ended.
  EXPECT_EQ(selects, 2);
  EXPECT_EQ(selectAllInSearch, std::set<int32_t>{1});
  EXPECT_EQ(afterGoTo, std::set<int32_t>{beep});
  EXPECT_EQ(selectAllInMain, std::set<int32_t>{beep});
  EXPECT_EQ(form->Editor().Bookmark(), beep);
  const std::set<int32_t> shown = SelectedRows(grid);
  EXPECT_EQ(shown, std::set<int32_t>{beep});

  // Copy copies that line, and Delete (answered Yes: other lines jump to it)
  // removes that line and no other.
  QGuiApplication::clipboard()->clear();
  h.main->Item(QStringLiteral("IDM_EDIT_COPY"))->trigger();
  const std::string copied = ui::ToAnsi(QGuiApplication::clipboard()->text());
  EXPECT_EQ(copied.find("BEGIN Function"), copied.rfind("BEGIN Function")) << copied;
  EXPECT_NE(copied.find("Unknown"), std::string::npos) << copied;
  // The lines of the rows not shown selected, in order.
  std::vector<std::string> expected;
  for (int32_t i = 1; i <= lines; ++i)
    if (!shown.count(i)) expected.push_back(program.Line(i).label());
  h.answer = QMessageBox::Yes;
  h.main->Item(QStringLiteral("IDM_EDIT_DELETE"))->trigger();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  std::vector<std::string> after;
  for (int32_t i = 1; i <= program.LineCount(); ++i) after.push_back(program.Line(i).label());
  EXPECT_EQ(after, expected);
  program.bModified = false;
}

INSTANTIATE_TEST_SUITE_P(Steps, GridSelection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
