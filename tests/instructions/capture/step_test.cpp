/*
 * Runs capture instructions (text, number, barcode, date and time) through whole simulated runs
 * and checks where each value ends up: table cells, registers, the display, the status register
 * and the message list. Each test adds lines with h.Add in program order. It fills h.sim.inputs
 * with one string of keys per input request, then reads the results back through the fixture's
 * helpers. Keys in angle brackets such as <F1>, <Down> and <EndButton> are entries in that
 * simulated input. A failed store shows up as status 31 and an exception key as status 1.
 */
#include <gtest/gtest.h>

#include "capture_fixture.h"
#include "compiler/compiler.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/capture/function_time.h"
#include "model/texts.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"

namespace kelvrin {
namespace {

using capture_test::CaptureHarness;

// Cell and Row count tables, fields and display rows from 1, while h.program().Registers is
// indexed from 0, so register N is Registers[N - 1].
class CaptureStep : public ::testing::Test {
 protected:
  // Runs the program continuously with one entry of keys per input request.
  void Run(std::vector<std::string> inputs) {
    h.sim.inputs = std::move(inputs);
    // An ASSERT inside a void helper returns only from Run, so a failed OnRun still lets the
    // calling test go on to its expectations.
    ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  }
  std::string Cell(int16_t table, int16_t field, int32_t record = 0) {
    return GetTableCell(h.ctx, table, field, record);
  }
  std::string Row(int row) {
    // The display is read as 4 rows of 16 characters; at() throws for a row outside 1..4.
    return DisplayRows(h.display.text, 4, 16).at(row - 1);
  }
  // Register 0 holds the status the steps set: "00" after a clean run, 1 after an exception key,
  // 31 after a refused value.
  Value Status() { return h.program().Registers[0].Value; }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : h.ui.messages) out.push_back(m.text);
    return out;
  }

  CaptureHarness h;
};

TEST_F(CaptureStep, TextInputShowsPromptTakesTheValueAndStoresIt) {
  auto& t = h.Add<FunctionText>("Name");
  t.Col = 3; t.Row = 2; t.label = "Name:"; t.Size = 10;
  auto& n = h.Add<FunctionNumber>("Qty");
  n.label = "Q"; n.Table = 2;
  // The text line keeps the default table 1, field 1, while the number line writes to table 2.
  Run({"abc", "-12,5x"});
  EXPECT_EQ(h.sim.captions, (std::vector<std::string>{"Name:", "Q"}));
  EXPECT_EQ(Cell(1, 1), "abc");
  EXPECT_EQ(Cell(2, 1), "-12,5");  // the key filter of numbers drops the x
  // Col 3 puts two blanks before the label, and the typed value follows it on row 2.
  EXPECT_EQ(Row(2), "  Name:abc      ");
  EXPECT_EQ(Row(1), "Q-12,5          ");
  EXPECT_EQ(Status(), Value("00"));
  EXPECT_FALSE(h.run().Run);
  EXPECT_TRUE(h.window.enabled);
}

TEST_F(CaptureStep, BarcodeInputTakesCapitalsAndARegisterKeepsTheValueAsTyped) {
  auto& b = h.Add<FunctionBarcode>("Scan");
  // Flag 2 sends the value to a register; Register 4 is Registers[3], and the typed "abc" arrives
  // there as "ABC".
  b.Flag = 2; b.Register = 4;
  Run({"abc"});
  EXPECT_EQ(h.program().Registers[3].Value, Value("ABC"));
}

TEST_F(CaptureStep, TheLinesExceptionKeyJumpsAndSetsTheStatus) {
  auto& t = h.Add<FunctionText>("Ask");
  t.Exception = true; t.ExceptionKey = 5; t.JumpTo = "last";
  auto& skipped = h.Add<FunctionText>("Skipped");
  skipped.Field = 2;
  auto& last = h.Add<FunctionDate>("Last");
  last.Flag = 2; last.Register = 2;
  // The exception key makes the step jump to "last": the line between is never asked, and nothing
  // is stored for the asking line.
  Run({"xy<F1><Down>"});
  EXPECT_EQ(h.sim.captions.size(), 1u);  // the skipped line asked nothing
  EXPECT_EQ(Status(), Value(1));
  EXPECT_EQ(Cell(1, 1), "");
  // The date line still runs after the jump and writes the harness clock's date into register 2.
  EXPECT_EQ(h.program().Registers[1].Value, Value("14-12-26"));
}

