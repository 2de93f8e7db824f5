// One program window's logic and the state its jobs share: the program, the
// current row and the line dialog drawn for it, the size box, labels and jump
// marks, inserting and retyping lines, Compile and Print. The terminal model,
// files, the clipboard and runs are in the files beside it.
#include "ui/editor/program_editor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "compiler/compiler.h"
#include "link/transfer.h"
#include "model/ansi.h"
#include "model/files/file_calls.h"
#include "model/instruction_types.h"
#include "model/routines.h"
#include "model/shared_state.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/editor_steps.h"

namespace kelvrin {

using editor::Hourglass;
using editor::Skip;

namespace {

bool HoldsControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
  return UpperAnsi(a) < UpperAnsi(b);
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

// ---------------------------------------------------------------- grid

const FileCalls& ProgramEditor::Files() const { return s_.files ? *s_.files : FileCalls::System(); }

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
  if (position != bookmark_ || bEditingCell || s_.state.bDraggingFunction) return;
  ShowCurrentLine();
}

void ProgramEditor::ShowCurrentLine() {
  if (bookmark_ == 0 || Busy()) return;
  BaseFunction* line = LineAt(bookmark_);
  LineDialog* d = line ? s_.dialogs.For(*line) : nullptr;
  if (!d) return;
  BaseFunction* drawn = DrawnLine();
  if (drawn == line && d->Shown()) return;
  // A dialog put away under a modal window, or after a delete: what it
  // still holds goes into its line before the line is shown again. One
  // drawn for another line (the current row moved under a drag) goes away.
  Commit();
  if (drawn && drawn != line) Close(bookmark_);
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
  // The line dialogs stop taking edits with the lines (a transfer sends the
  // program as it stands): what the user typed into the one drawn goes into
  // its line first, so that nothing typed is lost.
  if (!enabled) Commit();
  s_.dialogs.SetEditable(enabled);
  view_.SetEnabled(enabled);
  enabled_ = enabled;
  // A save under a new folder while the program was in use: its data files
  // are looked for there from now on.
  if (enabled && folderAfterUse_) program_.MyPath = *std::exchange(folderAfterUse_, std::nullopt);
}

void ProgramEditor::SetDataFolder(const std::string& folder) {
  // A transfer reads the data files beside the program as it goes: the one
  // running goes on with those it started with.
  if (enabled_)
    program_.MyPath = folder;
  else
    folderAfterUse_ = folder;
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
  fnc->FitUngivenToModel(xTerminalConfiguration());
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
  const InstructionType* type = line.Fnc ? FindInstructionType(line.Fnc->FncType) : nullptr;
  if (!type) return "";
  const std::string name = LoadStringResource(type->NameText);
  int32_t& counter = labelCounter_[line.Fnc->FncType - 1];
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
  const std::string name = TrimBlanks(cellText);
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
  fnc->FitUngivenToModel(xTerminalConfiguration());
  auto line = std::make_unique<BaseFunction>(std::string(), std::move(fnc));
  std::string label = nextInstructionLabel(*line);
  if (label.empty()) return;
  line->SetLabel(std::move(label));
  program_.bModified = true;
  InsertFunction(std::move(line), false);
}

// ---------------------------------------------------------------- compile

void ProgramEditor::OnCompile(const std::string& title) {
  // What the open dialog shows is what is checked, as a save, a run and the
  // exports take it: a value the person has just put right in the dialog
  // must not be refused as the line held it before. Reading the dialog back
  // shows no box; the check's own come after it.
  Commit();
  Context ctx = Ctx();
  int16_t position = 0;
  bool compiled = false;
  {
    // Every record of the data files is read and checked, none kept: the
    // hourglass shows and the status bar follows while it takes.
    Hourglass busy(s_.ui);
    Skip([&] { compiled = CompileCommandText(ctx, program_, &position, Files()); });
  }
  // The check is over: its status text goes.
  s_.ui.UpdateStatusBar("");
  if (compiled) {
    s_.ui.MessageBox(LoadStringResource(Text::CompiledWithoutErrors), MsgIcon::Information,
                     MsgButtons::Ok, title);
  } else if (position >= 1 && position <= program_.LineCount()) {
    Skip([&] { SetBookmark(position); });
  }
  ReBind();
}

// ---------------------------------------------------------------- printout

void ProgramEditor::OnPrint() {
  Commit();
  Context ctx = Ctx();
  PrintProgram(ctx, view_);
}

}  // namespace kelvrin
