/*
 * Drives the run through the Harness fakes. The fake UI counts beeps and records messages and
 * status texts. The fake simulator records the lines started, counts step window showings, and
 * hands out scripted step choices and typed inputs. Each test builds a small program, runs OnRun
 * with RunCheck, then checks those records along with the run flag, the step counter, registers
 * and whether the main window is enabled again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "compiler/compiler.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_clear.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_operation.h"
#include "model/texts.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"
#include "support/fakes.h"

namespace kelvrin::testing {
namespace {

class RunTest : public ::testing::Test {
 protected:
  // Lines are labelled B1 to Bn, so each label's number equals its line number.
  void Beeps(int n) {
    for (int i = 1; i <= n; ++i)
      h.program().AppendLine(std::make_unique<BaseFunction>("B" + std::to_string(i), std::make_unique<FunctionBeep>()));
  }
  Harness h;
};

TEST_F(RunTest, ContinuousRunEndsPastTheLastLine) {
  Beeps(3);
  // The registers hold other values before the run; the run leaves the first at "00" and the
  // second empty.
  h.program().Registers = {Register{"S", Value(1)}, Register{"R", Value("x")}};
  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.ui.beeps, 3);
  EXPECT_EQ(h.sim.started, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(h.run().Run);
  EXPECT_TRUE(h.window.enabled);
  EXPECT_EQ(h.program().Registers[0].Value, Value("00"));
  EXPECT_EQ(h.program().Registers[1].Value, Value(""));
  EXPECT_EQ(h.display.text, ClearedScreen(4, 16));
  // The status texts of the set-up are gone before the first line runs.
  EXPECT_EQ(h.ui.status,
            (std::vector<std::string>{LoadStringResource(Text::CheckingProgram), LoadStringResource(Text::LoadingTableData), ""}));
}

TEST_F(RunTest, StepModeOneLineStepEndsTheRun) {
  Beeps(1);
  h.state.bStepMode = true;
  // One Step choice follows the only line; the run then passes the end, and the step window is
  // shown once and unloaded.
  h.sim.stepChoices = {StepChoice::Step};
  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.sim.stepWindowShown, 1);
  EXPECT_FALSE(h.sim.stepWindowLoaded);
  EXPECT_TRUE(h.window.enabled);
}

TEST_F(RunTest, StepModeContinueRunsTheRestWithoutStops) {
  Beeps(10);
  h.state.bStepMode = true;
  // Choices are used in order. Watch opens the watch window and brings the step window back for
  // the same line. Continue clears step mode, so the remaining seven lines run with no stop: ten
  // beeps.
  h.sim.stepChoices = {StepChoice::Step, StepChoice::Watch, StepChoice::Step, StepChoice::Continue};
  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.ui.beeps, 10);
  EXPECT_EQ(h.sim.stepWindowShown, 4);  // after lines 1, 2 (twice: watch) and 3
  EXPECT_EQ(h.sim.watchShown, 1);
  EXPECT_FALSE(h.state.bStepMode);
}

TEST_F(RunTest, StepModeEndStopsAtOnce) {
  Beeps(5);
  h.state.bStepMode = true;
  h.sim.stepChoices = {StepChoice::Step, StepChoice::End};
  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.ui.beeps, 2);
  EXPECT_EQ(h.run().step, 6);
  EXPECT_FALSE(h.sim.stepWindowLoaded);
  EXPECT_TRUE(h.window.enabled);
}

TEST_F(RunTest, JumpToNoLineStillEndsTheRun) {
  Beeps(1);
  auto menu = std::make_unique<FunctionMenu>();
  menu->JumpTo1 = "B1";
  menu->JumpTo2 = "B1";
  h.program().AppendLine(std::make_unique<BaseFunction>("M", std::move(menu)));
  // The target is renamed away after the check: the jump lands on no line.
  h.sim.onInput = [&](Context&, InputBoxState&) { h.program().Relabel(1, "Other"); };
  h.sim.inputs = {"1"};
  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.run().step, 0);
  EXPECT_FALSE(h.run().Run);
  EXPECT_TRUE(h.window.enabled);
}

// Every step skips a statement that fails and goes on: here the window
// events every step starts with fail each time.
TEST_F(RunTest, EveryStepSkipsAFailingStatement) {
  Program& p = h.program();
  p.Registers = {Register{"S", Value(1)}, Register{"R", Value("")}};
  p.AppendLine(std::make_unique<BaseFunction>("Remark", std::make_unique<FunctionRemark>()));
  p.AppendLine(std::make_unique<BaseFunction>("Clear", std::make_unique<FunctionClear>()));
  auto go = std::make_unique<FunctionGoTo>();
  go->JumpTo = "Op";
  p.AppendLine(std::make_unique<BaseFunction>("Go", std::move(go)));
  p.AppendLine(std::make_unique<BaseFunction>("Skipped", std::make_unique<FunctionBeep>()));
  auto op = std::make_unique<FunctionOperation>();
  op->Flag1 = kOperandRegister;
  op->Register1 = 2;
  op->Label2 = "x";
  p.AppendLine(std::make_unique<BaseFunction>("Op", std::move(op)));
  p.AppendLine(std::make_unique<BaseFunction>("Last", std::make_unique<FunctionBeep>()));
  // Every step's window events throw. Each step still runs its line, and no message box is shown.
  h.ui.onEvents = [] { throw std::runtime_error("window events failed"); };
  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.sim.started, (std::vector<int32_t>{1, 2, 3, 5, 6}));
  EXPECT_EQ(h.ui.beeps, 1);
  EXPECT_EQ(p.Registers[1].Value, Value("x"));
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_TRUE(h.window.enabled);
}

TEST_F(RunTest, EmptyProgramDoesNotStart) {
  // With no lines, OnRun returns false, rebinds once and shows one message.
  EXPECT_FALSE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.window.rebinds, 1);
  EXPECT_TRUE(h.window.enabled);
  ASSERT_EQ(h.ui.messages.size(), 1u);
}

TEST_F(RunTest, DataFilesAndTablesAboveFifteen) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "kelvrin_run_test";
  fs::create_directories(dir);
  Beeps(1);
  Program& p = h.program();
  p.MyPath = dir.string();
  // Sixteen tables with two records each and one three-wide field.
  for (int i = 1; i <= 16; ++i) {
    Table t;
    t.Name = "T" + std::to_string(i);
    t.MaxRecords = 2;
    Field f;
    f.Name = "F"; f.Size = 3; f.Fill = ' '; f.CharacterFrom = 32; f.CharacterTo = 122;
    t.Fields = {f};
    p.Tables.push_back(t);
  }
  // T1.dat has three CRLF lines for a two-record table; only records 0 and 1 are checked. t16.DAT
  // uses a different case of name and bare LF line ends.
  std::ofstream(dir / "T1.dat", std::ios::binary) << "abc\r\nde\r\nfgh\r\n";
  std::ofstream(dir / "t16.DAT", std::ios::binary) << "x\ny\n";
  ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "abc");
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 1), "de");
  // One box for the table that has no store, however many values it has.
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, "ERROR");
  // A second run starts from empty arrays again.
  fs::remove(dir / "T1.dat");
  // Table 2 is written between runs, and T1.dat is removed. Both read empty after the next run, so
  // each run resets the arrays rather than keeping values.
  SetTableCell(h.ctx, "zz", 2, 1, 0);
  ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "");
  EXPECT_EQ(GetTableCell(h.ctx, 2, 1, 0), "");
  fs::remove_all(dir);
}

TEST_F(RunTest, OnStepAndOnEnd) {
  Beeps(2);
  // Run is false here, so OnStep does nothing.
  h.run().OnStep(h.ctx);  // not running: nothing
  EXPECT_EQ(h.ui.beeps, 0);
  h.run().Run = true;
  h.run().step = 2;
  // Step 2 is the last line: it beeps and then ends the run past the end.
  h.run().OnStep(h.ctx);
  EXPECT_EQ(h.ui.beeps, 1);
  EXPECT_FALSE(h.run().Run);  // the tail ended the run past the last line
  h.run().Run = true;
  h.run().OnStep(h.ctx);  // past the last line: the run ends
  EXPECT_FALSE(h.run().Run);
}

}  // namespace
}  // namespace kelvrin::testing