TEST_F(CaptureStep, AnExceptionValueTypedAsDataActsAsAKey) {
  auto& t = h.Add<FunctionText>("Ask");
  t.JumpTo = "Nowhere";  // no line: the run stops
  h.Add<FunctionText>("Never");
  Run({"$.3"});
  EXPECT_EQ(h.sim.captions.size(), 1u);
  EXPECT_EQ(Status(), Value(1));
  // With JumpTo naming no line, the jump ends the run and leaves step at 0.
  EXPECT_EQ(h.run().step, 0);
  EXPECT_FALSE(h.run().Run);
}

TEST_F(CaptureStep, TheEndButtonEndsTheRunWithoutStoring) {
  h.Add<FunctionText>("Ask");
  h.Add<FunctionText>("Never");
  Run({"abc<EndButton>"});
  EXPECT_EQ(h.sim.captions.size(), 1u);
  EXPECT_EQ(Cell(1, 1), "");
  EXPECT_FALSE(h.run().Run);
  EXPECT_EQ(h.run().step, 3);
  EXPECT_TRUE(h.window.enabled);
}

TEST_F(CaptureStep, AnEan128ValueIsSplitOverTheReservedTable) {
  // The reserved table is appended as table 3, with two fields.
  h.AddEan128Table(2);  // table 3
  auto& t = h.Add<FunctionText>("Scan");
  t.label = "C";
  h.Add<FunctionText>("Again");
  h.Add<FunctionText>("Plain");
  // "|A|B|C" and "|A" each bring up the Ean128 message and are split into table 3; "XY" goes to
  // the second line's own destination.
  Run({"|A|B|C", "|A", "XY"});
  // |A|B|C: message, pieces into the table, the destination untouched.
  EXPECT_EQ(Messages(), (std::vector<std::string>{LoadStringResource(Text::Ean128Value),
                                                  LoadStringResource(Text::Ean128Value)}));
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Information);
  // The scanned text, bars included, stays visible after the label C.
  EXPECT_EQ(h.sim.displays[1].substr(0, 7), "C|A|B|C");
  // XY cleared both fields and went to the destination; "|" now passes.
  EXPECT_EQ(Cell(3, 1), "");
  EXPECT_EQ(Cell(3, 2), "");
  EXPECT_EQ(Cell(1, 1), "XY");
  EXPECT_TRUE(h.run().bEan128Table);
  // Once the reserved table exists, a "|" no longer fails table 1's field check.
  EXPECT_TRUE(h.program().Tables[0].Fields[0].OnCheck("|", h.run().bEan128Table));
}

TEST_F(CaptureStep, Ean128SplitCases) {
  h.AddEan128Table(2);
  h.Add<FunctionText>("Scan");
  h.sim.inputs = {"|A|B|C"};
  ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  // The table has two fields, so A and B are stored and nothing reaches the destination cell.
  EXPECT_EQ(Cell(3, 1), "A");
  EXPECT_EQ(Cell(3, 2), "B");
  EXPECT_EQ(Cell(1, 1), "");

  h.sim.inputs = {"|A"};
  ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  // A shorter scan clears the field its pieces do not reach, so B from the previous run is gone.
  EXPECT_EQ(Cell(3, 1), "A");
  EXPECT_EQ(Cell(3, 2), "");

  // A piece its field refuses sets the status and leaves the field cleared.
  h.program().Tables[2].Fields[1].Size = 1;
  h.sim.inputs = {"|A|BB"};
  ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(Cell(3, 1), "A");
  EXPECT_EQ(Cell(3, 2), "");
  // Field 1 keeps A; only the refused piece's field stays empty.
  EXPECT_EQ(Status(), Value(31));
}

TEST_F(CaptureStep, ALeadingBarWithoutTheReservedTable) {
  h.Add<FunctionText>("T");
  auto& r = h.Add<FunctionText>("R");
  r.Flag = 2; r.Register = 3;
  // Without the reserved table, the message is still shown. The table line stores the text after
  // the bar, while the register keeps "|Y" whole.
  Run({"|X", "|Y"});
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Cell(1, 1), "X");
  EXPECT_EQ(h.program().Registers[2].Value, Value("|Y"));
  EXPECT_FALSE(h.run().bEan128Table);
}

