/*
 * Drives the simulator's toolkit windows with real key and mouse events and checks them against
 * the state and data behind them. frmDInput is built on an InputBoxState, and the tests compare
 * the line edit's text and cursor with the state's Text and CaretCounter. The input box and the
 * step window run modal. Those tests therefore queue their clicks with QTimer::singleShot before
 * the blocking call, and the queued lambda finds the window as the active modal widget. frmWatch
 * shows a WatchModel built from the harness program's tables and registers, while RecordingWindows
 * stands in so that a Watch click is only counted.
 */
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
  // Only ShowWatchWindow records anything. ShowStepWindow answers End at once, so a step request
  // never waits.
  StepChoice ShowStepWindow(RunContext&) override { return StepChoice::End; }
  void UnloadStepWindow() override {}
  void ShowWatchWindow(Context&, const WatchModel&) override { ++watches; }
  int watches = 0;
};

// Types one character that QTest cannot map to a key.
void TypeChar(QWidget* widget, QChar c) {
  // A key code of 0 with the character as the event text makes the line edit take it as typed
  // text, as ä is typed below.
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
    // An empty caption falls back to the last part of the harness window's caption, here
    // "stock.app".
    EXPECT_EQ(window.windowTitle(), *caption ? QString::fromLatin1(caption) : QStringLiteral("stock.app"));
  }
}

class InputBoxWindow : public ::testing::Test {
 protected:
  // Pointing ctx.sim at the recorder makes a Watch click count in sim.watches instead of opening a
  // window.
  void SetUp() override { h.ctx.sim = &sim; }
  // A shown input box on a new state.
  frmDInput& Open(int16_t kind, int16_t size, bool exception = false, uint8_t key = 0) {
    // Each call makes a fresh state and window, so a test can open a second box after the first
    // has closed.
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
  // Kind 3's filter drops the letter and the minus, and the line edit shows only what the state
  // kept: "1a2-3" becomes "123".
  QTest::keyClicks(w.txt(), "1a2-3");
  EXPECT_EQ(w.txt()->text(), "123");
  EXPECT_EQ(box->Text(), "123");
  EXPECT_FALSE(box->Closed());
  QTest::keyClick(w.txt(), Qt::Key_Backspace);
  EXPECT_EQ(w.txt()->text(), "12");
  // Return answers with the current text, hides the window and leaves bEnd false.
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
  // Size 3 is full after "ab" and ä, so z is refused. The state holds ä upper-cased as the Latin-1
  // byte 0xC4, while the line edit shows Ä.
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
  // With key 5, only Down closes the box, and its code string then shows in the line edit too.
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
  // Left still moves the caret when exceptions are off, so X lands between A and B.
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
  // Esc on the second box acts as the End button.
  QTest::keyClick(again.txt(), Qt::Key_Escape);
  EXPECT_TRUE(box->bEnd());
}

TEST_F(InputBoxWindow, OkButtonAnswersAndWatchComesBackSelected) {
  frmDInput& w = Open(0, 0);
  EXPECT_EQ(w.cmdEnd()->text(), UiText(Text::EndRun));
  EXPECT_EQ(w.cmdOk()->text(), UiText(Text::ButtonOk));
  EXPECT_EQ(w.cmdWatch()->text(), UiText(Text::Watch));
  QTest::keyClicks(w.txt(), "ABC");
  // Watch asks for the watch window once and keeps the box open. It comes back with the whole text
  // selected and the caret counter at 0.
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

// One key as the toolkit delivers it: Delete brings DEL (127) as its text,
// Ctrl with a letter its control character, Shift or Insert no text.
struct Stroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  const char* name;
};
const Stroke kDelete{Qt::Key_Delete, Qt::NoModifier, "\x7f", "Delete"};
const Stroke kKeypadDelete{Qt::Key_Delete, Qt::KeypadModifier, "\x7f", "keypad Delete"};

// Sends both the press and the release carrying the stroke's text, so the line edit sees a key
// such as Delete with DEL as its text.
void Press(QWidget* widget, const Stroke& s) {
  const QString text = QString::fromLatin1(s.text);
  QKeyEvent press(QEvent::KeyPress, s.key, s.modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, s.key, s.modifiers, text);
  QApplication::sendEvent(widget, &release);
}

TEST_F(InputBoxWindow, DeleteRemovesTheCharacterAfterTheCaretAndTheCounterStays) {
  struct Case {
    int16_t kind;
    const char* typed;
    std::vector<Qt::Key> moves;  // before the key; Watch selects the whole text
    bool watch;
    Stroke key;
    const char* shown;
    int caret;
    const char* then;  // typed after the key, then Enter
    const char* answered;
  };
  const Case cases[] = {
      // Text.
      {0, "abcd", {Qt::Key_Home}, false, kDelete, "bcd", 0, "x", "xbcd"},
      {0, "abcd", {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right}, false, kDelete, "abd", 2, "x", "abxd"},
      {0, "abcd", {}, false, kDelete, "abcd", 4, "", "abcd"},
      {0, "abcd", {}, true, kDelete, "", 0, "y", "y"},
      {0, "abcd", {Qt::Key_Home}, false, kKeypadDelete, "bcd", 0, "", "bcd"},
      // Barcode.
      {1, "ab12", {Qt::Key_Home}, false, kDelete, "B12", 0, "c", "CB12"},
      {1, "ab12", {Qt::Key_End, Qt::Key_Left}, false, kDelete, "AB1", 3, "", "AB1"},
      {1, "ab12", {}, true, kDelete, "", 0, "", ""},
      {1, "ab12", {Qt::Key_Home, Qt::Key_Right}, false, kKeypadDelete, "A12", 1, "", "A12"},
      // Number: the counter stays at 0, so a leading minus is taken again.
      {4, "-1,5", {Qt::Key_Home}, false, kDelete, "1,5", 0, "-", "-1,5"},
      {4, "12,5", {Qt::Key_Home, Qt::Key_Right}, false, kDelete, "1,5", 1, "", "1,5"},
      {4, "12,5", {}, false, kDelete, "12,5", 4, "", "12,5"},
      // A number box's selection goes as the key goes down, before Delete
      // acts: the character after the caret goes.
      {4, "125", {}, true, kDelete, "25", 0, "-", "-25"},
      {4, "125", {Qt::Key_Home}, false, kKeypadDelete, "25", 0, "", "25"},
  };
  // In the second case, Home and two Rights put the caret after "ab". Delete then removes c,
  // leaving "abd" with cursor and counter at 2, and x typed there answers "abxd".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + ", " + c.typed + ", " + c.key.name + " after " +
                 std::to_string(c.moves.size()) + " moves" + (c.watch ? ", selected" : ""));
    // Size 20 leaves room for every case, so only the keys and the filter shape the text.
    frmDInput& w = Open(c.kind, 20);
    QTest::keyClicks(w.txt(), c.typed);
    for (Qt::Key k : c.moves) QTest::keyClick(w.txt(), k);
    // After Watch, the text and barcode boxes lose the whole selection to Delete. A number box
    // drops the selection first, so from "125" only the 1 goes.
    if (c.watch) QTest::mouseClick(w.cmdWatch(), Qt::LeftButton);
    Press(w.txt(), c.key);
    EXPECT_EQ(w.txt()->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(box->Text(), c.shown);
    EXPECT_EQ(w.txt()->cursorPosition(), c.caret);
    EXPECT_FALSE(w.txt()->hasSelectedText());
    // The state's counter must follow the line edit's cursor, because the number filter takes a
    // minus only at counter 0.
    EXPECT_EQ(box->CaretCounter(), c.caret);
    QTest::keyClicks(w.txt(), c.then);
    QTest::keyClick(w.txt(), Qt::Key_Return);
    EXPECT_TRUE(box->Closed());
    EXPECT_EQ(box->Text(), c.answered);
  }
}

