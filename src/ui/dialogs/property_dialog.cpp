#include "ui/dialogs/property_dialog.h"

#include "model/clipboard_text.h"
#include "model/program.h"
#include "model/shared_state.h"
#include "model/terminal_configuration.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

namespace {

// Marks an operation in progress for its length, and the Context it acts
// on for the rules it runs.
class InProgress {
 public:
  InProgress(int& busy, Context*& current, Context& ctx) : busy_(busy), current_(current), saved_(current) {
    ++busy_;
    current_ = &ctx;
  }
  ~InProgress() {
    --busy_;
    current_ = saved_;
  }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;

 private:
  int& busy_;
  Context*& current_;
  Context* saved_;
};

// The lines of an instruction's block as a file holds them: what a commit
// compares to tell whether it changed the line.
std::vector<std::string> BlockLines(const Instruction& fnc) {
  LineBuffer out;
  fnc.OnSave(out);
  return out.Lines();
}

// A copy of the instruction made from its block.
std::unique_ptr<Instruction> CopyOf(const Instruction& fnc) {
  std::unique_ptr<Instruction> copy = CreateInstruction(fnc.FncType);
  if (!copy) return nullptr;
  std::vector<std::string> lines = BlockLines(fnc);
  if (!lines.empty()) lines.erase(lines.begin());
  LineBuffer in(std::move(lines));
  copy->OnLoad(in);
  return copy;
}

}  // namespace

PropertyDialog::PropertyDialog(DialogHost& host, SharedState& state, DialogOptions options)
    : host_(host), state_(state), options_(options) {}

PropertyDialog::~PropertyDialog() = default;

void PropertyDialog::OnDraw(Context& ctx, BaseFunction& line) {
  if (ctx.window.RunInProgress() || !line.Fnc) return;
  InProgress op(busy_, current_, ctx);
  // Drawn again for the line it shows, the window keeps the user's tab.
  const bool sameLine = filled_ == line.Fnc.get() && view_ && view_->IsLoaded();
  filled_ = nullptr;
  SetOpenFlag(true);
  if (view_) {
    view_->Load();
    view_->Layout(state_);
  }
  if (!sameLine) {
    tab = 0;
    if (view_) view_->ShowFirstTab();
  }
  LoadLists(ctx);
  // The window shows the line as it holds it: until the user changes a
  // control, a commit has nothing to write.
  edited_ = false;
  filling_ = true;
  try {
    Fill(ctx, *line.Fnc);
  } catch (...) {
  }
  filling_ = false;
  filled_ = line.Fnc.get();
  // One preview at the end: drawing midway would mix two lines on a display
  // that is not cleared.
  try {
    if (options_.preview)
      Preview(ctx);
    else
      HideDisplay(ctx);
  } catch (...) {
  }
  AfterDraw(ctx);
  RefreshView();
  if (view_) {
    view_->Show();
    if (options_.focusPanel) view_->FocusPanel();
  }
}

void PropertyDialog::OnUpdate(Context& ctx, BaseFunction& line) {
  // A window that takes no edits holds nothing the line does not: the line
  // stays as it is, whoever asks (a save or a copy during a transfer).
  if (ctx.window.RunInProgress() || !editable_ || !line.Fnc || line.Fnc.get() != filled_) return;
  InProgress op(busy_, current_, ctx);
  if (ReadsNothing()) {
    RefreshView();
    return;
  }
  // Shown, looked at and put away, a line stays as it is. Once the user has
  // changed what the window shows, the line takes the window's whole
  // read-back, except a register, table or field the model lacks, whose
  // list reads back what the line holds until the user chooses an entry. A
  // value typed back to what the window showed is no change. What was
  // written is said at once: the line's size and jumps follow from it.
  if (edited_) {
    std::exception_ptr failure;
    // A read-back that stopped at a member still leaves those before it.
    std::vector<std::string> now = ReadBackBlock(ctx, *line.Fnc, &failure);
    if (now != shown_ && now.size() >= 2 && now != BlockLines(*line.Fnc)) {
      now.erase(now.begin());
      LineBuffer in(std::move(now));
      line.Fnc->OnLoad(in);
      ctx.program().LineChanged(line);
    }
    edited_ = false;
    shown_.clear();
    if (failure) std::rethrow_exception(failure);
  }
  RefreshView();
  if (options_.jumps) ctx.window.DisplayJump();
}

