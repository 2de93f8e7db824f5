#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "model/texts.h"
#include "simulator/input_box.h"
#include "simulator/qt/frm_watch.h"
#include "simulator/qt/input_box_window.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "simulator/qt/step_window.h"
#include "simulator/simulator_windows.h"
#include "simulator/table_store.h"
#include "support/fakes.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {
namespace {

// Counts the watch windows asked for instead of showing them.
class RecordingWindows : public SimulatorWindows {
 public:
  void RunInputBox(RunContext&, InputBoxState&) override {}
  StepChoice ShowStepWindow(RunContext&) override { return StepChoice::End; }
  void UnloadStepWindow() override {}
  void ShowWatchWindow(Context&, const WatchModel&) override { ++watches; }
  int watches = 0;
};

// Types one character that QTest cannot map to a key.
void TypeChar(QWidget* widget, QChar c) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
  QApplication::sendEvent(widget, &press);
}

TEST(InputBoxTitle, ABoxWithoutCaptionIsTitledWithTheProgramsName) {
  testing::Harness h;
  h.window.caption = "/home/user/programs/stock.app";
  for (const char* caption : {"QUANTITY", ""}) {
    InputBoxState box(0, 1, caption, false, 0);
    box.Activate();
    frmDInput window(h.ctx, box);
    EXPECT_EQ(window.windowTitle(), *caption ? QString::fromLatin1(caption) : QStringLiteral("stock.app"));
  }
}

class InputBoxWindow : public ::testing::Test {
 protected:
  void SetUp() override { h.ctx.sim = &sim; }
  // A shown input box on a new state.
  frmDInput& Open(int16_t kind, int16_t size, bool exception = false, uint8_t key = 0) {
    box = std::make_unique<InputBoxState>(kind, size, "QUANTITY", exception, key);
    box->Activate();
    window = std::make_unique<frmDInput>(h.ctx, *box);
    window->show();
    return *window;
  }
  testing::Harness h;
  RecordingWindows sim;
  std::unique_ptr<InputBoxState> box;
  std::unique_ptr<frmDInput> window;
};

TEST_F(InputBoxWindow, TypedKeysGoThroughTheFilterAndEnterAnswers) {
  frmDInput& w = Open(3, 0);
  EXPECT_EQ(w.windowTitle(), "QUANTITY");
  QTest::keyClicks(w.txt(), "1a2-3");
  EXPECT_EQ(w.txt()->text(), "123");
  EXPECT_EQ(box->Text(), "123");
  EXPECT_FALSE(box->Closed());
  QTest::keyClick(w.txt(), Qt::Key_Backspace);
  EXPECT_EQ(w.txt()->text(), "12");
  QTest::keyClick(w.txt(), Qt::Key_Return);
  EXPECT_TRUE(box->Closed());
  EXPECT_FALSE(box->bEnd());
  EXPECT_EQ(box->Text(), "12");
  EXPECT_FALSE(w.isVisible());
}

TEST_F(InputBoxWindow, UpperCaseKindAndLengthLimit) {
  frmDInput& w = Open(1, 3);
  QTest::keyClicks(w.txt(), "ab");
  TypeChar(w.txt(), QChar(0xE4));  // ä
  QTest::keyClicks(w.txt(), "z");  // no room left for a fourth
  EXPECT_EQ(box->Text(), "AB\xC4");
  EXPECT_EQ(w.txt()->text(), QString::fromUtf8("ABÄ"));
  EXPECT_EQ(w.txt()->maxLength(), 32767) << "the state machine limits typing, not the line edit";
}

TEST_F(InputBoxWindow, OnlyTheAllowedExceptionKeyEndsTheInput) {
  frmDInput& w = Open(0, 0, true, 5);
  QTest::keyClicks(w.txt(), "AB");
  QTest::keyClick(w.txt(), Qt::Key_F1);
  QTest::keyClick(w.txt(), Qt::Key_Up);
  EXPECT_FALSE(box->Closed());
  EXPECT_EQ(box->Text(), "AB");
  QTest::keyClick(w.txt(), Qt::Key_Down);
  EXPECT_TRUE(box->Closed());
  EXPECT_EQ(box->Text(), "$.6");
  EXPECT_EQ(w.txt()->text(), "$.6");
}

TEST_F(InputBoxWindow, ExceptionKeysDoNothingWhenExceptionsAreOff) {
  frmDInput& w = Open(0, 0, false, 0);
  QTest::keyClicks(w.txt(), "AB");
  for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Up, Qt::Key_Down})
    QTest::keyClick(w.txt(), k);
  EXPECT_FALSE(box->Closed());
  QTest::keyClick(w.txt(), Qt::Key_Left);
  QTest::keyClicks(w.txt(), "X");
  EXPECT_EQ(w.txt()->text(), "AXB");
}