TEST_F(InputBoxWindow, EveryKeyDownCutsALongTextAndNoneTypesAControlCharacter) {
  // Each stroke is one key going down with either no text or a control character as its text.
  const Stroke strokes[] = {
      kDelete,
      kKeypadDelete,
      {Qt::Key_Insert, Qt::NoModifier, "", "Insert"},
      {Qt::Key_Shift, Qt::ShiftModifier, "", "Shift"},
      {Qt::Key_PageUp, Qt::NoModifier, "", "Page Up"},
      {Qt::Key_F5, Qt::NoModifier, "", "F5"},
      {Qt::Key_V, Qt::ControlModifier, "\x16", "Ctrl+V"},
      {Qt::Key_B, Qt::ControlModifier, "\x02", "Ctrl+B"},
      {Qt::Key_unknown, Qt::NoModifier, "\x7f", "DEL without a key"},
  };
  struct Kind {
    int16_t kind, size;
    const char* unit;  // typed four times: 40 characters
    const char* kept;  // the first 32 as the box shows them
  };
  const Kind kinds[] = {
      {0, 0, "abcdefghij", "abcdefghijabcdefghijabcdefghijab"},
      {1, 40, "abcdefghij", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB"},
      {4, 0, "1234567890", "12345678901234567890123456789012"},
  };
  for (const Kind& k : kinds) {
    for (const Stroke& s : strokes) {
      SCOPED_TRACE(std::string("kind ") + std::to_string(k.kind) + ", " + s.name);
      frmDInput& w = Open(k.kind, k.size);
      // Four units of ten make 40 typed keys. Every key cuts to 32 before it types, so the field
      // holds 33 before the stroke.
      for (int i = 0; i < 4; ++i) QTest::keyClicks(w.txt(), k.unit);
      ASSERT_EQ(w.txt()->text().size(), 33) << "every typed key cuts before it types";
      // Whatever the stroke, its key going down cuts the text to the first 32 and puts the cursor
      // at the end.
      Press(w.txt(), s);
      EXPECT_EQ(w.txt()->text(), QString::fromLatin1(k.kept));
      EXPECT_EQ(w.txt()->cursorPosition(), 32);
      EXPECT_FALSE(w.txt()->hasSelectedText());
      Press(w.txt(), s);  // types nothing: the text stays at 32
      EXPECT_EQ(box->Text(), k.kept);
      QTest::mouseClick(w.cmdOk(), Qt::LeftButton);
      EXPECT_TRUE(box->Closed());
      EXPECT_EQ(box->Text(), k.kept);
    }
  }
}

TEST(QtSimulatorWindowsTest, KeyboardInputThroughTheTerminalModel) {
  testing::Harness h;
  QtSimulatorWindows windows;
  h.ctx.sim = &windows;
  // Queued before DInput blocks, the timer fires inside its modal loop, where the box is the
  // active modal widget. Kind 4 takes "-4,5" whole.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<frmDInput*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box->txt(), "-4,5");
    QTest::keyClick(box->txt(), Qt::Key_Return);
  });
  bool bEnd = true;
  // QtSimulatorWindows runs the box for DInput, so the answer comes back through the real window
  // rather than a script.
  const std::string typed = DInput(h.ctx, 4, 0, "", false, 0, bEnd);
  EXPECT_EQ(typed, "-4,5");
  EXPECT_FALSE(bEnd);
}