std::vector<std::string> PropertyDialog::ReadBackBlock(Context& ctx, const Instruction& fnc,
                                                       std::exception_ptr* failure) {
  std::unique_ptr<Instruction> copy = CopyOf(fnc);
  if (!copy) return {};
  try {
    ReadBack(ctx, *copy);
  } catch (...) {
    if (failure) *failure = std::current_exception();
  }
  return BlockLines(*copy);
}

void PropertyDialog::OnClose(Context& ctx, BaseFunction& line) {
  (void)line;
  InProgress op(busy_, current_, ctx);
  if (!KeepsLineOnClose()) Forget();
  if (!view_ || !view_->IsLoaded()) return;
  state_.nDialogTop = view_->Top();
  state_.nDialogLeft = view_->Left();
  if (options_.unloadOnClose)
    Unload();
  else
    view_->Hide();
}

void PropertyDialog::Unload() {
  Forget();
  if (view_ && view_->IsLoaded()) view_->Unload();
  SetOpenFlag(false);
}

void PropertyDialog::Form_Load(Context& ctx) {
  InProgress op(busy_, current_, ctx);
  SetOpenFlag(true);
  tab = 0;
  if (view_) {
    view_->Load();
    view_->Layout(state_);
    view_->ShowFirstTab();
  }
  LoadLists(ctx);
  RefreshView();
  if (view_) view_->Show();
}

void PropertyDialog::OnTerminalDisplay() {
  WithContext([this](Context& ctx) { OnTerminalDisplay(ctx); });
}

void PropertyDialog::OnTerminalDisplay(Context& ctx) {
  try {
    if (options_.preview)
      Preview(ctx);
    else
      RPrint(ctx, ctx.terminal(), 1, 1, "", true);
  } catch (...) {
  }
}

void PropertyDialog::SetEditable(bool editable) {
  editable_ = editable;
  if (view_ && view_->IsLoaded()) view_->SetEditable(editable);
}

void PropertyDialog::HideWindow() {
  if (view_ && view_->IsLoaded()) view_->Hide();
}

void PropertyDialog::WithContext(const std::function<void(Context&)>& f) {
  try {
    if (current_) {
      f(*current_);
      return;
    }
    std::optional<Context> ctx = host_.ActiveContext();
    if (ctx) f(*ctx);
  } catch (...) {
    // An event routine reports nothing; the window stays as it is.
  }
}

void PropertyDialog::RefreshView() {
  if (view_ && view_->IsLoaded()) {
    // A window loaded anew takes edits or not as the dialog does.
    view_->SetEditable(editable_);
    view_->Refresh();
  }
  RefreshOthers();
}

void PropertyDialog::Changed(Context& ctx) {
  if (!options_.preview || filling_) return;
  try {
    Preview(ctx);
  } catch (...) {
  }
}

// ---- The user's acts ----

void PropertyDialog::BeforeEdit() {
  if (edited_ || !filled_ || Busy() || !editable_) return;
  // What the window reads back as it stands, before the user's first
  // change: read once, when the user begins to edit, never at a draw.
  WithContext([this](Context& ctx) {
    const Instruction* line = FilledLine(ctx);
    if (!line) return;
    filling_ = true;
    shown_ = ReadBackBlock(ctx, *line, nullptr);
    filling_ = false;
    edited_ = true;
  });
}

const Instruction* PropertyDialog::FilledLine(Context& ctx) const {
  // Most often the current line; a line that went without its OnClose is
  // none of the program's, and is not looked at.
  const Program& p = ctx.program();
  const int32_t current = ctx.window.Bookmark();
  if (current >= 1 && current <= p.LineCount() && p.Line(current).Fnc.get() == filled_) return filled_;
  for (int32_t i = 1; i <= p.LineCount(); ++i)
    if (p.Line(i).Fnc.get() == filled_) return filled_;
  return nullptr;
}

