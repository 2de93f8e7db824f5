// The printout, through the program window's Print command: the parts
// chosen, the printer reached or not, what is delivered and what is said.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor_fixture.h"
#include "instructions/display/function_remark.h"
#include "model/listing.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

using testing::EditorHarness;

TEST(ProgramEditorPrint, JobsAndLines) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.program().Registers.resize(2);
  h.program().Registers[1].Name = "Count";
  h.view.printChoice = {false, false, true, true, true, true};
  h.view.printer.height = 100000;
  h.editor->OnPrint();
  EXPECT_EQ(h.view.jobs, 3);  // the table, the registers, the lines
  const auto lines = h.view.printer.Lines();
  const std::string dash(80, '-');
  std::vector<std::string> registers = {
      dash, h.editor->Caption(), CaptionText(Text::Registers), dash, "",
      Caption30(LoadStringResource(Text::Register) + "1:") + LoadStringResource(Text::StatusRegisterName),
      Caption30(LoadStringResource(Text::Register) + "2:") + "Count"};
  auto at = std::search(lines.begin(), lines.end(), registers.begin(), registers.end());
  EXPECT_NE(at, lines.end());
  std::vector<std::string> functions = {dash, h.editor->Caption(), CaptionText(Text::ProgramLines), dash, ""};
  EXPECT_NE(std::search(lines.begin(), lines.end(), functions.begin(), functions.end()), lines.end());
  EXPECT_EQ(h.ui.status.front(), LoadStringResource(Text::Printing));
  EXPECT_EQ(h.ui.status.back(), "");
  EXPECT_FALSE(h.ui.hourglass);

  // A failing printer stops at once and says so once.
  h.view.jobs = 0;
  h.view.failAtJob = 1;
  h.ui.messages.clear();
  h.editor->OnPrint();
  EXPECT_EQ(h.view.jobs, 1);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::PrinterNotStarted));

  h.view.jobs = 0;
  h.view.printChoice.cancel = true;
  h.editor->OnPrint();
  EXPECT_EQ(h.view.jobs, 0);
}

// Leaving the choice of the PDF file prints nothing and says nothing; a
// printer that cannot be reached says so once.
TEST(ProgramEditorPrint, StartingThePrinter) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.view.printChoice = {false, false, false, false, true, true};
  h.view.fileCancelled = true;
  h.editor->OnPrint();
  EXPECT_TRUE(h.view.printer.Lines().empty());
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_TRUE(h.ui.status.empty());
  EXPECT_FALSE(h.ui.hourglass);

  h.view.printerMissing = true;
  h.editor->OnPrint();
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::PrinterNotStarted));
  EXPECT_EQ(h.ui.status.back(), "");
}

// With nothing to print no printer is reached, so no PDF file is asked for;
// the status text still comes and goes.
TEST(ProgramEditorPrint, NothingToPrintReachesNoPrinter) {
  struct Case {
    const char* what;
    PrintChoice choice;
    size_t tables;
    int printersStarted;
  };
  const Case cases[] = {
      {"nothing ticked", {false, false, false, false, false, true}, 1, 0},
      {"tables of a program without tables", {false, false, true, false, false, true}, 0, 0},
      {"tables of a program with one", {false, false, true, false, false, true}, 1, 1},
      {"an empty line list still has its header", {false, false, false, false, true, true}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorHarness h;
    h.program().Tables.resize(c.tables);
    h.view.printChoice = c.choice;
    h.view.printer.height = 100000;
    h.editor->OnPrint();
    EXPECT_EQ(h.view.printersStarted, c.printersStarted);
    EXPECT_EQ(h.view.printer.Lines().empty(), c.printersStarted == 0);
    EXPECT_TRUE(h.ui.messages.empty());
    EXPECT_EQ(h.ui.status, (std::vector<std::string>{LoadStringResource(Text::Printing), ""}));
    EXPECT_FALSE(h.ui.hourglass);
  }
}

// A printout is delivered only when every job came to its end; a failure to
// deliver it is said in its own words, once.
TEST(ProgramEditorPrint, DeliveredOnlyWhenComplete) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.view.printChoice = {false, true, false, true, true, true};
  h.view.printer.height = 100000;
  h.editor->OnPrint();
  EXPECT_EQ(h.view.finished, std::vector<bool>{true});
  EXPECT_TRUE(h.ui.messages.empty());

  h.view.finished.clear();
  h.view.jobs = 0;
  h.view.failAtJob = 2;
  h.editor->OnPrint();
  EXPECT_EQ(h.view.finished, std::vector<bool>{false});
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::PrinterNotStarted));

  h.view.finished.clear();
  h.view.failAtJob = 0;
  h.view.deliveryFailure = "This file could not be written:\n/full/listing.pdf\nNo space left";
  h.ui.messages.clear();
  h.editor->OnPrint();
  EXPECT_EQ(h.view.finished, std::vector<bool>{true});
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, h.view.deliveryFailure);
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.ui.status.back(), "");
  EXPECT_FALSE(h.ui.hourglass);
}

