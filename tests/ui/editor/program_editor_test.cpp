#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/compiler.h"
#include "editor_fixture.h"
#include "instructions/capture/function_text.h"
#include "instructions/display/function_remark.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

using testing::EditorHarness;
using V = std::vector<std::string>;

TEST(ProgramEditorCreate, CaptionsNumberEveryNewWindow) {
  EditorHarness h;
  ProgramEditor second({h.ui, h.state, h.models, h.dialogs}, h.view);
  ASSERT_TRUE(second.Create());
  EXPECT_EQ(h.editor->Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");
  EXPECT_EQ(second.Caption(), LoadStringResource(Text::ProgramNamePrefix) + "2.app");
  EXPECT_EQ(h.state.nProgram, 3);
  EXPECT_EQ(h.editor->SizeText(), "");
  EXPECT_TRUE(h.editor->FirstTimeQueryUnloadForProgramForm());
  EXPECT_FALSE(h.editor->NeedNewName());
}

TEST(ProgramEditorCreate, NoModelRefusesTheWindow) {
  EditorHarness h;
  h.models.clear();
  ProgramEditor e({h.ui, h.state, h.models, h.dialogs}, h.view);
  EXPECT_FALSE(e.Create());
  EXPECT_EQ(h.ui.messages.back().text, LoadStringResource(Text::NoTerminalModel));
}

TEST(ProgramEditorModel, NewWindowChoosesTheThirdOrLastModel) {
  for (size_t known : {1u, 2u, 3u}) {
    EditorHarness h;
    h.models.resize(known);
    ProgramEditor e({h.ui, h.state, h.models, h.dialogs}, h.view);
    ASSERT_TRUE(e.Create());
    EXPECT_EQ(e.ModelIndex(), static_cast<int>(known) - 1) << known;
    EXPECT_EQ(e.ModelChoice(), h.models[known - 1].Name);
  }
}

TEST(ProgramEditorModel, DefaultTableAndRegistersFollowTheModel) {
  EditorHarness h;  // third model: 5 registers
  Program& p = h.program();
  ASSERT_EQ(p.Tables.size(), 1u);
  const Table& t = p.Tables[0];
  EXPECT_EQ(t.Name, LoadStringResource(Text::Table) + "1");
  EXPECT_EQ(t.MaxRecords, 100);
  ASSERT_EQ(t.Fields.size(), 4u);
  EXPECT_EQ(t.Fields[0].Name, LoadStringResource(Text::FirstTableFieldDate));
  EXPECT_EQ(t.Fields[0].FieldType, 2);
  EXPECT_EQ(t.Fields[1].CharacterTo, ':');
  EXPECT_EQ(t.Fields[2].Size, 24);
  EXPECT_EQ(t.Fields[2].Alignment, '1');
  EXPECT_EQ(t.Fields[3].CharacterFrom, '0');
  ASSERT_EQ(p.Registers.size(), 5u);
  EXPECT_EQ(p.Registers[0].Name, LoadStringResource(Text::StatusRegisterName));
  EXPECT_EQ(p.Registers[4].Name, LoadStringResource(Text::Register) + "5");

  EXPECT_FALSE(h.editor->ModelChoiceAsks(0));  // more registers: nothing asked
  EXPECT_FALSE(h.editor->ModelChoiceAsks(-1));
  EXPECT_FALSE(h.editor->ModelChoiceAsks(3));
  h.editor->ChooseModel(0);  // 7 registers
  ASSERT_EQ(p.Registers.size(), 7u);
  EXPECT_EQ(p.Registers[5].Name, LoadStringResource(Text::Register) + "6");
  EXPECT_EQ(p.Registers[6].Name, LoadStringResource(Text::Register) + "7");
  EXPECT_TRUE(h.editor->ModelChoiceAsks(2));
  h.ui.answers = {MsgResult::Yes};  // the loss of two registers agreed
  h.editor->ChooseModel(2);
  EXPECT_EQ(p.Registers.size(), 5u);
  EXPECT_FALSE(p.bModified);

  p.Tables.assign(12, p.Tables[0]);
  EXPECT_FALSE(h.editor->ModelChoiceAsks(1));
  EXPECT_TRUE(h.editor->ModelChoiceAsks(0));
  h.ui.answers = {MsgResult::Yes};
  h.editor->ChooseModel(0);  // 10 tables
  EXPECT_EQ(p.Tables.size(), 10u);
  p.Tables.clear();
  p.Registers.clear();
  h.editor->ChooseModel(0);
  EXPECT_EQ(p.Tables.size(), 1u);
  EXPECT_EQ(p.Registers[0].Name, LoadStringResource(Text::StatusRegisterName));
}

TEST(ProgramEditorGrid, RowSupplyByStartAndOffset) {
  EditorHarness h;
  for (int i = 1; i <= 6; ++i) h.Add('L' + std::to_string(i));
  h.program().Line(2).Jump = true;
  auto rows = h.editor->FetchRows(4, 0, 10);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].bookmark, 4);
  EXPECT_EQ(rows[2].label, "L6");
  EXPECT_EQ(rows[0].fncType, kGoTo);
  EXPECT_TRUE(h.editor->FetchRows(2, 0, 1)[0].jump);
  EXPECT_EQ(h.editor->FetchRows(11, 0, 5).at(0).bookmark, 6);  // cut back to the last line
  EXPECT_TRUE(h.editor->FetchRows(11, 1, 5).empty());
  EXPECT_EQ(h.editor->IndexFromBookmark(std::nullopt, 1), 1);
  EXPECT_EQ(h.editor->IndexFromBookmark(std::nullopt, -1), 5);
  EditorHarness empty;
  EXPECT_TRUE(empty.editor->FetchRows(1, 0, 10).empty());
}