void PropertyDialog::Mark() {
  if (Busy() || !editable_) return;
  WithContext([](Context& ctx) { ctx.program().bModified = true; });
}

void PropertyDialog::BoxEdited(PositionBox& box, const std::string& text) {
  if (box.text == text) return;
  BeforeEdit();
  box.text = text;
  Mark();
  WithContext([this](Context& ctx) { Changed(ctx); });
  RefreshView();
}

void PropertyDialog::BoxLeft(PositionBox& box) {
  if (Busy()) return;
  BeforeEdit();
  WithContext([&](Context& ctx) {
    const std::string before = box.text;
    box.Leave(ctx);
    PositionRepaired(ctx, box);
    if (box.text != before) Changed(ctx);
  });
  RefreshView();
}

void PropertyDialog::BoxSpin(PositionBox& box, int delta) {
  if (Busy()) return;
  BeforeEdit();
  Mark();
  WithContext([&](Context& ctx) {
    box.Spin(ctx, delta);
    PositionSpun(ctx, box, delta);
    Changed(ctx);
  });
  RefreshView();
}

void PropertyDialog::TextEdited(TextBox& box, const std::string& text) {
  if (box.text == text) return;
  BeforeEdit();
  box.text = text;
  Mark();
  WithContext([this](Context& ctx) { Changed(ctx); });
  RefreshView();
}

void PropertyDialog::TextLeft(TextBox& box) { (void)box; }

void PropertyDialog::ListChosen(PositionList& list, int index) {
  if (Busy()) return;
  const bool same = index == list.index;
  // The entry already chosen, chosen again, changes nothing, unless it is a
  // table whose choice empties its field list's.
  if (!same || (list.fields && !list.chooseFirstField)) Mark();
  if (list.chooseFirstField && same) return;
  BeforeEdit();
  WithContext([&](Context& ctx) {
    ChooseList(ctx, list, index);
    if (list.chooseFirstField && list.fields && !list.fields->items.empty()) list.fields->index = 0;
  });
  RefreshView();
}

void PropertyDialog::CodedChosen(CodedList& list, int index) {
  if (Busy()) return;
  BeforeEdit();
  if (index != list.index) Mark();
  list.index = index;
  WithContext([&](Context& ctx) {
    CodedRule(ctx, list);
    Changed(ctx);
  });
  RefreshView();
}

void PropertyDialog::OptionChosen(OptionGroup& group, int kind) {
  if (Busy()) return;
  BeforeEdit();
  Mark();
  WithContext([&](Context& ctx) { ChooseOption(ctx, group, kind); });
  RefreshView();
}

void PropertyDialog::CheckClicked(CheckBox& box, bool value) {
  if (Busy()) return;
  BeforeEdit();
  Mark();
  WithContext([&](Context& ctx) {
    SetCheck(ctx, box, value ? kTicked : kUnticked);
    Changed(ctx);
  });
  RefreshView();
}

void PropertyDialog::JumpEdited(JumpCombo& combo, const std::string& text) {
  if (combo.text == text) return;
  BeforeEdit();
  combo.text = text;
  Mark();
}

void PropertyDialog::JumpPicked(JumpCombo& combo, const std::string& text) {
  if (Busy()) return;
  BeforeEdit();
  if (combo.text != text) Mark();
  combo.text = text;
  // The pick commits the whole window at once and redraws the jump marks.
  WithContext([](Context& ctx) { ctx.window.UpdateBookmarkedFunctionAndDisplayJump(); });
  RefreshView();
}

// ---- Rules shared by the acts and by filling ----

void PropertyDialog::ChooseList(Context& ctx, PositionList& list, int index) {
  list.index = index >= 0 && index < static_cast<int>(list.items.size()) ? index : -1;
  list.keepMember = false;
  if (list.fields) {
    list.fields->items = list.index >= 0 ? FieldNames(ctx, list.index + 1) : std::vector<std::string>();
    list.fields->index = -1;
    list.fields->keepMember = false;
  }
  Changed(ctx);
}

