// The line clipboard and drag and drop of a program window: copy, cut,
// paste and delete of lines and of the label editor's text (a line pasted
// with blanks around its label or jumps put right as a file's line is),
// and lines dragged to another row.
#include <gtest/gtest.h>

#include <fstream>

#include "editor_fixture.h"
#include "instructions/display/function_beep.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "model/temp_folder.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

using testing::EditorHarness;
using V = std::vector<std::string>;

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

// A line of a case: a beep; a jump to `jump`; or, not `offered`, a text
// input whose jump to `jump` its exception key does not offer.
struct CaseLine {
  std::string label;
  const char* jump = nullptr;
  bool offered = true;
};

std::unique_ptr<BaseFunction> MakeLine(const CaseLine& l) {
  std::unique_ptr<Instruction> fnc;
  if (!l.jump) {
    fnc = std::make_unique<FunctionBeep>();
  } else if (l.offered) {
    auto go = std::make_unique<FunctionGoTo>();
    go->JumpTo = l.jump;
    fnc = std::move(go);
  } else {
    auto input = std::make_unique<FunctionText>();
    input->JumpTo = l.jump;
    fnc = std::move(input);
  }
  return std::make_unique<BaseFunction>(l.label, std::move(fnc));
}

// Each line as "label>jump" ("label" alone for a beep).
V LinesOf(Program& p) {
  V lines;
  for (int32_t i = 1; i <= p.LineCount(); ++i) {
    const BaseFunction& line = p.Line(i);
    const JumpList<std::string*> jumps = line.Fnc->JumpFields();
    lines.push_back(jumps.empty() ? line.label() : line.label() + ">" + *jumps[0]);
  }
  return lines;
}

// The box that told what was put right, or "" when none came.
std::string Told(const testing::FakeUi& ui) {
  const std::string header = LoadStringResource(Text::LinesPutAsShown);
  for (const auto& m : ui.messages)
    if (m.text.rfind(header, 0) == 0) return m.text;
  return "";
}

using ProgramEditorPaste = testing::TempFolderTest;

// A line pasted with blanks around its label or its jumps ends as the same
// line read from a file at that place: the same label, trimmed or new, the
// same jumps, and the same box.
TEST_F(ProgramEditorPaste, ALinePastedWithBlanksEndsAsTheSameLineRead) {
  struct Case {
    const char* name;
    std::vector<CaseLine> lines;  // the program's, none with blanks
    int32_t at;                   // the line it comes before, 1-based
    CaseLine pasted;
    V after;
  };
  const std::string beep1 = EditorHarness::Name(Text::TypeBeep, 1);
  const std::string beep2 = EditorHarness::Name(Text::TypeBeep, 2);
  const std::string jump1 = EditorHarness::Name(Text::TypeJump, 1);
  const std::vector<Case> cases = {
      // Trimmed, the label is the one a jump named, and the jump the
      // label of a line.
      {"trimmed", {{"A"}, {"Go", "B"}}, 2, {" B", "A "}, {"A", "B>A", "Go>B"}},
      // The trim is another line's label: a new one, which is not what a
      // jump names, so that the jump goes on naming no line.
      {"taken", {{"A"}, {"Go", beep1.c_str()}}, 1, {"a "}, {beep2, "A", "Go>" + beep1}},
      // Nothing left of the label: a new one, which the line's jump to
      // itself follows.
      {"only blanks", {{"A"}}, 1, {"  ", "  "}, {jump1 + ">" + jump1, "A"}},
      // A jump the line does not offer is trimmed all the same.
      {"not offered", {{"A"}}, 1, {"Ask ", " A ", false}, {"Ask>A", "A"}},
      // The line's jump to its own label, in another case, follows its new
      // label.
      {"names itself", {{"X"}}, 1, {"x ", "X "}, {jump1 + ">" + jump1, "X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipboardText block;
    MakeLine(c.pasted)->OnSave(block);
    // Pasted into the program as the clipboard brings it from elsewhere.
    EditorHarness pasted;
    for (const CaseLine& l : c.lines) pasted.program().AppendLine(MakeLine(l));
    pasted.editor->SetBookmark(c.at);
    pasted.ui.clipboard = block.Text();
    pasted.editor->OnPaste();
    pasted.ui.RunPosted();
    // Read from a file holding the line at that place.
    ClipboardText file;
    file.WriteSourceLine("VERSION 1.0");
    for (size_t i = 0; i < c.lines.size(); ++i) {
      if (i + 1 == static_cast<size_t>(c.at)) MakeLine(c.pasted)->OnSave(file);
      MakeLine(c.lines[i])->OnSave(file);
    }
    const std::string path = (dir / (std::string(c.name) + ".app")).string();
    std::ofstream(path, std::ios::binary) << file.Text();
    EditorHarness read;
    ASSERT_TRUE(read.editor->OnLoad(path));

    EXPECT_EQ(LinesOf(pasted.program()), c.after);
    EXPECT_EQ(LinesOf(read.program()), c.after);
    EXPECT_NE(Told(pasted.ui), "");
    EXPECT_EQ(Told(pasted.ui), Told(read.ui));
  }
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

}  // namespace
}  // namespace kelvrin