TEST(ProgramEditorGrid, RowChangeCommitsClosesDraws) {
  EditorHarness h;
  for (int i = 1; i <= 5; ++i) h.Add('L' + std::to_string(i));
  h.editor->SetBookmark(3);
  h.TakeLog();
  h.editor->UserRowChanged(4);
  EXPECT_EQ(h.TakeLog(), (V{"update L3", "close L3", "draw L4"}));
  EXPECT_FALSE(h.ui.hourglass);

  // After a delete the line now at the old place is closed, not committed,
  // once.
  h.editor->SetBookmark(3);
  h.TakeLog();
  h.editor->OnDelete();
  EXPECT_EQ(h.TakeLog(), (V{"close L3"}));
  h.editor->UserRowChanged(2);
  EXPECT_EQ(h.TakeLog(), (V{"close L4", "draw L2"}));
  h.editor->UserRowChanged(1);
  EXPECT_EQ(h.TakeLog(), (V{"update L2", "close L2", "draw L1"}));

  // A dialog drawn after the delete, by a type change, is committed.
  h.editor->OnDelete();
  EXPECT_EQ(h.TakeLog(), (V{"close L1"}));
  h.editor->ChangeType(kRemark);
  h.TakeLog();
  h.editor->UserRowChanged(3);
  EXPECT_EQ(h.TakeLog(), (V{"update L2", "close L2", "draw L5"}));

  h.state.bDraggingFunction = true;
  h.editor->UserRowChanged(2);
  h.state.bDraggingFunction = false;
  h.state.bProgramRunning = true;
  h.editor->SetBookmark(3);
  h.state.bProgramRunning = false;
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_EQ(h.editor->Bookmark(), 3);
  EXPECT_EQ(h.view.row, 3);
}

