#include "ui/editor/program_editor.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

#include "compiler/compiler.h"
#include "link/transfer.h"
#include "model/ansi.h"
#include "model/clipboard_text.h"
#include "model/listing.h"
#include "model/program_file.h"
#include "model/program_read_ahead.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"
#include "simulator/terminal_display.h"
#include "ui/dialogs/line_dialogs.h"

namespace kelvrin {

namespace {

// Runs one step of an operation whose steps are skipped when they fail.
template <typename F>
void Skip(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// The hourglass for the length of a scope, restored on every path.
class Hourglass {
 public:
  explicit Hourglass(Ui& ui) : ui_(ui) { ui_.SetHourglass(true); }
  ~Hourglass() { ui_.SetHourglass(false); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  Ui& ui_;
};

std::string TrimSpaces(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

bool HoldsControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// The clipboard form of a copied line starts with the line that opens a
// line block.
bool BeginsWithLineBlock(const std::string& text) {
  static constexpr std::string_view kOpen = "BEGIN Function";
  if (text.compare(0, kOpen.size(), kOpen) != 0) return false;
  return text.size() == kOpen.size() || text[kOpen.size()] == '\r' || text[kOpen.size()] == '\n';
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
  return UpperAnsi(a) < UpperAnsi(b);
}

// Reads the line block that a line's OnSave wrote; what the block leaves out
// and depends on the model follows the window's model of `modelRows` rows.
std::unique_ptr<BaseFunction> ReadLineBlock(SourceReader& in, int16_t modelRows) {
  std::string first;
  while (in.ReadSourceLine(first))
    if (first == "BEGIN Function") break;
  if (first != "BEGIN Function") return nullptr;
  auto line = std::make_unique<BaseFunction>();
  try {
    line->OnLoad(in, modelRows);
  } catch (const ConversionError&) {
  }
  if (!line->Fnc) return nullptr;
  return line;
}

}  // namespace

ProgramEditor::ProgramEditor(Services services, EditorView& view) : s_(services), view_(view) {
  labelCounter_.fill(1);
  s_.state.bDraggingFunction = false;
  program_.Watch(this);
}

ProgramEditor::~ProgramEditor() { program_.Watch(nullptr); }

Context ProgramEditor::MakeContext() {
  Context ctx{*this, s_.ui, s_.state};
  ctx.display = s_.display;
  return ctx;
}

bool ProgramEditor::Create() {
  caption_ =
      LoadStringResource(Text::ProgramNamePrefix) + std::to_string(s_.state.nProgram) + ".app";
  ++s_.state.nProgram;
  view_.SetCaption(caption_);
  if (s_.models.empty()) {
    s_.ui.MessageBox(LoadStringResource(Text::NoTerminalModel), MsgIcon::None);
    return false;
  }
  ChooseModel(std::min<int>(2, static_cast<int>(s_.models.size()) - 1));
  return true;
}

// ---------------------------------------------------------------- model choice

std::string ProgramEditor::ModelChoice() const {
  return model_ >= 0 && model_ < static_cast<int>(s_.models.size())
             ? s_.models[model_].Name
             : std::string();
}

bool ProgramEditor::SetModelChoice(const std::string& name) {
  for (size_t i = 0; i < s_.models.size(); ++i) {
    if (s_.models[i].Name == name) {
      Editing editing(*this);
      model_ = static_cast<int>(i);
      view_.ShowModel(model_);
      ApplyModel();
      return true;
    }
  }
  return false;
}

bool ProgramEditor::Agrees(const std::string& question) {
  return s_.ui.MessageBox(question, MsgIcon::Exclamation, MsgButtons::YesNo, "", MsgResult::No) ==
         MsgResult::Yes;
}

std::string ProgramEditor::ModelChoiceQuestion(const TerminalConfiguration& model) const {
  // What the model's choice cuts from the end of the program, as
  // ApplyModel cuts it.
  const auto& tables = program_.Tables;
  const size_t keptTables = static_cast<size_t>(std::max<int>(0, model.Tables));
  const size_t goneTables = tables.size() > keptTables ? tables.size() - keptTables : 0;
  size_t goneFields = 0;
  for (size_t i = keptTables; i < tables.size(); ++i) goneFields += tables[i].Fields.size();
  const size_t keptRegisters = static_cast<size_t>(std::max<int>(0, model.Registers));
  const size_t goneRegisters =
      program_.Registers.size() > keptRegisters ? program_.Registers.size() - keptRegisters : 0;
  if (goneTables == 0 && goneRegisters == 0) return {};
  std::string text = model.Name + LoadStringResource(Text::ModelChoiceRemoves);
  if (goneTables > 0) {
    text += "\r\n" + LoadStringResource(Text::ModelChoiceTables) + std::to_string(goneTables);
    text += "\r\n" + LoadStringResource(Text::ModelChoiceFields) + std::to_string(goneFields);
  }
  if (goneRegisters > 0)
    text += "\r\n" + LoadStringResource(Text::ModelChoiceRegisters) + std::to_string(goneRegisters);
  text += "\r\n\r\n" + LoadStringResource(Text::ModelChoiceAnyway);
  return text;
}

bool ProgramEditor::MayTakeModel(const TerminalConfiguration& model) {
  const std::string text = ModelChoiceQuestion(model);
  if (text.empty()) return true;
  // While the question is up the list shows the model the program has.
  view_.ShowModel(model_);
  // Enter keeps the present model and everything the program holds.
  return Agrees(text);
}

bool ProgramEditor::ModelChoiceAsks(int index) const {
  return index >= 0 && index < static_cast<int>(s_.models.size()) && model_ >= 0 && !Busy() &&
         !ModelChoiceQuestion(s_.models[index]).empty();
}

void ProgramEditor::ChooseModel(int index) {
  if (index < 0 || index >= static_cast<int>(s_.models.size())) return;
  // The user's choice that would cut tables or registers asks first; a No,
  // as a run or a transfer, leaves the list on the present model.
  if (model_ >= 0 && (Busy() || !MayTakeModel(s_.models[index]))) {
    view_.ShowModel(model_);
    return;
  }
  {
    Editing editing(*this);
    model_ = index;
    view_.ShowModel(model_);
    ApplyModel();
  }
  // The display takes the new screen's size at once; then the current line
  // is drawn again for the new model (its preview and its dialog's limits),
  // what the user typed into the dialog committed first. The drawing may
  // ask about the model's keys: not inside the list's signal.
  Context ctx = Ctx();
  Skip([&] { FitDisplayToModel(ctx, terminal_); });
  view_.Post([this] { DrawForModel(); });
}

void ProgramEditor::DrawForModel() {
  if (Busy()) return;
  BaseFunction* line = LineAt(bookmark_);
  LineDialog* d = line ? s_.dialogs.For(*line) : nullptr;
  if (!d || DrawnLine() != line || !d->Shown()) return;
  Commit();
  Draw(bookmark_);
}

void ProgramEditor::ApplyModel() {
  // The model's rows, and the tables and registers cut or added below, are
  // what every line's size depends on besides the line.
  sizeDue_ = true;
  // The display text shown so far stays with the window.
  std::string shown = terminal_.DisplayText();
  terminal_ = s_.models[model_];
  if (!shown.empty()) {
    Context ctx = Ctx();
    RestoreDisplay(ctx, terminal_);
  }
  auto& tables = program_.Tables;
  if (!tables.empty()) {
    while (static_cast<int>(tables.size()) > terminal_.Tables) tables.pop_back();
  } else {
    Table t;
    t.Name = LoadStringResource(Text::Table) + "1";
    t.MaxRecords = 100;
    auto field = [](int text, uint8_t type, int16_t size, char align, char fill, char from,
                    char to) {
      Field f;
      f.Name = LoadStringResource(text);
      f.FieldType = type;
      f.Size = size;
      f.Alignment = static_cast<uint8_t>(align);
      f.Fill = static_cast<uint8_t>(fill);
      f.CharacterFrom = static_cast<uint8_t>(from);
      f.CharacterTo = static_cast<uint8_t>(to);
      return f;
    };
    t.Fields.push_back(field(Text::FirstTableFieldDate, 2, 8, '0', '0', '-', '9'));
    t.Fields.push_back(field(Text::FirstTableFieldTime, 1, 8, '0', '0', '0', ':'));
    t.Fields.push_back(
        field(Text::FirstTableFieldText, 0, terminal_.StringSize, '1', ' ', ' ', 'z'));
    t.Fields.push_back(
        field(Text::FirstTableFieldNumber, 0, terminal_.StringSize, '0', ' ', '0', '9'));
    tables.push_back(std::move(t));
  }
  auto& regs = program_.Registers;
  if (static_cast<int>(regs.size()) < terminal_.Registers) {
    while (static_cast<int>(regs.size()) < terminal_.Registers) {
      Register r;
      size_t i = regs.size() + 1;
      r.Name = i == 1 ? LoadStringResource(Text::StatusRegisterName)
                      : LoadStringResource(Text::Register) + std::to_string(i);
      regs.push_back(std::move(r));
    }
  } else {
    while (static_cast<int>(regs.size()) > terminal_.Registers) regs.pop_back();
  }
}

// ---------------------------------------------------------------- grid

bool ProgramEditor::Busy() const {
  return run_.Run || s_.state.bProgramRunning || link::TransferRunning(s_.state);
}

BaseFunction* ProgramEditor::LineAt(int32_t position) {
  if (position < 1 || position > program_.LineCount()) return nullptr;
  return &program_.Line(position);
}

void ProgramEditor::Draw(int32_t position) {
  BaseFunction* line = LineAt(position);
  if (!line) return;
  drawn_ = line;
  drawnAt_ = position;
  if (LineDialog* d = s_.dialogs.For(*line)) {
    Context ctx = Ctx();
    Skip([&] { d->OnDraw(ctx, *line); });
  }
}

BaseFunction* ProgramEditor::DrawnLine() {
  if (!drawn_) return nullptr;
  // Where it was drawn, or at the current row, unless lines came or went.
  if (LineAt(drawnAt_) == drawn_) return drawn_;
  if (LineAt(bookmark_) == drawn_) {
    drawnAt_ = bookmark_;
    return drawn_;
  }
  for (int32_t i = 1; i <= program_.LineCount(); ++i) {
    if (&program_.Line(i) == drawn_) {
      drawnAt_ = i;
      return drawn_;
    }
  }
  drawn_ = nullptr;
  return nullptr;
}

void ProgramEditor::Commit() {
  BaseFunction* line = DrawnLine();
  if (!line) return;
  if (LineDialog* d = s_.dialogs.For(*line)) {
    // The dialog writes into this line only, and says so: the marks it asks
    // for follow from that line's change.
    KnownChanges known(*this);
    Editing editing(*this);
    Context ctx = Ctx();
    Skip([&] { d->OnUpdate(ctx, *line); });
  }
}

void ProgramEditor::Close(int32_t position) {
  BaseFunction* line = DrawnLine();
  if (!line) line = LineAt(position);
  drawn_ = nullptr;
  if (!line) return;
  if (LineDialog* d = s_.dialogs.For(*line)) {
    Context ctx = Ctx();
    Skip([&] { d->OnClose(ctx, *line); });
  }
}

int32_t ProgramEditor::IndexFromBookmark(std::optional<int32_t> start, int32_t offset) const {
  const int32_t n = program_.LineCount();
  int32_t index;
  if (start) {
    int32_t s = std::min(*start, n);
    index = s + offset;
  } else {
    index = offset >= 0 ? offset : n + offset;
  }
  return index >= 1 && index <= n ? index : 0;
}

std::vector<GridRow> ProgramEditor::FetchRows(std::optional<int32_t> start, int32_t offset,
                                              int32_t count) const {
  std::vector<GridRow> rows;
  for (int32_t i = 0; i < count; ++i) {
    int32_t p = IndexFromBookmark(start, offset + i);
    if (p == 0) break;
    const BaseFunction& line = program_.Line(p);
    rows.push_back({p, line.Jump, line.Fnc ? line.Fnc->FncType : int16_t{0}, line.label()});
  }
  return rows;
}

void ProgramEditor::RowChange(int32_t oldPosition) {
  if (s_.state.bDraggingFunction || s_.state.bProgramRunning || run_.Run) return;
  Hourglass busy(s_.ui);
  // A delete or a paste puts the dialog away; what the user typed into a
  // dialog drawn since then goes into the line it was drawn for, wherever
  // that line now stands.
  if (lastEdit_ == EditOp::deleteOp || lastEdit_ == EditOp::pasteOp) lastEdit_ = EditOp::nothingOp;
  Commit();
  Close(oldPosition);
  Draw(bookmark_);
  view_.FocusGrid();
}

void ProgramEditor::MoveCurrentRow(int32_t position) {
  int32_t old = bookmark_;
  bookmark_ = position;
  view_.ShowCurrentRow(position);
  if (old != position) RowChange(old);
}

void ProgramEditor::UserRowChanged(int32_t position) {
  int32_t old = bookmark_;
  bookmark_ = IndexFromBookmark(position, 0);
  if (old != bookmark_) RowChange(old);
}

void ProgramEditor::RowClicked(int32_t position) {
  if (position != bookmark_ || bookmark_ == 0 || bEditingCell || Busy() ||
      s_.state.bDraggingFunction)
    return;
  BaseFunction* line = LineAt(bookmark_);
  LineDialog* d = line ? s_.dialogs.For(*line) : nullptr;
  if (!d) return;
  BaseFunction* drawn = DrawnLine();
  if (drawn == line && d->Shown()) return;
  // A dialog put away under a modal window, or after a delete: what it
  // still holds goes into its line before the line is shown again.
  Commit();
  Draw(bookmark_);
  view_.FocusGrid();
}

bool ProgramEditor::Running() const { return run_.Run || s_.state.bProgramRunning; }

void ProgramEditor::SetBookmark(int32_t position) {
  if (!Running()) {
    MoveCurrentRow(IndexFromBookmark(position, 0));
    return;
  }
  // A run moves the current line at every step, millions of times a second:
  // the grid shows it once a turn of the event loop, and at once when the
  // run waits or ends (ShowRunLine). No dialog follows the line in a run.
  bookmark_ = IndexFromBookmark(position, 0);
  if (runLineDue_) return;
  runLineDue_ = true;
  view_.ShowCurrentRowLater([this] { ShowRunLine(); });
}

void ProgramEditor::ShowRunLine() {
  if (!runLineDue_) return;
  runLineDue_ = false;
  view_.ShowCurrentRow(bookmark_);
}

void ProgramEditor::ReBind() {
  bookmark_ = IndexFromBookmark(bookmark_, 0);
  view_.RowsReset();
  view_.ShowCurrentRow(bookmark_);
}

void ProgramEditor::Refresh() {
  if (program_.LineCount() > 0) view_.RowsChanged(1, program_.LineCount());
}

void ProgramEditor::EnabledProgram(bool enabled) {
  // A run that ends shows the line it ended at.
  ShowRunLine();
  view_.SetEnabled(enabled);
}

void ProgramEditor::FormActivate() {
  if (bookmark_ != 0) Draw(bookmark_);
  lastEdit_ = EditOp::nothingOp;
}

void ProgramEditor::Deactivate() {
  if (bookmark_ == 0) return;
  Commit();
  Close(bookmark_);
}

void ProgramEditor::PutCurrentLineAway() { Deactivate(); }

void ProgramEditor::ProgramChanged() {
  sizeDue_ = true;
  if (editing_ > 0 || sizeAsked_) return;
  sizeAsked_ = true;
  view_.ShowSizeLater([this] {
    sizeAsked_ = false;
    ShowSizeIfDue();
  });
}

void ProgramEditor::ShowSizeIfDue() {
  if (!sizeDue_) return;
  sizeDue_ = false;
  if (size_.empty() && program_.LineCount() == 0) return;
  ShowSize();
}

void ProgramEditor::ShowSize() {
  sizeDue_ = false;
  int32_t length = 0;
  Context ctx = Ctx();
  Skip([&] { length = SizeCount(ctx, program_, sizes_); });
  std::string text = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(length) * 64u)) + " bytes";
  if (text == size_) return;
  size_ = std::move(text);
  view_.SetSizeText(size_);
}

bool ProgramEditor::Full() {
  if (program_.LineCount() < Program::kMaxLines) return false;
  // A drop asks here from inside the toolkit's drag.
  s_.ui.PostMessageBox(LoadStringResource(Text::ProgramFull), MsgIcon::Exclamation);
  return true;
}

bool ProgramEditor::BeginLabelEdit() {
  if (Busy() || bookmark_ == 0) return false;
  bEditingCell = true;
  return true;
}

void ProgramEditor::OnDeleteKey() {
  if (bEditingCell || Busy()) return;
  program_.bModified = true;
  OnDelete();
}

void ProgramEditor::ChangeType(int16_t fncType) {
  BaseFunction* line = LineAt(bookmark_);
  if (!line || Busy()) return;
  auto fnc = CreateInstruction(fncType);
  if (!fnc) return;
  fnc->FitUngivenToModel(xTerminalConfiguration().Rows);
  Editing editing(*this);
  Commit();
  Close(bookmark_);
  line->Fnc = std::move(fnc);
  program_.LineChanged(bookmark_);
  program_.bModified = true;
  view_.RowsChanged(bookmark_, bookmark_);
  UpdateMarks();
  Draw(bookmark_);
}

std::vector<std::string> ProgramEditor::JumpingLines() const {
  std::vector<std::string> labels;
  if (bookmark_ < 1 || bookmark_ > program_.LineCount()) return labels;
  const std::string& target = program_.Line(bookmark_).label();
  for (int32_t i = 1; i <= program_.LineCount(); ++i) {
    const BaseFunction& line = program_.Line(i);
    if (!line.Fnc) continue;
    for (const std::string& t : line.Fnc->JumpTargets())
      if (t == target) labels.push_back(line.label());
  }
  std::stable_sort(labels.begin(), labels.end(), LessWithoutCase);
  return labels;
}

// ---------------------------------------------------------------- labels

void ProgramEditor::DisplayJump() {
  if (knownChanges_ > 0) {
    UpdateMarks();
    return;
  }
  // Called from outside this window's own edits: any line may have changed.
  program_.Labels().RecomputeMarks();
  Refresh();
}

void ProgramEditor::UpdateMarks() {
  for (int32_t position : program_.Labels().UpdateMarks()) view_.RowsChanged(position, position);
}

void ProgramEditor::UpdateBookmarkedFunctionAndDisplayJump() {
  KnownChanges known(*this);
  Editing editing(*this);
  if (BaseFunction* line = DrawnLine()) {
    if (LineDialog* d = s_.dialogs.For(*line)) {
      Context ctx = Ctx();
      d->OnUpdate(ctx, *line);
    }
  }
  UpdateMarks();
}

std::string ProgramEditor::nextInstructionLabel(const BaseFunction& line) {
  return line.Fnc ? NextFreeLabel(line.Fnc->FncType) : std::string();
}

std::string ProgramEditor::NextFreeLabel(int16_t fncType) {
  const InstructionType* type = FindInstructionType(fncType);
  if (!type) return "";
  const std::string name = LoadStringResource(type->NameText);
  int32_t& counter = labelCounter_[fncType - 1];
  // A number at or above the most lines a program holds is never needed.
  for (int32_t n = counter; n < Program::kMaxLines; ++n) {
    std::string label = name + std::to_string(n);
    if (!program_.FindFncLabel(label, 0)) {
      counter = n + 1;
      return label;
    }
  }
  return "";
}

int32_t ProgramEditor::FindJumpToLabel(const std::string& label) const {
  return program_.Labels().FirstJumpTo(label);
}

void ProgramEditor::RenameFunctionLabel(const std::string& cellText) {
  bEditingCell = false;
  BaseFunction* line = LineAt(bookmark_);
  if (!line) return;
  program_.bModified = true;
  const std::string old = line->label();
  const std::string name = TrimSpaces(cellText);
  // The commit comes from the grid's editor closing, often because the focus
  // left it for a menu being opened: the old label is back at once, and the
  // box waits until the toolkit has finished.
  if (HoldsControlCharacter(name)) {
    view_.SetCellText(old);
    s_.ui.PostMessageBox(LoadStringResource(Text::LabelHoldsControl), MsgIcon::Critical);
    return;
  }
  if (name.empty() || program_.FindFncLabel(name, bookmark_)) {
    view_.SetCellText(old);
    s_.ui.PostMessageBox(LoadStringResource(Text::LabelEmptyOrUsed), MsgIcon::Critical);
    return;
  }
  if (Busy()) {
    view_.SetCellText(old);
    return;
  }
  // A dialog open on this line must not write the old target back.
  bool ownFields = false;
  if (line->Fnc)
    for (const std::string& t : line->Fnc->JumpTargets()) ownFields = ownFields || t == old;
  if (ownFields) {
    Commit();
    Close(bookmark_);
  }
  program_.Relabel(bookmark_, name);
  program_.RenameJumpTargets(old, name);
  view_.SetCellText(name);
  UpdateMarks();
  if (ownFields) Draw(bookmark_);
}

// ---------------------------------------------------------------- inserting

bool ProgramEditor::InsertFunction(std::unique_ptr<BaseFunction> item, bool bBefore) {
  Editing editing(*this);
  if (bEditingCell) RenameFunctionLabel(view_.CellText());
  if (Full()) return false;
  const int32_t n = program_.LineCount();
  int32_t p = n == 0 ? 0 : IndexFromBookmark(bookmark_, 0);
  int32_t at;  // position the line takes
  if (p == 0)
    at = 1;
  else if (bBefore && bookmark_ == p)
    at = p;
  else
    at = p + 1;
  if (!program_.InsertLine(std::move(item), at - 1)) return false;
  view_.RowsInserted(at, 1);
  // Lines may already name the new line's label.
  UpdateMarks();
  // Without a current row the new line becomes current.
  MoveCurrentRow(p == 0 ? at : (bBefore ? p : p + 1));
  return true;
}

bool ProgramEditor::InsertFunctionBeforeCurrent(std::unique_ptr<BaseFunction> item) {
  Editing editing(*this);
  if (Full()) return false;
  int32_t p = program_.LineCount() == 0 ? 1 : IndexFromBookmark(bookmark_, 0);
  if (p == 0) return false;
  if (!program_.InsertLine(std::move(item), p - 1)) return false;
  view_.RowsInserted(p, 1);
  UpdateMarks();
  bookmark_ = p;
  view_.ShowCurrentRow(p);
  return true;
}

void ProgramEditor::OnAddFunction(int16_t fncType) {
  const InstructionType* type = FindInstructionType(fncType);
  if (!type || Busy()) return;
  if (bEditingCell) RenameFunctionLabel(view_.CellText());
  if (Full()) return;
  auto fnc = CreateInstruction(fncType);
  if (!fnc) return;
  fnc->FitUngivenToModel(xTerminalConfiguration().Rows);
  std::string label = NextFreeLabel(fncType);
  if (label.empty()) return;
  auto line = std::make_unique<BaseFunction>(std::move(label), std::move(fnc));
  program_.bModified = true;
  InsertFunction(std::move(line), false);
}

// ---------------------------------------------------------------- clipboard

void ProgramEditor::OnCopy() {
  if (bEditingCell) {
    lastEdit_ = EditOp::textOp;
    bClipboardHoldsFunction = false;
    s_.ui.SetClipboardText(view_.CellSelectedText());
    return;
  }
  BaseFunction* line = LineAt(bookmark_);
  if (!line) return;
  lastEdit_ = EditOp::copyOp;
  bClipboardHoldsFunction = true;
  Hourglass busy(s_.ui);
  Commit();
  ClipboardText block;
  Skip([&] { line->OnSave(block); });
  s_.ui.SetClipboardText(block.Text());
}

void ProgramEditor::OnCut() {
  OnCopy();
  if (!bEditingCell) program_.bModified = true;
  OnDelete();
}

void ProgramEditor::OnPaste() {
  if (bEditingCell) {
    std::string clip = s_.ui.ClipboardText();
    // A copied line is no label text.
    if (BeginsWithLineBlock(clip)) return;
    std::string text = view_.CellText();
    // A label is one line: the pasted text ends at its first line end.
    clip = clip.substr(0, clip.find_first_of("\r\n"));
    size_t k = std::min<size_t>(static_cast<size_t>(std::max(0, view_.CellCaret())), text.size());
    view_.SetCellText(text.substr(0, k) + clip + text.substr(k));
    return;
  }
  if (Busy()) return;
  // Whichever window copied it, a line on the clipboard is pasted as a line;
  // any other text is not.
  // A large text takes a while to come from another program.
  std::optional<Hourglass> busy(std::in_place, s_.ui);
  std::string text = s_.ui.ClipboardText();
  if (!BeginsWithLineBlock(text)) return;
  // The clipboard's text as it was given: the clipboard itself stays as it is.
  ClipboardText clip(std::move(text));
  std::unique_ptr<BaseFunction> line = ReadLineBlock(clip, xTerminalConfiguration().Rows);
  if (!clip.Error().empty()) {
    // The block ends at a line no program holds: nothing of it is pasted.
    busy.reset();
    s_.ui.MessageBox(clip.Error(), MsgIcon::Exclamation);
    return;
  }
  if (!line) return;
  // This window's own copy gets a fresh label; a line from elsewhere keeps
  // its label while no line of this program carries it.
  const bool fresh = (bClipboardHoldsFunction && lastEdit_ == EditOp::copyOp) ||
                     program_.FindFncLabel(line->label(), 0);
  if (fresh) {
    std::string label = nextInstructionLabel(*line);
    if (label.empty()) return;
    line->SetLabel(label);
  }
  lastEdit_ = EditOp::pasteOp;
  if (Full()) return;
  if (program_.LineCount() > 0 && bookmark_ == 0) return;
  const int32_t current = bookmark_;
  if (program_.LineCount() > 0) {
    Commit();
    Close(current);
  }
  if (!InsertFunctionBeforeCurrent(std::move(line))) return;
  program_.bModified = true;
  Draw(bookmark_);
}

void ProgramEditor::OnDelete() {
  if (bEditingCell) {
    view_.DeleteCellSelection();
    return;
  }
  if (Busy()) return;
  BaseFunction* line = LineAt(bookmark_);
  if (line) {
    int32_t j = FindJumpToLabel(line->label());
    bool go = true;
    if (j != -1) {
      // Enter keeps the line: a jump to it would be left without a target.
      go = Agrees("\"" + program_.Line(j).label() + "\" " +
                  LoadStringResource(Text::JumpsToLineDeleteAnyway));
    }
    if (go) {
      Editing editing(*this);
      {
        Hourglass busy(s_.ui);
        const int32_t at = bookmark_;
        Close(at);
        program_.RemoveLine(at);
        view_.RowsRemoved(at, 1);
        if (bookmark_ > program_.LineCount()) bookmark_ = program_.LineCount();
        view_.ShowCurrentRow(bookmark_);
        UpdateMarks();
      }
      lastEdit_ = EditOp::deleteOp;
      program_.bModified = true;
    }
  }
  view_.FocusGrid();
}

void ProgramEditor::OnSelect() { view_.SelectRows(program_.LineCount()); }

// ---------------------------------------------------------------- drag and drop

bool ProgramEditor::StartDrag(int32_t position) {
  if (Busy() || bEditingCell || !LineAt(position)) return false;
  bCtrlDown = false;
  s_.state.bDraggingFunction = true;
  Commit();
  Close(bookmark_);
  bookmark_ = position;
  view_.ShowCurrentRow(position);
  draggedInstructionLabel = program_.Line(position).label();
  draggedFncType_ = program_.Line(position).Fnc ? program_.Line(position).Fnc->FncType : 0;
  return true;
}

void ProgramEditor::EndDrag() {
  s_.state.bDraggingFunction = false;
  draggedInstructionLabel.clear();
}

void ProgramEditor::DropLine(const std::string& label, int32_t position, bool copy) {
  const int32_t from = program_.IndexFromLabel(label);
  if (from == 0 || program_.Line(from).label() != label || Busy()) {
    EndDrag();
    return;
  }
  Editing editing(*this);
  const int32_t n = program_.LineCount();
  int32_t at = std::clamp(position, 1, n);
  if (copy) {
    if (!Full()) {
      LineBuffer buffer;
      program_.Line(from).OnSave(buffer);
      std::unique_ptr<BaseFunction> clone = ReadLineBlock(buffer, xTerminalConfiguration().Rows);
      std::string fresh = clone ? nextInstructionLabel(*clone) : std::string();
      if (clone && !fresh.empty()) {
        clone->SetLabel(fresh);
        if (program_.InsertLine(std::move(clone), at - 1)) {
          view_.RowsInserted(at, 1);
          bookmark_ = at;
        }
      }
    }
  } else {
    std::unique_ptr<BaseFunction> line = program_.RemoveLine(from);
    if (!program_.InsertLine(std::move(line), at - 1)) {
      // Cannot happen for a line whose own label was just freed; the line
      // still goes back where it was.
      at = from;
    }
    if (at != from) view_.RowMoved(from, at);
    bookmark_ = at;
  }
  view_.ShowCurrentRow(bookmark_);
  UpdateMarks();
  EndDrag();
  // The dialog of the current line: after a copy that is the copy, so that
  // what the user types next goes into the line the grid shows as current.
  Draw(bookmark_);
  view_.FocusGrid();
  program_.bModified = true;
}

// ---------------------------------------------------------------- files

bool ProgramEditor::OnSave(const std::string& szName, bool exportText) {
  return Save(szName, exportText, true);
}

bool ProgramEditor::Save(const std::string& szName, bool exportText, bool askWhenChanged) {
  Commit();
  // A save never writes over what the window did not read: a file another
  // program changed, or a second window saved, is written over only when
  // the user agrees; a symbolic link put in its place gives way to the file
  // and what it points to is never written.
  Links programLinks = Links::Follow, sideLinks = Links::Follow;
  const std::string sidePath = SideFilePath(szName);
  if (known_ && known_->path == szName) {
    FileIdentity now = IdentifyFile(szName), sideNow = IdentifyFile(sidePath);
    if (askWhenChanged && (now != known_->program || sideNow != known_->side)) {
      if (!Agrees(SystemTextToMessage(szName) + LoadStringResource(Text::FileChangedSinceOpened)))
        return false;
      // What stands there once the user has answered.
      now = IdentifyFile(szName);
      sideNow = IdentifyFile(sidePath);
    }
    programLinks = LinksFor(known_->program, now);
    sideLinks = LinksFor(known_->side, sideNow);
  }
  Hourglass busy(s_.ui);
  Context ctx = Ctx();
  ProgramFileWrite written;
  try {
    written = WriteProgramFile(program_, szName, ModelChoice(), exportText, FileCalls::System(),
                               programLinks, sideLinks);
  } catch (const std::exception& e) {
    s_.ui.SetHourglass(false);
    s_.ui.MessageBox(e.what(), MsgIcon::Critical);
  }
  // The side file names the model; the display text goes with it.
  if (written.sideWritten) Skip([&] { SaveDisplay(ctx, sideDisplay_); });
  // What this save left under the names is the window's own, also after a
  // failure that could not put everything back.
  if (written.saved || written.program != TargetState::Unchanged || written.side != TargetState::Unchanged)
    known_ = KnownFile{szName, IdentifyFile(szName), IdentifyFile(sidePath)};
  if (!written.saved) {
    if (!written.failedPath.empty()) {
      s_.ui.SetHourglass(false);
      s_.ui.MessageBox(SaveFailureMessage(written), MsgIcon::Critical);
    }
    return false;
  }
  program_.bModified = false;
  // The data files are looked for beside the file the program was saved to,
  // also by a program that was never loaded.
  program_.MyPath = FolderOf(szName);
  caption_ = szName;
  view_.SetCaption(caption_);
  hasFile_ = true;
  bNeedNewName = false;
  return true;
}

ProgramEditor::SaveResult ProgramEditor::SaveAs(bool exportText) {
  std::string proposed = caption_;
  if (proposed.size() >= 4) {
    std::string tail = proposed.substr(proposed.size() - 4);
    if (tail == ".app" || tail == ".rvl") proposed.resize(proposed.size() - 4);
  }
  if (size_t slash = proposed.find_last_of('/'); slash != std::string::npos)
    proposed = proposed.substr(slash + 1);
  std::string name;
  for (;;) {
    std::optional<std::string> chosen = view_.AskSaveName(proposed, exportText);
    if (!chosen || chosen->empty()) return SaveResult::Cancelled;
    name = *chosen;
    std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    if (tail != ".app" && tail != ".exw") name += exportText ? ".exw" : ".app";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) break;
    // Enter keeps the other file.
    if (Agrees(SystemTextToMessage(name) + "\r\n" + LoadStringResource(Text::FileExistsReplace)))
      break;
    proposed = name;
  }
  if (exportText) {
    Commit();
    Context ctx = Ctx();
    bool written = false;
    {
      Hourglass busy(s_.ui);
      Skip([&] { written = WriteExwFile(ctx, program_, name); });
    }
    if (!written) return SaveResult::Failed;
    view_.RememberFolder(name, true);
    return SaveResult::Saved;
  }
  view_.RememberFolder(name, false);
  // The user has just agreed to replace whatever file has that name.
  return Save(name, false, false) ? SaveResult::Saved : SaveResult::Failed;
}

bool ProgramEditor::OnSaveAs(bool exportText) { return SaveAs(exportText) == SaveResult::Cancelled; }

bool ProgramEditor::OnLoad(const std::string& szName) { return Load(szName, nullptr); }

bool ProgramEditor::OnLoadReadAhead(const std::string& szName, ProgramReadAhead& ahead) {
  return Load(szName, &ahead);
}

bool ProgramEditor::Load(const std::string& szName, ProgramReadAhead* ahead) {
  Editing editing(*this);
  const std::string before = caption_;
  caption_ = szName;
  view_.SetCaption(caption_);
  Context ctx = Ctx();
  ProgramFileRead read;
  bool marked = false, restores = false, thrown = false;
  {
    Hourglass busy(s_.ui);
    try {
      ProgramReadAhead::Read taken;
      if (ahead && ahead->Path() == szName && program_.LineCount() == 0) taken = ahead->Take();
      if (taken.program) {
        program_.TakeSource(std::move(*taken.program));
        marked = true;
        read = std::move(taken.report);
      } else {
        read = ReadProgramFile(szName, program_);
      }
      if (read.read) restores = TakeSideFile(*this, program_, read.side);
    } catch (const std::exception& e) {
      s_.ui.SetHourglass(false);
      s_.ui.MessageBox(e.what(), MsgIcon::Critical);
      read.read = false;
      thrown = true;
    }
  }
  if (!thrown)
    for (const FileMessage& m : ReadMessages(szName, read)) s_.ui.MessageBox(m.text, m.icon);
  if (restores) Skip([&] { RestoreDisplay(ctx, sideDisplay_); });
  if (!read.read) {
    caption_ = before;
    view_.SetCaption(caption_);
    if (!hasFile_) bNeedNewName = true;
    return false;
  }
  hasFile_ = true;
  known_ = KnownFile{szName, read.file, read.sideFile};
  program_.MyPath = FolderOf(szName);
  // A program that left lines of its file out is never saved over that file
  // without a new name being asked.
  bNeedNewName = !read.Whole();
  bookmark_ = program_.LineCount() > 0 ? 1 : 0;
  ReBind();
  Draw(1);
  if (marked) {
    // The read set every mark already.
    UpdateMarks();
  } else {
    DisplayJump();
  }
  // The check counts every line as it goes, so that the size box and the
  // edits after it count only what changed. The box shows the whole
  // program's size, also when the check stopped at a faulty line.
  int32_t total = 0;
  Skip([&] { SyntaxCheck(ctx, program_, total, nullptr, &sizes_); });
  ShowSize();
  bCtrlDown = false;
  return true;
}

void ProgramEditor::OnExport(const std::string& szName, const std::string& szPath) {
  Hourglass busy(s_.ui);
  Commit();
  Context ctx = Ctx();
  Skip([&] { kelvrin::OnExport(ctx, program_, szName, szPath); });
}

void ProgramEditor::OnSend(link::TerminalLink& link, const std::string& FileName) {
  if (Busy()) return;
  Commit();
  Context ctx = Ctx();
  Skip([&] { link::SendProgram(ctx, link, FileName); });
}

// The platform of a run: as the window's own, but the grid shows the run's
// current line before a message box or a pause holds the run.
class ProgramEditor::RunUi : public Ui {
 public:
  RunUi(ProgramEditor& editor, Ui& ui) : editor_(editor), ui_(ui) {}
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                       const std::string& title, std::optional<MsgResult> defaultButton) override {
    editor_.ShowRunLine();
    return ui_.MessageBox(text, icon, buttons, title, defaultButton);
  }
  // Posted work may outlive the run: it goes to the window's own platform.
  void Post(std::function<void()> work) override { ui_.Post(std::move(work)); }
  void PostMessageBox(const std::string& text, MsgIcon icon, const std::string& title) override {
    ui_.PostMessageBox(text, icon, title);
  }
  void UpdateStatusBar(const std::string& text) override { ui_.UpdateStatusBar(text); }
  void SetHourglass(bool busy) override { ui_.SetHourglass(busy); }
  std::string ClipboardText() override { return ui_.ClipboardText(); }
  void SetClipboardText(const std::string& text) override { ui_.SetClipboardText(text); }
  void Sleep(int milliseconds) override {
    editor_.ShowRunLine();
    ui_.Sleep(milliseconds);
  }
  void Beep() override { ui_.Beep(); }
  void DoEvents() override { ui_.DoEvents(); }
  void StepEvents() override { ui_.StepEvents(); }
  // Asked by every calculating step: taken from the platform once a run.
  char DecimalSeparator() override {
    if (!decimal_) decimal_ = ui_.DecimalSeparator();
    return *decimal_;
  }
  char ThousandsSeparator() override {
    if (!thousands_) thousands_ = ui_.ThousandsSeparator();
    return *thousands_;
  }
  std::tm Now() override { return ui_.Now(); }