// Presses a button of the step window once it is shown.
void PressStepButton(QPushButton* (frmDebug::*button)() const) {
  // The zero-delay timer clicks once the modal window's loop runs. button is a pointer to one of
  // frmDebug's button getters, called on the window found.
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
    // Each choice hides the window without destroying it, so every round reuses the same frmDebug
    // until UnloadStepWindow clears it.
    EXPECT_EQ(windows.ShowStepWindow(h.ctx), choice);
    ASSERT_NE(windows.StepWindow(), nullptr);
    EXPECT_FALSE(windows.StepWindow()->isVisible()) << "hidden between steps";
  }
  frmDebug* window = windows.StepWindow();
  EXPECT_EQ(window->windowTitle(), "Debug");
  EXPECT_EQ(window->cmdOk()->text(), UiText(Text::Step));
  EXPECT_EQ(window->cmdCont()->text(), UiText(Text::Continue));
  // Continue, not Step, is the default button.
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
    // The step window stays shown while the watch is asked for, and Choose keeps waiting until
    // Esc.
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
    // The move happens during the first step, and the second step checks the position. This shows
    // that a window that is only hidden between calls keeps its place.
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
    // Index 1 is what the tables list shows as the record pointer of ITEMS.
    t1.Index = 1;
    // With alignment '0', CODE shows "12" padded to its 5 as "   12". With '1', DESC shows "BOLT"
    // as stored, as the record rows below expect.
    t1.Fields.push_back(MakeField("CODE", 5, '0'));
    t1.Fields.push_back(MakeField("DESC", 8, '1'));
    Table t2;
    t2.Name = "PLACES";
    t2.MaxRecords = 2;
    t2.Fields.push_back(MakeField("SHELF", 4, '1'));
    p.Tables = {t1, t2};
    // TOTAL gets no value, so the registers list shows an empty value for it.
    p.Registers.resize(2);
    p.Registers[0].Name = "STATUS";
    p.Registers[0].Value = "00";
    p.Registers[1].Name = "TOTAL";
    ResetTableCells(h.ctx, 1);
    ResetTableCells(h.ctx, 2);
    // Arguments run value, table, field, record, and records count from 0, so "A1" lands in the
    // second record of PLACES.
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
  // Reads one row through the model's display data, with column 0 holding the record number.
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
  // There is one row per MaxRecords, filled or not. Row 2 has a blank CODE of five spaces and an
  // empty DESC.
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
  // A click at the centre of the PLACES item switches the field view to that table's one field and
  // two records.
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
  // With no tables, the field view keeps only the number column and has no rows.
  EXPECT_EQ(Headers(w.lstFields()), QStringList{UiText(Text::NumberColumn)});
}

}  // namespace
}  // namespace kelvrin::ui