// A line the reader keeps without an instruction prints nothing; the lines
// after it are printed and the job is ended, without a message.
TEST(ProgramEditorPrint, LineWithoutInstructionIsSkipped) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.program().AppendLine(std::make_unique<BaseFunction>("Empty", nullptr));
  h.Add<FunctionGoTo>("G");
  h.view.printChoice = {false, false, false, false, true, true};
  h.view.printer.height = 100000;
  h.editor->OnPrint();
  const std::string dash(80, '-');
  EXPECT_EQ(h.view.printer.Lines(),
            (std::vector<std::string>{" ", dash, h.editor->Caption(), CaptionText(Text::ProgramLines), dash, "",
                                      Caption30(LoadStringResource(Text::TypeRemark) + ":") + "R",
                                      Caption30(LoadStringResource(Text::TypeJump) + ":") + "G"}));
  EXPECT_EQ(h.view.jobs, 1);
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_EQ(h.ui.status.back(), "");
}

// A capture line whose table a model change cut fails halfway through its
// properties: the lines after it are still printed in full.
TEST(ProgramEditorPrint, CaptureLineWithACutTableDoesNotEndThePrintout) {
  EditorHarness h;
  h.Add<FunctionText>("Ask").Table = 9;
  h.Add<FunctionGoTo>("G").JumpTo = "Ask";
  h.view.printChoice = {false, false, false, false, true, false};
  h.view.printer.height = 100000;
  h.editor->OnPrint();
  EXPECT_EQ(h.view.jobs, 1);
  EXPECT_TRUE(h.ui.messages.empty());

  // What the jump line prints on its own.
  testing::FakePrinter alone;
  alone.height = 100000;
  PrinterLines lines(alone);
  lines.SetupPrinterFont(80);
  Context ctx = h.editor->MakeContext();
  ctx.printer = &lines;
  int16_t nLine = 1;
  h.program().Line(2).OnPrint(ctx, nLine, false);
  const auto jump = alone.Lines();
  const auto all = h.view.printer.Lines();
  ASSERT_GT(all.size(), jump.size());
  EXPECT_TRUE(std::equal(jump.begin() + 1, jump.end(), all.end() - (jump.size() - 1)));
  EXPECT_NE(std::find(all.begin(), all.end(), Caption30(LoadStringResource(Text::TypeText) + ":") + "Ask"),
            all.end());
}

// The printer failing in the middle of a line is not taken for a line that
// cannot be listed: the printout ends there and says so once.
TEST(ProgramEditorPrint, PrinterFailingInsideALineEndsThePrintout) {
  EditorHarness h;
  for (const char* label : {"A", "B", "C"}) h.Add<FunctionRemark>(label);
  h.view.printChoice = {false, false, false, false, true, true};
  h.view.printer.height = 100000;
  h.view.printer.failAtLine = 8;  // after the blank line, the header and line A
  h.editor->OnPrint();
  EXPECT_EQ(h.view.printer.Lines().size(), 7u);
  EXPECT_EQ(h.view.jobs, 0);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::PrinterNotStarted));
  EXPECT_EQ(h.ui.status.back(), "");
  EXPECT_FALSE(h.ui.hourglass);
}

}  // namespace
}  // namespace kelvrin