 private:
  ProgramEditor& editor_;
  Ui& ui_;
  std::optional<char> decimal_, thousands_;
};

// The simulator's windows of a run: the grid shows the run's current line
// before the run waits in one of them.
class ProgramEditor::RunWindows : public SimulatorWindows {
 public:
  RunWindows(ProgramEditor& editor, SimulatorWindows& windows) : editor_(editor), windows_(windows) {}
  void RunInputBox(RunContext& ctx, InputBoxState& box) override {
    editor_.ShowRunLine();
    windows_.RunInputBox(ctx, box);
  }
  StepChoice ShowStepWindow(RunContext& ctx) override {
    editor_.ShowRunLine();
    return windows_.ShowStepWindow(ctx);
  }
  void UnloadStepWindow() override { windows_.UnloadStepWindow(); }
  void StepStarting(RunContext& ctx, int32_t position) override { windows_.StepStarting(ctx, position); }
  void ShowWatchWindow(Context& ctx, const WatchModel& model) override {
    editor_.ShowRunLine();
    windows_.ShowWatchWindow(ctx, model);
  }

 private:
  ProgramEditor& editor_;
  SimulatorWindows& windows_;
};

void ProgramEditor::OnRun() {
  if (Busy()) return;
  Commit();
  Close(bookmark_);
  s_.state.bProgramRunning = true;
  RunUi ui(*this, s_.ui);
  std::optional<RunWindows> windows;
  if (s_.sim) windows.emplace(*this, *s_.sim);
  RunContext ctx({*this, ui, s_.state, s_.display}, run_, windows ? &*windows : nullptr);
  try {
    run_.OnRun(ctx, RunCheck);
  } catch (const std::exception& e) {
    s_.ui.MessageBox(e.what(), MsgIcon::Critical);
  }
  s_.state.bProgramRunning = false;
  run_.Run = false;
  ShowRunLine();
  view_.SetEnabled(true);
  s_.ui.UpdateStatusBar("");
  Draw(bookmark_);
}