TEST_F(InputBoxWindow, EndButtonAndEscEndTheRun) {
  frmDInput& w = Open(0, 0);
  QTest::keyClicks(w.txt(), "12");
  QTest::mouseClick(w.cmdEnd(), Qt::LeftButton);
  EXPECT_TRUE(box->Closed());
  EXPECT_TRUE(box->bEnd());
  EXPECT_FALSE(w.isVisible());

  frmDInput& again = Open(0, 0);
  QTest::keyClick(again.txt(), Qt::Key_Escape);
  EXPECT_TRUE(box->bEnd());
}

TEST_F(InputBoxWindow, OkButtonAnswersAndWatchComesBackSelected) {
  frmDInput& w = Open(0, 0);
  EXPECT_EQ(w.cmdEnd()->text(), UiText(Text::EndRun));
  EXPECT_EQ(w.cmdOk()->text(), UiText(Text::ButtonOk));
  EXPECT_EQ(w.cmdWatch()->text(), UiText(Text::Watch));
  QTest::keyClicks(w.txt(), "ABC");
  QTest::mouseClick(w.cmdWatch(), Qt::LeftButton);
  EXPECT_EQ(sim.watches, 1);
  EXPECT_FALSE(box->Closed());
  EXPECT_EQ(w.txt()->selectedText(), "ABC");
  EXPECT_EQ(box->CaretCounter(), 0);
  QTest::mouseClick(w.cmdOk(), Qt::LeftButton);
  EXPECT_TRUE(box->Closed());
  EXPECT_FALSE(box->bEnd());
  EXPECT_EQ(box->Text(), "ABC");
}

TEST(QtSimulatorWindowsTest, KeyboardInputThroughTheTerminalModel) {
  testing::Harness h;
  QtSimulatorWindows windows;
  h.ctx.sim = &windows;
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<frmDInput*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box->txt(), "-4,5");
    QTest::keyClick(box->txt(), Qt::Key_Return);
  });
  bool bEnd = true;
  const std::string typed = DInput(h.ctx, 4, 0, "", false, 0, bEnd);
  EXPECT_EQ(typed, "-4,5");
  EXPECT_FALSE(bEnd);
}

// Presses a button of the step window once it is shown.
void PressStepButton(QPushButton* (frmDebug::*button)() const) {
  QTimer::singleShot(0, [button] {
    auto* window = qobject_cast<frmDebug*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    QTest::mouseClick((window->*button)(), Qt::LeftButton);
  });
}

TEST(StepWindow, ButtonsReturnTheirChoices) {
  testing::Harness h;
  QtSimulatorWindows windows;
  const std::pair<QPushButton* (frmDebug::*)() const, StepChoice> cases[] = {
      {&frmDebug::cmdOk, StepChoice::Step},
      {&frmDebug::cmdCont, StepChoice::Continue},
      {&frmDebug::cmdEnd, StepChoice::End},
  };
  for (const auto& [button, choice] : cases) {
    PressStepButton(button);
    EXPECT_EQ(windows.ShowStepWindow(h.ctx), choice);
    ASSERT_NE(windows.StepWindow(), nullptr);
    EXPECT_FALSE(windows.StepWindow()->isVisible()) << "hidden between steps";
  }
  frmDebug* window = windows.StepWindow();
  EXPECT_EQ(window->windowTitle(), "Debug");
  EXPECT_EQ(window->cmdOk()->text(), UiText(Text::Step));
  EXPECT_EQ(window->cmdCont()->text(), UiText(Text::Continue));
  EXPECT_TRUE(window->cmdCont()->isDefault());
  windows.UnloadStepWindow();
  EXPECT_EQ(windows.StepWindow(), nullptr);
}

TEST(StepWindow, WatchOpensTheWatchWindowAndTheStepWindowWaits) {
  testing::Harness h;
  RecordingWindows sim;
  h.ctx.sim = &sim;
  frmDebug window;
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(window.cmdWatch(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);  // Esc is End
  });
  EXPECT_EQ(window.Choose(h.ctx), StepChoice::End);
  EXPECT_EQ(sim.watches, 1);
}

TEST(StepWindow, KeepsItsPlaceBetweenSteps) {
  testing::Harness h;
  QtSimulatorWindows windows;
  const QPoint place(40, 30);
  QTimer::singleShot(0, [&] {
    windows.StepWindow()->move(place);  // the user drags it away
    QTest::mouseClick(windows.StepWindow()->cmdOk(), Qt::LeftButton);
  });
  windows.ShowStepWindow(h.ctx);
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(windows.StepWindow()->pos(), place);
    QTest::mouseClick(windows.StepWindow()->cmdOk(), Qt::LeftButton);
  });
  windows.ShowStepWindow(h.ctx);
}

class WatchWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Program& p = h.program();
    Table t1;
    t1.Name = "ITEMS";
    t1.MaxRecords = 3;
    t1.Index = 1;
    t1.Fields.push_back(MakeField("CODE", 5, '0'));
    t1.Fields.push_back(MakeField("DESC", 8, '1'));
    Table t2;
    t2.Name = "PLACES";
    t2.MaxRecords = 2;
    t2.Fields.push_back(MakeField("SHELF", 4, '1'));
    p.Tables = {t1, t2};
    p.Registers.resize(2);
    p.Registers[0].Name = "STATUS";
    p.Registers[0].Value = "00";
    p.Registers[1].Name = "TOTAL";
    ResetTableCells(h.ctx, 1);
    ResetTableCells(h.ctx, 2);
    SetTableCell(h.ctx, "12", 1, 1, 0);
    SetTableCell(h.ctx, "BOLT", 1, 2, 0);
    SetTableCell(h.ctx, "A1", 2, 1, 1);
  }
  static Field MakeField(const char* name, int16_t size, char alignment) {
    Field f;
    f.Name = name;
    f.Size = size;
    f.Alignment = static_cast<uint8_t>(alignment);
    return f;
  }
  static QStringList Headers(QTreeView* view) {
    QStringList out;
    for (int c = 0; c < view->model()->columnCount(); ++c)
      out << view->model()->headerData(c, Qt::Horizontal).toString();
    return out;
  }
  static QStringList Row(QAbstractItemModel* model, int row) {
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c) out << model->index(row, c).data().toString();
    return out;
  }
  testing::Harness h;
};

TEST_F(WatchWindow, TablesWithPointersAndTheFirstTablesRecords) {
  WatchModel model(h.ctx);
  frmWatch w(model);
  EXPECT_EQ(w.windowTitle(), UiText(Text::WatchTitle));
  EXPECT_EQ(w.TabG()->tabText(0), UiText(Text::Tables));
  EXPECT_EQ(w.TabG()->tabText(1), UiText(Text::Registers));
  QTreeWidget* tables = w.lstTables();
  EXPECT_EQ(tables->headerItem()->text(0), UiText(Text::NameColumn));
  EXPECT_EQ(tables->headerItem()->text(1), UiText(Text::RecordPointerColumn));
  ASSERT_EQ(tables->topLevelItemCount(), 2);
  EXPECT_EQ(tables->topLevelItem(0)->text(0), "ITEMS");
  EXPECT_EQ(tables->topLevelItem(0)->text(1), "1");
  EXPECT_EQ(tables->topLevelItem(1)->text(0), "PLACES");

  QAbstractItemModel* records = w.lstFields()->model();
  EXPECT_EQ(Headers(w.lstFields()), (QStringList{UiText(Text::NumberColumn), "CODE", "DESC"}));
  ASSERT_EQ(records->rowCount(), 3);
  EXPECT_EQ(Row(records, 0), (QStringList{"0", "   12", "BOLT"}));
  EXPECT_EQ(Row(records, 2), (QStringList{"2", "     ", ""}));
}

TEST_F(WatchWindow, ChoosingATableReplacesTheRecords) {
  WatchModel model(h.ctx);
  frmWatch w(model);
  w.show();
  QTreeWidget* tables = w.lstTables();
  const QRect second = tables->visualItemRect(tables->topLevelItem(1));
  QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, second.center());
  QAbstractItemModel* records = w.lstFields()->model();
  EXPECT_EQ(Headers(w.lstFields()), (QStringList{UiText(Text::NumberColumn), "SHELF"}));
  ASSERT_EQ(records->rowCount(), 2);
  EXPECT_EQ(Row(records, 1), (QStringList{"1", "A1"}));
}

TEST_F(WatchWindow, RegistersWithTheirValues) {
  WatchModel model(h.ctx);
  frmWatch w(model);
  QTreeWidget* regs = w.lstRegisters();
  EXPECT_EQ(regs->headerItem()->text(0), UiText(Text::NameColumn));
  EXPECT_EQ(regs->headerItem()->text(1), UiText(Text::ValueColumn));
  ASSERT_EQ(regs->topLevelItemCount(), 2);
  EXPECT_EQ(regs->topLevelItem(0)->text(0), "STATUS");
  EXPECT_EQ(regs->topLevelItem(0)->text(1), "00");
  EXPECT_EQ(regs->topLevelItem(1)->text(1), "");
  w.show();
  QTest::mouseClick(w.cmdOk(), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(WatchWindow, ProgramWithoutTablesShowsEmptyLists) {
  h.program().Tables.clear();
  WatchModel model(h.ctx);
  frmWatch w(model);
  EXPECT_EQ(w.lstTables()->topLevelItemCount(), 0);
  EXPECT_EQ(w.lstFields()->model()->rowCount(), 0);
  EXPECT_EQ(Headers(w.lstFields()), QStringList{UiText(Text::NumberColumn)});
}

}  // namespace
}  // namespace kelvrin::ui