TEST(ProgramEditorInsert, PlacesLabelsAndCurrentRow) {
  EditorHarness h;
  const std::string r1 = EditorHarness::Name(Text::TypeRemark, 1);
  h.editor->OnAddFunction(kRemark);
  EXPECT_EQ(h.Labels(), V{r1});
  EXPECT_EQ(h.editor->Bookmark(), 1);
  EXPECT_EQ(h.TakeLog(), V{"draw " + r1});
  EXPECT_TRUE(h.program().bModified);

  // Other-case labels are skipped.
  h.Add(EditorHarness::Name(Text::TypeBarcode, 1));
  h.Add("BARCODE2");
  h.editor->OnAddFunction(kBarcode);  // after line 1
  EXPECT_EQ(h.Labels(), (V{r1, EditorHarness::Name(Text::TypeBarcode, 3), EditorHarness::Name(Text::TypeBarcode, 1), "BARCODE2"}));
  EXPECT_EQ(h.editor->Bookmark(), 2);
  Context ctx = h.editor->MakeContext();
  EXPECT_EQ(h.view.size, std::to_string(LenghtProgram(ctx, h.program()) * 64) + " bytes");

  // Counters only grow, also across deletes.
  h.editor->OnDelete();  // line 2 goes; the line after it is current
  h.editor->OnAddFunction(kBarcode);
  EXPECT_EQ(h.program().Line(3).label(), EditorHarness::Name(Text::TypeBarcode, 4));

  // No current row in a program with lines: the new line goes first and is
  // current.
  h.editor->SetBookmark(0);
  h.editor->OnAddFunction(kGoTo);
  EXPECT_EQ(h.program().Line(1).label(), EditorHarness::Name(Text::TypeJump, 1));
  EXPECT_EQ(h.editor->Bookmark(), 1);
}

TEST(ProgramEditorInsert, LimitsOfLabelsAndLines) {
  EditorHarness h;
  for (int n = 1; n <= 32766; ++n) h.Add<FunctionRemark>(EditorHarness::Name(Text::TypeRemark, n));
  h.editor->SetBookmark(1);
  h.editor->OnAddFunction(kRemark);  // would need Remark32767
  EXPECT_EQ(h.program().LineCount(), 32766);
  h.editor->OnAddFunction(kBeep);
  EXPECT_EQ(h.program().LineCount(), 32767);
  h.editor->OnAddFunction(kBeep);
  EXPECT_EQ(h.program().LineCount(), 32767);
  h.ui.RunPosted();
  ASSERT_FALSE(h.ui.messages.empty());
  EXPECT_EQ(h.ui.messages.back().text, LoadStringResource(Text::ProgramFull));
}

TEST(ProgramEditorLabels, RenameRewritesExactActiveFields) {
  EditorHarness h;
  auto& jump = h.Add<FunctionIfThen>("If1");
  jump.JumpToTrue = "Old";
  jump.JumpToFalse = "Old";
  h.Add<FunctionGoTo>("G").JumpTo = "old";
  auto& menu = h.Add<FunctionMenu>("M");
  menu.JumpTo3 = "Old";  // Key3 is off: inactive
  menu.JumpTo1 = "Old";
  h.Add<FunctionLoop>("Old").JumpTo = "Old";
  h.editor->SetBookmark(4);
  h.TakeLog();

  ASSERT_TRUE(h.editor->BeginLabelEdit());
  h.editor->RenameFunctionLabel("  Next ");
  EXPECT_FALSE(h.editor->EditingCell());
  EXPECT_EQ(h.program().Line(4).label(), "Next");
  EXPECT_EQ(jump.JumpToTrue, "Next");
  EXPECT_EQ(jump.JumpToFalse, "Next");
  EXPECT_EQ(menu.JumpTo1, "Next");
  EXPECT_EQ(menu.JumpTo3, "Old");
  EXPECT_EQ(static_cast<FunctionGoTo&>(*h.program().Line(2).Fnc).JumpTo, "old");
  EXPECT_EQ(static_cast<FunctionLoop&>(*h.program().Line(4).Fnc).JumpTo, "Next");
  EXPECT_TRUE(h.program().Line(4).Jump);
  // Its own jump field changed outside the dialog: the dialog is put away
  // first and drawn again afterwards.
  EXPECT_EQ(h.TakeLog(), (V{"update Old", "close Old", "draw Next"}));

  // Case-only change is accepted.
  h.editor->RenameFunctionLabel("NEXT");
  EXPECT_EQ(jump.JumpToTrue, "NEXT");
}