void PropertyDialog::SetCheck(Context& ctx, CheckBox& box, int value) {
  if (box.value == value) return;
  box.value = value;
  CheckRule(ctx, box);
}

void PropertyDialog::ChooseOption(Context& ctx, OptionGroup& group, int kind) {
  group.kind = group.HasButton(kind) ? kind : -1;
  group.Enable();
  OptionRule(ctx, group);
  Changed(ctx);
}

void PropertyDialog::ShowTable(Context& ctx, PositionList& tables, int16_t member) {
  tables.Show(member);
  if (tables.fields) {
    tables.fields->items =
        tables.index >= 0 ? FieldNames(ctx, tables.index + 1) : std::vector<std::string>();
    tables.fields->index = -1;
    tables.fields->keepMember = false;
  }
  Changed(ctx);
}

void PropertyDialog::FillOperand(Context& ctx, OperandGroup& g, int flag, const std::string& label,
                                 int16_t table, int16_t field, int16_t reg, int16_t index) {
  g.txtLabel.text = label;
  ShowTable(ctx, g.cmbTable, table);
  g.cmbField.Show(field);
  g.cmbRegister.Show(reg);
  if (g.kind.HasButton(3)) g.cmbIndex.Show(index);
  ChooseOption(ctx, g.kind, flag);
}

void PropertyDialog::ReadOperand(Context& ctx, OperandGroup& g, uint8_t& flag, std::string& label,
                                 int16_t& table, int16_t& field, int16_t& reg, int16_t* index) {
  (void)ctx;
  label = g.txtLabel.text;
  table = g.cmbTable.Read(table);
  field = g.cmbField.Read(field);
  reg = g.cmbRegister.Read(reg);
  if (index) *index = g.cmbIndex.Read(*index);
  flag = static_cast<uint8_t>(g.kind.Read(flag));
}

void PropertyDialog::LoadOperandLists(const std::vector<std::string>& tables,
                                      const std::vector<std::string>& regs, OperandGroup& g) {
  g.cmbTable.items = tables;
  g.cmbTable.index = -1;
  g.cmbRegister.items = regs;
  g.cmbRegister.index = -1;
  if (g.kind.HasButton(3)) {
    g.cmbIndex.items = tables;
    g.cmbIndex.index = -1;
  }
}

std::vector<std::string> PropertyDialog::TableNames(Context& ctx) {
  std::vector<std::string> names;
  for (const auto& t : ctx.program().Tables) names.push_back(t.Name);
  return names;
}

std::vector<std::string> PropertyDialog::RegisterNames(Context& ctx) {
  std::vector<std::string> names;
  for (const auto& r : ctx.program().Registers) names.push_back(r.Name);
  return names;
}

std::shared_ptr<const SortedLabels> PropertyDialog::LineLabels(Context& ctx) {
  return ctx.program().Labels().Sorted();
}

std::vector<std::string> PropertyDialog::FieldNames(Context& ctx, int tablePosition) {
  std::vector<std::string> names;
  const auto& tables = ctx.program().Tables;
  if (tablePosition < 1 || tablePosition > static_cast<int>(tables.size())) return names;
  for (const auto& f : tables[tablePosition - 1].Fields) names.push_back(f.Name);
  return names;
}

void PropertyDialog::HideDisplay(Context& ctx) {
  if (!ctx.display) return;
  try {
    if (!ctx.display->IsLoaded()) ctx.display->Load();
    ctx.display->Hide();
  } catch (...) {
  }
}

void ClearLine::OnDraw(Context& ctx, BaseFunction& line) {
  (void)line;
  if (ctx.window.RunInProgress() || !ctx.display) return;
  try {
    if (!ctx.display->IsLoaded()) ctx.display->Load();
    ctx.display->Hide();
  } catch (...) {
  }
}

}  // namespace kelvrin
