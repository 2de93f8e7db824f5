// The window keeps the size box and the jump marks from one edit to the next
// rather than walking every line: after any sequence of edits they must be
// what a full recount gives. Random edits (inserts, deletes, pastes, drops,
// type changes, renames, dialogs committing changed jumps and sizes, model,
// table and register changes through their editors, compiles, the program
// saved and reopened in another window) are checked against counts and marks
// worked out from scratch, the box after every edit, the marks both in the
// lines and as the grid was told of them. And a run shows its current line
// when it waits and when it ends, not at every step.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "compiler/compiler.h"
#include "compiler/line_sizes.h"
#include "editor_fixture.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_number.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_operation.h"
#include "model/ansi.h"
#include "model/instruction_types.h"
#include "model/temp_folder.h"
#include "support/register_lines.h"
#include "ui/settings/register_editor.h"
#include "ui/settings/table_editor.h"

namespace kelvrin {
namespace {

using testing::EditorHarness;

// A dialog that, when committed, changes its line's jumps and size as a user
// might, then asks the window for the jump marks as the real dialogs do.
class ChangingDialog : public LineDialog {
 public:
  explicit ChangingDialog(std::mt19937& random) : random_(random) {}
  void OnDraw(Context&, BaseFunction&) override {}
  void OnClose(Context&, BaseFunction&) override {}
  void OnUpdate(Context& ctx, BaseFunction& line) override {
    Change(ctx.program(), line);
    ctx.program().LineChanged(line);
    ctx.window.DisplayJump();
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool Coin() { return Pick(2) == 0; }
  // A line's label in its own or in other letters, a missing one or none.
  std::string Target(const Program& p) {
    switch (Pick(6)) {
      case 0: return "";
      case 1: return "Nowhere";
      case 2: return p.LineCount() ? UpperAnsi(p.Line(1 + Pick(p.LineCount())).label()) : "";
      default: return p.LineCount() ? p.Line(1 + Pick(p.LineCount())).label() : "";
    }
  }
  void Change(const Program& p, BaseFunction& line) {
    Instruction* fnc = line.Fnc.get();
    if (auto* go = dynamic_cast<FunctionGoTo*>(fnc)) {
      go->JumpTo = Target(p);
    } else if (auto* loop = dynamic_cast<FunctionLoop*>(fnc)) {
      loop->JumpTo = Target(p);
      loop->Increase2 = Coin();
    } else if (auto* compare = dynamic_cast<FunctionIfThen*>(fnc)) {
      compare->JumpToTrue = Target(p);
      compare->JumpToFalse = Target(p);
    } else if (auto* find = dynamic_cast<FunctionFind*>(fnc)) {
      find->JumpToFound = Target(p);
      find->JumpToUnfound = Target(p);
    } else if (auto* menu = dynamic_cast<FunctionMenu*>(fnc)) {
      for (int n = 1; n <= 5; ++n) {
        menu->choice(n).Key = Coin();
        menu->choice(n).KeyPressed = std::to_string(n);
        menu->choice(n).JumpTo = Target(p);
      }
    } else if (auto* barcode = dynamic_cast<FunctionBarcode*>(fnc)) {
      barcode->Standard39 = Coin();
      barcode->Standard39CheckDigit = Coin();
      barcode->Code128 = Coin();
    } else if (auto* input = dynamic_cast<PromptedInput*>(fnc)) {
      input->Exception = Coin();
      input->JumpTo = Target(p);
    } else if (auto* remark = dynamic_cast<FunctionRemark*>(fnc)) {
      remark->Flag1 = static_cast<uint8_t>(Pick(3));
      remark->Flag3 = static_cast<uint8_t>(Pick(3));
    } else if (auto* operation = dynamic_cast<FunctionOperation*>(fnc)) {
      operation->Flag1 = kOperandRegister;
      operation->Operation = static_cast<uint8_t>(Pick(3));
      operation->OperationNumKey = static_cast<uint8_t>('1' + Pick(5));
    }
  }
  std::mt19937& random_;
};

// What a full walk gives: line i is marked when an active jump field of any
// line names its label, in any letter case.
std::vector<bool> MarksFromScratch(const Program& p) {
  std::vector<bool> marks;
  for (int32_t i = 1; i <= p.LineCount(); ++i) {
    bool named = false;
    for (int32_t j = 1; j <= p.LineCount() && !named; ++j)
      if (const Instruction* fnc = p.Line(j).Fnc.get())
        for (const std::string& t : fnc->JumpTargets()) named = named || EqualsNoCase(t, p.Line(i).label());
    marks.push_back(named);
  }
  return marks;
}

std::vector<bool> Marks(const Program& p) {
  std::vector<bool> marks;
  for (int32_t i = 1; i <= p.LineCount(); ++i) marks.push_back(p.Line(i).Jump);
  return marks;
}

// The first line whose active field holds the label exactly, -1 when none,
// and the labels of the lines holding it, once a field, sorted without case.
int32_t FirstJumpFromScratch(const Program& p, const std::string& label) {
  for (int32_t i = 1; i <= p.LineCount(); ++i)
    if (const Instruction* fnc = p.Line(i).Fnc.get())
      for (const std::string& t : fnc->JumpTargets())
        if (t == label) return i;
  return -1;
}

std::vector<std::string> JumpingFromScratch(const Program& p, const std::string& label) {
  std::vector<std::string> labels;
  for (int32_t i = 1; i <= p.LineCount(); ++i)
    if (const Instruction* fnc = p.Line(i).Fnc.get())
      for (const std::string& t : fnc->JumpTargets())
        if (t == label) labels.push_back(p.Line(i).label());
  std::stable_sort(labels.begin(), labels.end(),
                   [](const std::string& a, const std::string& b) { return UpperAnsi(a) < UpperAnsi(b); });
  return labels;
}

// The marks as the grid shows them: a row is read when the grid is told it
// came or changed (or all rows are); rows that go or move take what was
// read of them along. What it shows must be what the lines hold.
class MirrorView : public testing::FakeEditorView {
 public:
  void RowsInserted(int32_t p, int32_t n) override {
    FakeEditorView::RowsInserted(p, n);
    shown.insert(shown.begin() + (p - 1), static_cast<size_t>(n), false);
    Read(p, p + n - 1);
  }
  void RowsRemoved(int32_t p, int32_t n) override {
    FakeEditorView::RowsRemoved(p, n);
    shown.erase(shown.begin() + (p - 1), shown.begin() + (p - 1 + n));
  }
  void RowMoved(int32_t from, int32_t to) override {
    FakeEditorView::RowMoved(from, to);
    const bool moved = shown[static_cast<size_t>(from - 1)];
    shown.erase(shown.begin() + (from - 1));
    shown.insert(shown.begin() + (to - 1), moved);
    Read(to, to);
  }
  void RowsChanged(int32_t first, int32_t last) override {
    FakeEditorView::RowsChanged(first, last);
    Read(first, last);
  }
  void RowsReset() override {
    FakeEditorView::RowsReset();
    shown.assign(program ? static_cast<size_t>(program->LineCount()) : 0, false);
    Read(1, static_cast<int32_t>(shown.size()));
  }
  void Read(int32_t first, int32_t last) {
    if (!program) return;
    for (int32_t i = first; i <= last; ++i) shown[static_cast<size_t>(i - 1)] = program->Line(i).Jump;
  }
  // What the window asks to do in the event loop's next turn, done when
  // the loop turns.
  void ShowSizeLater(std::function<void()> show) override { later.push_back(std::move(show)); }
  void Turn() {
    auto due = std::move(later);
    later.clear();
    for (auto& f : due) f();
  }
  const Program* program = nullptr;
  std::vector<bool> shown;
  std::vector<std::function<void()>> later;
};

class IncrementalCounts : public testing::TempFolderTest {};

TEST_F(IncrementalCounts, SizesAndMarksAfterRandomEditsAreAFullRecounts) {
  const std::vector<int16_t> types(kChoosableTypes.begin(), kChoosableTypes.end());
  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0; };
    EditorHarness h;
    for (int16_t t = 1; t <= kInstructionTypeCount; ++t) h.dialogs.Register(t, std::make_unique<ChangingDialog>(random));
    MirrorView view;
    ProgramEditor editor({h.ui, h.state, h.models, h.dialogs, &h.display, &h.sim}, view);
    ASSERT_TRUE(editor.Create());
    ProgramEditor* const e = &editor;
    Program& p = e->xProgram();
    view.program = &p;
    view.RowsReset();
    for (int step = 0; step < 400; ++step) {
      const int32_t n = p.LineCount();
      const int32_t row = n ? 1 + pick(n) : 0;
      std::string what;
      Context ctx = e->MakeContext();
      // The window reopened from the file it saved at this step.
      std::optional<EditorHarness> reopened;
      switch (n < 4 ? 0 : pick(13)) {
        case 0:
        case 1:
          what = "insert";
          e->SetBookmark(row);
          e->OnAddFunction(types[static_cast<size_t>(pick(static_cast<int>(types.size())))]);
          break;
        case 2:
          what = "delete";
          e->SetBookmark(row);
          // A line that lines jump to goes too.
          h.ui.answers = {MsgResult::Yes};
          e->OnDeleteKey();
          h.ui.answers.clear();
          break;
        case 3:
          what = "paste";
          e->SetBookmark(row);
          // A cut line comes back under its own label, which lines may name.
          if (pick(2)) {
            h.ui.answers = {MsgResult::Yes};
            e->OnCut();
            h.ui.answers.clear();
          } else {
            e->OnCopy();
          }
          if (p.LineCount() == 0) break;
          e->SetBookmark(1 + pick(p.LineCount()));
          e->OnPaste();
          break;
        case 4: {
          what = "drop";
          ASSERT_TRUE(e->StartDrag(row));
          e->DropLine(e->DraggedLabel(), 1 + pick(n), pick(3) == 0);
          break;
        }
        case 5:
          what = "type";
          e->SetBookmark(row);
          e->ChangeType(types[static_cast<size_t>(pick(static_cast<int>(types.size())))]);
          break;
        case 6:
        case 7:
          what = "commit";  // the dialog of the line left behind is read back
          e->SetBookmark(row);
          e->UserRowChanged(1 + pick(n));
          break;
        case 8: {
          what = "rename";
          e->SetBookmark(row);
          ASSERT_TRUE(e->BeginLabelEdit());
          const std::string other = p.Line(1 + pick(n)).label();
          // Taken, refused (another line carries it), or a label only
          // jumps name so far.
          const std::string names[] = {"R" + std::to_string(step), "Nowhere", UpperAnsi(other), other};
          e->RenameFunctionLabel(names[pick(4)]);
          break;
        }
        case 9:
          what = "pick";  // a jump target chosen in a dialog
          e->SetBookmark(row);
          e->UpdateBookmarkedFunctionAndDisplayJump();
          break;
        case 10:
          what = "model";  // every line's size depends on its rows
          e->SetBookmark(row);
          h.ui.answers = {MsgResult::Yes};  // what the model cuts goes
          e->ChooseModel(pick(3));
          h.ui.answers.clear();
          break;
        case 11: {
          // The tables and registers through their editors, as the main
          // window runs them; the reserved table adds to every input line.
          e->SetBookmark(row);
          if (pick(3) == 0) {
            what = "registers";
            settings::RegisterEditor registers(ctx);
            registers.Load();
            registers.ChooseRow(1 + pick(static_cast<int>(p.Registers.size())));
            registers.SetName("N" + std::to_string(step));
            if (registers.Ok()) registers.CommitCurrentLine();
            break;
          }
          what = "tables";
          settings::TableEditor tables(ctx);
          tables.Load();
          int ean = 0;
          for (size_t t = 0; t < p.Tables.size(); ++t)
            if (p.Tables[t].Name == "EAN128tb") ean = static_cast<int>(t) + 1;
          if (ean == 0 && static_cast<int>(p.Tables.size()) < ctx.terminal().Tables) {
            tables.AppendTable("EAN128tb", 1);
            ean = static_cast<int>(p.Tables.size());
          }
          if (ean > 0) {
            tables.OnTableDisplay(ean);
            if (pick(2) && p.Tables[static_cast<size_t>(ean - 1)].Fields.size() > 1)
              tables.cmdRemoveField_Click();
            else
              tables.cmdAddField_Click();
          }
          if (!tables.Unload()) e->FormActivate();
          break;
        }
        case 12:
          if (pick(2)) {
            what = "compile";  // the model rule may lower exception keys
            e->PutCurrentLineAway();
            int16_t at = 0;
            OnCommand(ctx, p, &at);
            e->ReBind();
            e->FormActivate();
            break;
          }
          what = "reopen";
          ASSERT_TRUE(e->OnSave((dir / "random.app").string()));
          reopened.emplace();
          ASSERT_TRUE(reopened->editor->OnLoad((dir / "random.app").string()));
          break;
      }
      view.Turn();
      const std::string at = what + " at step " + std::to_string(step) + " seed " + std::to_string(seed);
      const std::string box = std::to_string(LenghtProgram(ctx, p) * 64) + " bytes";
      EXPECT_EQ(view.size, box) << at;
      EXPECT_EQ(e->SizeText(), box) << at;
      if (reopened) {
        EXPECT_EQ(reopened->view.size, box) << at;
      }
      // After every edit, in the lines and in the grid.
      const std::vector<bool> marks = MarksFromScratch(p);
      EXPECT_EQ(Marks(p), marks) << at;
      EXPECT_EQ(view.shown, marks) << at;
      if (p.LineCount() > 0) {
        const std::string label = p.Line(1 + pick(p.LineCount())).label();
        EXPECT_EQ(e->FindJumpToLabel(label), FirstJumpFromScratch(p, label)) << at;
        EXPECT_EQ(e->FindJumpToLabel("Nowhere"), FirstJumpFromScratch(p, "Nowhere")) << at;
        if (e->Bookmark() > 0) {
          EXPECT_EQ(e->JumpingLines(), JumpingFromScratch(p, p.Line(e->Bookmark()).label())) << at;
        }
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The view as the Qt grid has it: a row a run moves to is shown when the
// event loop next turns, which in this test it never does.
class LaterView : public testing::FakeEditorView {
 public:
  void ShowCurrentRow(int32_t p) override {
    FakeEditorView::ShowCurrentRow(p);
    ++shown;
  }
  void ShowCurrentRowLater(std::function<void()> show) override {
    ++asked;
    later = std::move(show);
  }
  int shown = 0, asked = 0;
  std::function<void()> later;
};

TEST(RunLine, ShownWhenTheRunWaitsOrEndsNotAtEveryStep) {
  EditorHarness h;
  LaterView view;
  ProgramEditor e({h.ui, h.state, h.models, h.dialogs, &h.display, &h.sim}, view);
  ASSERT_TRUE(e.Create());
  Program& p = e.xProgram();
  // Count to 50 in register 2, then ask for a text, then end.
  p.AppendLine(std::make_unique<BaseFunction>("Zero", testing::ClearRegister(2)));
  p.AppendLine(std::make_unique<BaseFunction>("Count", testing::AddOneToRegister(2)));
  p.AppendLine(std::make_unique<BaseFunction>("Again", testing::RegisterBelow(2, 50, "Count", "Ask")));
  p.AppendLine(std::make_unique<BaseFunction>("Ask", std::make_unique<FunctionText>()));
  p.AppendLine(std::make_unique<BaseFunction>("Last", std::make_unique<FunctionRemark>()));
  e.SetBookmark(5);
  view.shown = 0;

  std::vector<int32_t> rowsAtInput;
  h.sim.onInput = [&](Context&, InputBoxState&) { rowsAtInput.push_back(view.row); };
  h.sim.inputs = {"123"};
  e.OnRun();
  ASSERT_EQ(h.sim.started.size(), 103u);  // Zero, 50 turns of two lines, Ask and Last
  EXPECT_EQ(rowsAtInput, (std::vector<int32_t>{4}));
  EXPECT_EQ(view.row, 5);
  EXPECT_EQ(e.Bookmark(), 5);
  // Once when the input box opened, once at the end; one later showing
  // asked for, which shows nothing more once run.
  EXPECT_EQ(view.shown, 2);
  EXPECT_EQ(view.asked, 2);
  ASSERT_TRUE(view.later);
  view.later();
  EXPECT_EQ(view.shown, 2);
  EXPECT_TRUE(view.enabled);
}

}  // namespace
}  // namespace kelvrin