// A line a source file gave no label is named: the jump fields that name no
// line yet (empty) stay empty rather than all jumping to it.
TEST(ProgramEditorLabels, NamingAnUnlabelledLineLeavesUnsetTargetsUnset) {
  EditorHarness h;
  h.Add<FunctionGoTo>("");
  auto& go = h.Add<FunctionGoTo>("G");
  auto& menu = h.Add<FunctionMenu>("M");
  menu.JumpTo2 = "G";
  h.editor->SetBookmark(1);
  ASSERT_TRUE(h.editor->BeginLabelEdit());
  h.editor->RenameFunctionLabel("Named");
  EXPECT_EQ(h.Labels(), (V{"Named", "G", "M"}));
  EXPECT_EQ(go.JumpTo, "");
  EXPECT_EQ(menu.JumpTo1, "");
  EXPECT_EQ(menu.JumpTo2, "G");
  EXPECT_FALSE(h.program().Line(1).Jump);
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST(ProgramEditorLabels, RefusedLabelsKeepTheLineButMarkModified) {
  struct Case {
    std::string text;
    int message;
  };
  for (const Case& c : {Case{"b", Text::LabelEmptyOrUsed}, Case{"   ", Text::LabelEmptyOrUsed},
                        Case{"", Text::LabelEmptyOrUsed}, Case{"x\ty", Text::LabelHoldsControl},
                        Case{"x\r\ny", Text::LabelHoldsControl}}) {
    EditorHarness h;
    h.Add("A");
    h.Add("B");
    h.editor->SetBookmark(1);
    h.editor->BeginLabelEdit();
    h.editor->RenameFunctionLabel(c.text);
    EXPECT_EQ(h.Labels(), (V{"A", "B"})) << c.text;
    // The old label is back at once; the box is not run from inside the
    // commit, which the toolkit makes, but after it.
    EXPECT_EQ(h.view.cell, "A");
    EXPECT_TRUE(h.ui.messages.empty());
    h.ui.RunPosted();
    EXPECT_EQ(h.ui.messages.at(0).text, LoadStringResource(c.message));
    EXPECT_EQ(h.ui.messages.at(0).icon, MsgIcon::Critical);
    EXPECT_EQ(h.view.cell, "A");
    EXPECT_TRUE(h.program().bModified);
  }
}

TEST(ProgramEditorLabels, JumpMarksAndJumpList) {
  EditorHarness h;
  h.Add<FunctionGoTo>("G").JumpTo = "start";
  h.Add<FunctionText>("T").JumpTo = "G";  // Exception off
  auto& menu = h.Add<FunctionMenu>("M");
  menu.Key3 = true;
  menu.JumpTo1 = "START";
  menu.JumpTo3 = "START";
  menu.JumpTo5 = "T";  // Key5 off
  h.Add<FunctionLoop>("START").JumpTo = "START";
  h.Add<FunctionGoTo>("a").JumpTo = "START";
  h.editor->DisplayJump();
  std::vector<bool> marks;
  for (int i = 1; i <= 5; ++i) marks.push_back(h.program().Line(i).Jump);
  EXPECT_EQ(marks, (std::vector<bool>{false, false, false, true, false}));
  h.editor->SetBookmark(4);
  EXPECT_EQ(h.editor->JumpingLines(), (V{"a", "M", "M", "START"}));
  EXPECT_EQ(h.editor->FindJumpToLabel("START"), 3);
  EXPECT_EQ(h.editor->FindJumpToLabel("T"), -1);
}

TEST(ProgramEditorGrid, TypeChangeRefreshesTheSizeBox) {
  EditorHarness h;
  h.editor->OnAddFunction(kClear);
  const std::string clear = h.view.size;
  h.editor->ChangeType(kMenu);
  EXPECT_NE(h.view.size, clear);
  EXPECT_EQ(h.view.size, h.editor->SizeText());
  Context ctx = h.editor->MakeContext();
  EXPECT_EQ(h.view.size, std::to_string(LenghtProgram(ctx, h.program()) * 64) + " bytes");
}

TEST(ProgramEditorLabels, NextLabelSkipsLoadedLabels) {
  EditorHarness h;
  h.Add<FunctionRemark>("Intro");
  h.Add<FunctionRemark>("remark2");
  BaseFunction probe("x", std::make_unique<FunctionRemark>());
  EXPECT_EQ(h.editor->nextInstructionLabel(probe), EditorHarness::Name(Text::TypeRemark, 1));
  h.Add<FunctionRemark>(EditorHarness::Name(Text::TypeRemark, 1));
  EXPECT_EQ(h.editor->nextInstructionLabel(probe), EditorHarness::Name(Text::TypeRemark, 3));
  h.editor->SetBookmark(1);
  h.editor->OnAddFunction(kRemark);
  EXPECT_EQ(h.program().Line(2).label(), EditorHarness::Name(Text::TypeRemark, 4));
}

// A click on the current row brings back its dialog when it is not on the
// screen (after a delete, or hidden behind the window's back); what the
// dialog still holds is read back first. Other clicks leave it.
TEST(ProgramEditorGrid, AClickOnTheCurrentRowBringsBackItsDialog) {
  EditorHarness h;
  h.Add("A");
  h.Add("B");
  h.Add("C");
  h.editor->SetBookmark(2);
  EXPECT_EQ(h.TakeLog(), (V{"draw B"}));
  h.editor->OnDelete();
  EXPECT_EQ(h.TakeLog(), (V{"close B"}));
  h.editor->RowClicked(1);  // not the current row: the row change is the grid's
  h.editor->RowClicked(2);
  EXPECT_EQ(h.TakeLog(), (V{"draw C"}));
  h.editor->RowClicked(2);
  EXPECT_TRUE(h.TakeLog().empty());
  h.dialog[kGoTo]->shown = false;
  h.editor->RowClicked(2);
  EXPECT_EQ(h.TakeLog(), (V{"update C", "draw C"}));
}

TEST(ProgramEditorRun, RunLeavesTheLastLineCurrent) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.Add<FunctionRemark>("S");
  h.editor->SetBookmark(1);
  h.TakeLog();
  h.editor->OnRun();
  EXPECT_FALSE(h.state.bProgramRunning);
  EXPECT_TRUE(h.view.enabled);
  EXPECT_EQ(h.ui.status.back(), "");
  auto log = h.TakeLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "update R");
  EXPECT_EQ(log[1], "close R");
  EXPECT_EQ(log.back(), "draw " + h.program().Line(h.editor->Bookmark()).label());
}