TEST_F(CaptureStep, AValueTheFieldRefusesSetsStatus31AndStoresNothing) {
  auto& t = h.Add<FunctionText>("T");
  t.Field = 2;  // digits only
  h.Add<FunctionText>("Next");
  Run({"12a", "ok"});
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(Cell(1, 1), "ok");
  // Status stays 31 even though the next line stored "ok": a later success does not reset it.
  EXPECT_EQ(Status(), Value(31));
}

TEST_F(CaptureStep, DatabaseFullStopsTheRunButStillStoresTheValue) {
  auto& t = h.Add<FunctionText>("T");
  h.Add<FunctionText>("Never");
  h.program().Tables[0].Index = 0;
  // The hook runs during the input request. It sets status 30 and moves table 1 to record 4, so
  // the store after it lands in that record.
  h.sim.onInput = [&](Context&, InputBoxState&) {
    h.program().Registers[0].Value = Value(30);
    h.program().Tables[0].Index = 4;
  };
  Run({"last"});
  (void)t;
  EXPECT_EQ(Row(3), "DBASE FULL      ");
  EXPECT_EQ(h.ui.slept, 2000);
  EXPECT_EQ(Cell(1, 1, 4), "last");
  EXPECT_EQ(h.sim.captions.size(), 1u);
  EXPECT_FALSE(h.run().Run);
  EXPECT_TRUE(h.window.enabled);
}

TEST_F(CaptureStep, DateAndTimeStoreTheClockAsText) {
  auto& d = h.Add<FunctionDate>("D");
  d.Table = 2; d.Field = 2;
  auto& t = h.Add<FunctionTime>("T");
  t.Table = 2; t.Field = 3;
  auto& r = h.Add<FunctionTime>("R");
  r.Flag = 2; r.Register = 5;
  auto& refused = h.Add<FunctionDate>("Refused");
  refused.Field = 2;  // digits only
  // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give the stored "05-03-24"; 21, 15
  // and 7 give "21:15:07".
  h.ui.now.tm_year = 124; h.ui.now.tm_mon = 2; h.ui.now.tm_mday = 5;
  h.ui.now.tm_hour = 21; h.ui.now.tm_min = 15; h.ui.now.tm_sec = 7;
  // No inputs: date and time lines take the clock without asking.
  Run({});
  EXPECT_EQ(Cell(2, 2), "05-03-24");
  EXPECT_EQ(Cell(2, 3), "21:15:07");
  EXPECT_EQ(h.program().Registers[4].Value, Value("21:15:07"));
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(Status(), Value(31));
  // A refused clock value sets status 31 but causes no pause.
  EXPECT_EQ(h.ui.slept, 0);
}

// The syntax check refuses such lines before a run; a step that meets one
// all the same stores nothing and goes on.
TEST_F(CaptureStep, DestinationsThatDoNotExistStoreNothingAndTheStepGoesOn) {
  auto& t = h.Add<FunctionText>("T");
  t.Table = 9;
  auto& f = h.Add<FunctionTime>("F");
  f.Field = -3;
  auto& r = h.Add<FunctionDate>("R");
  r.Flag = 2; r.Register = 300;
  auto& none = h.Add<FunctionBarcode>("None");
  none.Flag = 3;
  Program& p = h.program();
  // OnRun is not used here, so the cells, the status and the Run flag are prepared by hand before
  // each OnStep.
  for (int16_t i = 1; i <= 2; ++i) ResetTableCells(h.ctx, i);
  p.Registers[0].Value = Value("00");
  h.run().Run = true;
  h.sim.inputs = {"abc", "def"};
  for (int32_t line = 1; line <= 4; ++line) {
    h.run().step = line;
    p.Line(line).Fnc->OnStep(h.ctx);
    // Each step advances by exactly one line, whatever its destination.
    EXPECT_EQ(h.run().step, line + 1);
  }
  EXPECT_EQ(Status(), Value("00"));
  EXPECT_EQ(Cell(1, 1), "");
  EXPECT_TRUE(h.ui.messages.empty());
}

}  // namespace
}  // namespace kelvrin
