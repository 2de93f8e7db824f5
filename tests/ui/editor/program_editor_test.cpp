#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler/compiler.h"
#include "editor_fixture.h"
#include "instructions/capture/function_text.h"
#include "instructions/display/function_remark.h"
#include "model/listing.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "model/temp_folder.h"

namespace kelvrin {
namespace {

using testing::EditorHarness;
using V = std::vector<std::string>;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

TEST(ProgramEditorClipboard, CopyPutsTheLineBlock) {
  EditorHarness h;
  h.Add<FunctionGoTo>("A").JumpTo = "B";
  h.editor->SetBookmark(1);
  h.TakeLog();
  h.editor->OnCopy();
  ClipboardText expected;
  h.program().Line(1).OnSave(expected);
  EXPECT_EQ(h.ui.clipboard, expected.Text());
  EXPECT_EQ(h.TakeLog(), V{"update A"});
  EXPECT_EQ(h.editor->LastEditOperation(), EditOp::copyOp);
}

TEST(ProgramEditorClipboard, PasteInsertsBeforeTheCurrentLine) {
  EditorHarness h;
  for (int i = 1; i <= 5; ++i) h.Add('L' + std::to_string(i));
  h.editor->SetBookmark(1);
  h.editor->OnCopy();
  const std::string clip = h.ui.clipboard;
  h.editor->SetBookmark(3);
  h.TakeLog();
  h.editor->OnPaste();
  const std::string j1 = EditorHarness::Name(Text::TypeJump, 1);
  EXPECT_EQ(h.Labels(), (V{"L1", "L2", j1, "L3", "L4", "L5"}));
  EXPECT_EQ(h.editor->Bookmark(), 3);
  EXPECT_EQ(h.TakeLog(), (V{"update L3", "close L3", "draw " + j1}));
  EXPECT_TRUE(h.program().bModified);
  EXPECT_EQ(h.ui.clipboard, clip);
  // A second paste inserts another copy under a fresh label.
  h.editor->OnPaste();
  EXPECT_EQ(h.program().Line(3).label(), EditorHarness::Name(Text::TypeJump, 2));
  // The pasted line's dialog is drawn, so the next row change commits it
  // into the pasted line.
  h.TakeLog();
  h.editor->UserRowChanged(1);
  EXPECT_EQ(h.TakeLog(), (V{"update " + EditorHarness::Name(Text::TypeJump, 2), "close " + EditorHarness::Name(Text::TypeJump, 2),
                            "draw L1"}));
  EXPECT_EQ(h.editor->LastEditOperation(), EditOp::nothingOp);
}

TEST(ProgramEditorClipboard, NewAndPastedMenusTakeTheRowsOfTheWindowsModel) {
  EditorHarness h;
  ASSERT_TRUE(h.editor->SetModelChoice("Quadrel 852"));  // 8 rows
  h.editor->OnAddFunction(kMenu);
  auto rows = [](const BaseFunction& line) {
    auto& menu = static_cast<FunctionMenu&>(*line.Fnc);
    std::vector<int> r;
    for (int n = 1; n <= 5; ++n) r.push_back(menu.choice(n).Row);
    return r;
  };
  EXPECT_EQ(rows(h.program().Line(1)), (std::vector<int>{1, 2, 3, 4, 5}));
  // A menu block written without its row keys, pasted into a 4-row window.
  ASSERT_TRUE(h.editor->SetModelChoice("Quadrel 831"));
  h.editor->OnCopy();
  std::string block;
  for (size_t start = 0; start < h.ui.clipboard.size();) {
    size_t end = h.ui.clipboard.find("\r\n", start);
    std::string line = h.ui.clipboard.substr(start, end - start);
    if (line.find("Row") == std::string::npos) block += line + "\r\n";
    start = end == std::string::npos ? h.ui.clipboard.size() : end + 2;
  }
  h.ui.clipboard = block;
  h.editor->OnPaste();
  ASSERT_EQ(h.program().LineCount(), 2);
  EXPECT_EQ(rows(h.program().Line(1)), (std::vector<int>{1, 2, 3, 4, 4}));
}

TEST(ProgramEditorClipboard, CutAndPasteKeepsTheLabel) {
  EditorHarness h;
  for (int i = 1; i <= 4; ++i) h.Add('L' + std::to_string(i));
  h.editor->SetBookmark(2);
  h.editor->OnCut();
  EXPECT_EQ(h.Labels(), (V{"L1", "L3", "L4"}));
  h.editor->SetBookmark(3);
  h.editor->OnPaste();
  EXPECT_EQ(h.Labels(), (V{"L1", "L3", "L2", "L4"}));
}

TEST(ProgramEditorClipboard, ALineFromAnotherWindowPastesAndOtherTextDoesNot) {
  EditorHarness from;
  from.Add("Shared");
  from.editor->SetBookmark(1);
  from.editor->OnCopy();
  // A window that never copied, with no lines: the line comes with its label.
  EditorHarness to;
  to.ui.clipboard = from.ui.clipboard;
  to.editor->OnPaste();
  EXPECT_EQ(to.Labels(), V{"Shared"});
  EXPECT_EQ(to.editor->Bookmark(), 1);
  EXPECT_TRUE(to.program().bModified);
  // Pasted again, the label is taken: a fresh one.
  to.editor->OnPaste();
  EXPECT_EQ(to.Labels(), (V{EditorHarness::Name(Text::TypeJump, 1), "Shared"}));
  // Text that does not begin with a line block pastes nothing, not even
  // after this window's own line copy, and in a label edit a line block is
  // not label text.
  to.editor->OnCopy();
  for (const char* text : {"Shared", "", "\r\nBEGIN Function\r\n", "BEGIN Functions\r\n"}) {
    to.ui.clipboard = text;
    to.editor->OnPaste();
    EXPECT_EQ(to.program().LineCount(), 2) << text;
  }
  to.editor->BeginLabelEdit();
  to.view.cell = "Cell";
  to.ui.clipboard = from.ui.clipboard;
  to.editor->OnPaste();
  EXPECT_EQ(to.view.cell, "Cell");
}

// A line block holding a line longer than any program's (a label of 200 MB)
// pastes nothing, not even the start of its block, and says why; the window
// keeps its lines and stays unmodified.
TEST(ProgramEditorClipboard, ALineOverTheBoundPastesNothing) {
  EditorHarness h;
  h.Add("Kept");
  h.editor->SetBookmark(1);
  h.program().bModified = false;
  std::string& clip = h.ui.clipboard;
  clip.reserve((size_t{200} << 20) + 64);
  clip.append("BEGIN Function\r\n   Label                    = ").append(size_t{200} << 20, 'x');
  clip.append("\r\n   BEGIN Beep\r\n   END\r\nEND\r\n");
  h.editor->OnPaste();
  std::string().swap(clip);
  EXPECT_EQ(h.Labels(), V{"Kept"});
  EXPECT_FALSE(h.program().bModified);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::ClipboardLineTooLong) + "2");
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Exclamation);
}