// Compile: an empty program gets the check's own message, a good one the box
// titled as asked, a refused one its refused line made current. The rows are
// re-read every time and the check's status text goes once it is over.
TEST(ProgramEditorCompile, ReportsAndMovesToTheRefusedLine) {
  EditorHarness h;
  auto rebinds = [&] { return std::count(h.view.events.begin(), h.view.events.end(), "reset"); };
  auto compiledBoxes = [&] {
    return std::count_if(h.ui.messages.begin(), h.ui.messages.end(), [](const testing::ShownMessage& m) {
      return m.text == LoadStringResource(Text::CompiledWithoutErrors);
    });
  };
  // An empty program: the check's own message, nothing moved, rows re-read.
  h.editor->OnCompile("Main");
  EXPECT_EQ(h.editor->Bookmark(), 0);
  EXPECT_EQ(rebinds(), 1);
  ASSERT_FALSE(h.ui.messages.empty());
  EXPECT_EQ(compiledBoxes(), 0);
  // A good program: the information box under the title given; the check's
  // status text is gone once the check is over.
  for (const char* label : {"Beep1", "Beep2"})
    h.program().AppendLine(std::make_unique<BaseFunction>(label, CreateInstruction(3)));
  h.ui.messages.clear();
  h.ui.status.clear();
  h.editor->OnCompile("Main");
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::CompiledWithoutErrors));
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(h.ui.messages[0].title, "Main");
  EXPECT_EQ(h.editor->Bookmark(), 0);
  EXPECT_EQ(rebinds(), 2);
  EXPECT_NE(std::find(h.ui.status.begin(), h.ui.status.end(), LoadStringResource(Text::CheckingProgram)),
            h.ui.status.end());
  EXPECT_EQ(h.ui.status.back(), "");
  EXPECT_FALSE(h.ui.hourglass);
  // A refused program: the refused line becomes current.
  h.program().AppendLine(std::make_unique<BaseFunction>("Jump", CreateInstruction(13)));
  h.editor->OnCompile("Main");
  EXPECT_EQ(compiledBoxes(), 1);
  EXPECT_EQ(h.editor->Bookmark(), 3);
  EXPECT_EQ(h.view.row, 3);
  EXPECT_EQ(rebinds(), 3);
}

}  // namespace
}  // namespace kelvrin