void ProgramEditor::OnEnd() {
  RunContext ctx(Ctx(), run_, s_.sim);
  Skip([&] { run_.OnEnd(ctx); });
}

bool ProgramEditor::QueryClose() {
  if (Busy()) {
    s_.ui.MessageBox(LoadStringResource(Text::CannotCloseWhileBusy), MsgIcon::Exclamation);
    return false;
  }
  if (!firstTimeQueryUnload_) return true;
  firstTimeQueryUnload_ = false;
  if (!program_.bModified) return true;
  std::string name = caption_;
  if (size_t slash = name.find_last_of('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  // Enter saves: the answer that keeps the user's changes.
  MsgResult r =
      s_.ui.MessageBox(LoadStringResource(Text::SaveChangesTo) + SystemTextToMessage(name) + "?",
                       MsgIcon::Exclamation, MsgButtons::YesNoCancel, "", MsgResult::Yes);
  if (r == MsgResult::Cancel) return false;
  if (r == MsgResult::No) return true;
  if (bNeedNewName) return SaveAs(false) == SaveResult::Saved;
  return OnSave(caption_, false);
}

// ---------------------------------------------------------------- printout

namespace {
// What the user is told of a failed printout: a PrinterError says it
// itself; anything else is the printer failing.
std::string PrintFailureText(const std::exception& e) {
  if (dynamic_cast<const PrinterError*>(&e)) return e.what();
  return LoadStringResource(Text::PrinterNotStarted);
}
}  // namespace

void ProgramEditor::OnPrint() {
  Commit();
  PrintChoice choice = view_.AskPrintChoice();
  if (choice.cancel) return;
  // With nothing to print no printer is reached: it would ask for a PDF
  // file that is never written.
  const bool anything = choice.options || (choice.tables && !program_.Tables.empty()) ||
                        choice.registers || choice.functions;
  // The printer is reached before the hourglass: it may first ask for the
  // PDF file to print to, and a user who cancels that prints nothing.
  std::unique_ptr<PrintJobs> jobs;
  std::string failure;  // said once, at the end
  if (anything) {
    try {
      jobs = view_.StartPrinting();
    } catch (const std::exception& e) {
      failure = PrintFailureText(e);
    }
    if (!jobs && failure.empty()) return;
  }
  Hourglass busy(s_.ui);
  s_.ui.UpdateStatusBar(LoadStringResource(Text::Printing));
  if (jobs) {
    // The printer failed: the rest is not printed, and what was printed is
    // not delivered where it can be held back (a PDF file).
    bool complete = true;
    try {
      PrintParts(*jobs, choice);
    } catch (const std::exception& e) {
      complete = false;
      failure = PrintFailureText(e);
    }
    try {
      jobs->Finish(complete);
    } catch (const std::exception& e) {
      failure = PrintFailureText(e);
    }
    jobs.reset();  // the last job ends before anything is said
  }
  if (!failure.empty()) s_.ui.MessageBox(failure, MsgIcon::Critical);
  s_.ui.UpdateStatusBar("");
}

void ProgramEditor::PrintParts(PrintJobs& jobs, const PrintChoice& choice) {
  Context ctx = Ctx();
  PrinterLines lines(jobs.Device());
  ctx.printer = &lines;
  // A part whose listing fails (a line without an instruction, a capture
  // line whose table a model change cut) is skipped and the printout goes
  // on; only a failing printer ends it. Every job that began is ended.
  auto listed = [](auto&& body) {
    try {
      body();
    } catch (const PrinterError&) {
      throw;
    } catch (const std::exception&) {
    }
  };
  auto job = [&](auto&& body) {
    lines.SetupPrinterFont(80);
    int16_t nLine = 1;
    body(nLine);
    jobs.EndJob();
  };
  if (choice.options)
    job([&](int16_t& nLine) { listed([&] { program_.Conf.OnPrint(ctx, nLine); }); });
  if (choice.tables)
    for (const Table& t : program_.Tables)
      job([&](int16_t& nLine) { listed([&] { t.OnPrint(ctx, nLine); }); });
  if (choice.registers) {
    job([&](int16_t& nLine) {
      PrintSectionHeader(ctx, nLine, CaptionText(Text::Registers));
      for (size_t i = 0; i < program_.Registers.size(); ++i)
        PrintLine(ctx, nLine,
                  Caption30(LoadStringResource(Text::Register) + std::to_string(i + 1) + ":") +
                      program_.Registers[i].Name);
    });
  }
  if (choice.functions) {
    job([&](int16_t& nLine) {
      PrintSectionHeader(ctx, nLine, CaptionText(Text::ProgramLines));
      for (int32_t i = 1; i <= program_.LineCount(); ++i)
        listed([&] { program_.Line(i).OnPrint(ctx, nLine, choice.noneProperties); });
    });
  }
}

}  // namespace kelvrin