TEST(ProgramEditorClipboard, DeleteAsksWhenALineJumpsHere) {
  EditorHarness h;
  h.Add("A");
  h.Add("B").JumpTo = "D";
  h.Add("C").JumpTo = "d";
  h.Add("D").JumpTo = "D";
  h.editor->SetBookmark(4);
  h.editor->OnDelete();  // Enter: No, the default
  EXPECT_EQ(h.ui.messages.back().text, "\"B\" " + LoadStringResource(Text::JumpsToLineDeleteAnyway));
  EXPECT_EQ(h.ui.messages.back().defaultButton, MsgResult::No);
  EXPECT_EQ(h.program().LineCount(), 4);
  h.ui.answers = {MsgResult::Yes};
  h.editor->OnDelete();
  EXPECT_EQ(h.Labels(), (V{"A", "B", "C"}));
  EXPECT_EQ(h.editor->Bookmark(), 3);  // the new last line
  h.editor->SetBookmark(1);
  const size_t asked = h.ui.messages.size();
  h.editor->OnDelete();  // C names no line exactly
  EXPECT_EQ(h.ui.messages.size(), asked);
  EXPECT_EQ(h.Labels(), (V{"B", "C"}));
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

TEST(ProgramEditorClipboard, CellEditorOperations) {
  EditorHarness h;
  h.Add("Label");
  h.editor->SetBookmark(1);
  h.editor->BeginLabelEdit();
  h.view.cell = "abcdef";
  h.view.selStart = 2;
  h.view.selLength = 2;
  h.editor->OnCopy();
  EXPECT_EQ(h.ui.clipboard, "cd");
  h.view.caret = 1;
  h.ui.clipboard = "XY\r\nmore";
  h.editor->OnPaste();
  EXPECT_EQ(h.view.cell, "aXYbcdef");
  h.view.selStart = 0;
  h.view.selLength = 3;
  h.editor->OnDelete();
  EXPECT_EQ(h.view.cell, "bcdef");
  EXPECT_EQ(h.program().LineCount(), 1);
}

TEST(ProgramEditorDrag, MovesAndCopies) {
  struct Case {
    int from, onto;
    bool copy;
    V labels;
    int current;
  };
  const std::string j1 = EditorHarness::Name(Text::TypeJump, 1);
  for (const Case& c : {Case{2, 5, false, {"L1", "L3", "L4", "L5", "L2", "L6"}, 5},
                        Case{5, 2, false, {"L1", "L5", "L2", "L3", "L4", "L6"}, 2},
                        Case{2, 6, false, {"L1", "L3", "L4", "L5", "L6", "L2"}, 6},
                        Case{3, 3, false, {"L1", "L2", "L3", "L4", "L5", "L6"}, 3},
                        Case{2, 5, true, {"L1", "L2", "L3", "L4", j1, "L5", "L6"}, 5}}) {
    EditorHarness h;
    for (int i = 1; i <= 6; ++i) h.Add('L' + std::to_string(i));
    h.editor->SetBookmark(1);
    h.TakeLog();
    ASSERT_TRUE(h.editor->StartDrag(c.from));
    EXPECT_TRUE(h.state.bDraggingFunction);
    EXPECT_EQ(h.editor->DraggedLabel(), "L" + std::to_string(c.from));
    h.editor->UserRowChanged(c.onto);  // the row follows the mouse
    h.editor->DropLine(h.editor->DraggedLabel(), c.onto, c.copy);
    EXPECT_EQ(h.Labels(), c.labels) << c.from << " " << c.onto;
    EXPECT_EQ(h.editor->Bookmark(), c.current);
    EXPECT_FALSE(h.state.bDraggingFunction);
    // The current line's dialog: after a copy, the copy's.
    EXPECT_EQ(h.TakeLog(), (V{"update L1", "close L1", "draw " + c.labels[c.current - 1]}));
    h.editor->UserRowChanged(1);
    EXPECT_EQ(h.TakeLog(), (V{"update " + c.labels[c.current - 1], "close " + c.labels[c.current - 1], "draw L1"}));
    EXPECT_TRUE(h.program().bModified);
  }
}

TEST(ProgramEditorClose, AnswersOfTheSaveQuestion) {
  const auto dir = std::filesystem::temp_directory_path() / "kelvrin_editor_close";
  std::filesystem::create_directories(dir);
  struct Case {
    MsgResult answer;
    bool needName;
    bool saveName;  // the file dialog gives a name
    bool closes;
  };
  for (const Case& c : {Case{MsgResult::Cancel, false, false, false},
                        Case{MsgResult::No, false, false, true},
                        Case{MsgResult::Yes, true, false, false},
                        Case{MsgResult::Yes, true, true, true}}) {
    EditorHarness h;
    h.Add("A");
    h.program().bModified = true;
    h.editor->SetNeedNewName(c.needName);
    if (c.saveName) h.view.saveNames = {(dir / "saved").string()};
    h.ui.answers = {c.answer};
    EXPECT_EQ(h.editor->QueryClose(), c.closes);
    EXPECT_EQ(h.ui.messages.at(0).text, LoadStringResource(Text::SaveChangesTo) + LoadStringResource(Text::ProgramNamePrefix) + "1.app?");
    EXPECT_FALSE(h.editor->FirstTimeQueryUnloadForProgramForm());
    // Not re-armed: the next request passes without a question.
    EXPECT_TRUE(h.editor->QueryClose());
    if (c.saveName) {
      EXPECT_EQ(h.editor->Caption(), (dir / "saved.app").string());
      EXPECT_FALSE(h.editor->NeedNewName());
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(ProgramEditorClose, FailedSaveKeepsTheWindow) {
  EditorHarness h;
  h.Add("A");
  h.program().bModified = true;
  // A caption naming a folder that does not exist cannot be written.
  h.editor->OnLoad("/nonexistent/folder/x.app");  // fails, caption restored
  EXPECT_EQ(h.editor->Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");
  EXPECT_TRUE(h.editor->NeedNewName());
  h.editor->SetNeedNewName(false);
  h.ui.messages.clear();
  h.ui.answers = {MsgResult::Yes};
  EXPECT_FALSE(h.editor->OnSave("/nonexistent/folder/x.app"));
  EXPECT_EQ(h.editor->Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");
  EXPECT_TRUE(h.program().bModified);
}

TEST(ProgramEditorClose, RefusedWhileRunning) {
  EditorHarness h;
  h.state.bTransferRunning = true;
  EXPECT_FALSE(h.editor->QueryClose());
  h.editor->OnAddFunction(kRemark);
  EXPECT_EQ(h.program().LineCount(), 0);
}

class ProgramEditorFiles : public testing::TempFolderTest {};

TEST_F(ProgramEditorFiles, SaveAsExportWritesTheCommandRecord) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.Add<FunctionGoTo>("G").JumpTo = "R";
  h.program().MyPath = dir.string();
  h.view.saveNames = {(dir / "out").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(true));
  Context ctx = h.editor->MakeContext();
  EXPECT_EQ(Read(dir / "out.exw"), ExwRecord(OnCommandAll(ctx, h.program())));
  EXPECT_EQ(h.view.proposals, V{LoadStringResource(Text::ProgramNamePrefix) + "1"});
  EXPECT_EQ(h.editor->Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");

  // Overwrite: No shows the dialog again with the name.
  h.view.saveNames = {(dir / "out.exw").string()};
  h.ui.answers = {MsgResult::No};
  EXPECT_TRUE(h.editor->OnSaveAs(true));
  EXPECT_EQ(h.view.proposals.back(), (dir / "out.exw").string());
}

TEST_F(ProgramEditorFiles, SaveAndLoadRoundTrip) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.Add<FunctionGoTo>("G").JumpTo = "R";
  h.view.saveNames = {(dir / "prog.APP").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(false));
  const std::string path = (dir / "prog.APP.app").string();
  EXPECT_EQ(h.editor->Caption(), path);
  EXPECT_FALSE(h.program().bModified);

  EditorHarness other;
  ASSERT_TRUE(other.editor->OnLoad(path));
  EXPECT_EQ(other.Labels(), (V{"R", "G"}));
  EXPECT_EQ(other.editor->Bookmark(), 1);
  EXPECT_TRUE(other.program().Line(1).Jump);
  EXPECT_EQ(other.view.row, 1);
  EXPECT_EQ(other.editor->Caption(), path);
  Context ctx = other.editor->MakeContext();
  EXPECT_EQ(other.editor->SizeText(), std::to_string(LenghtProgram(ctx, other.program()) * 64) + " bytes");
  EXPECT_EQ(other.TakeLog(), V{"draw R"});
}

// A file of more lines than a program holds: the window needs a new name,
// so that neither Save nor the close question writes the cut program over
// the file.
TEST_F(ProgramEditorFiles, AProgramNotLoadedWholeIsNeverSavedOverItsFile) {
  const std::string path = (dir / "long.app").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "VERSION 1.0\r\n";
    for (int i = 0; i <= Program::kMaxLines; ++i)
      out << "BEGIN Function\r\n   Label                    = L" << i
          << "\r\n   BEGIN Beep\r\n   END\r\nEND\r\n";
  }
  const std::string before = Read(path);
  EditorHarness h;
  ASSERT_TRUE(h.editor->OnLoad(path));
  EXPECT_EQ(h.program().LineCount(), Program::kMaxLines);
  EXPECT_TRUE(h.editor->NeedNewName());
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::TooManyLines) + " 1\n" + LoadStringResource(Text::NotLoadedWholeAsksNewName));

  // The close question's Yes asks for a name; cancelled, nothing is written.
  h.program().bModified = true;
  h.ui.answers = {MsgResult::Yes};
  EXPECT_FALSE(h.editor->QueryClose());
  EXPECT_EQ(h.view.proposals, V{"long"});
  EXPECT_EQ(Read(path), before);

  // Saved under a new name, the window is an ordinary one again.
  h.view.saveNames = {(dir / "short").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(false));
  EXPECT_FALSE(h.editor->NeedNewName());
  EXPECT_EQ(h.editor->Caption(), (dir / "short.app").string());
  EXPECT_EQ(Read(path), before);

  // A whole load needs no new name.
  EditorHarness whole;
  ASSERT_TRUE(whole.editor->OnLoad((dir / "short.app").string()));
  EXPECT_FALSE(whole.editor->NeedNewName());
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
