// The line clipboard of a program window and drag and drop: copy, cut,
// paste and delete of the current line (or of the label editor's text while
// a label is edited), select, and a line dragged to another row, moved or
// copied.
#include "model/shared_state.h"
#include "ui/editor/program_editor.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "model/ansi.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "model/routines.h"
#include "model/texts.h"
#include "ui/editor/editor_steps.h"

namespace kelvrin {

using editor::Hourglass;
using editor::Skip;

namespace {

// The clipboard form of a copied line starts with the line that opens a
// line block.
bool BeginsWithLineBlock(const std::string& text) {
  static constexpr std::string_view kOpen = "BEGIN Function";
  if (text.compare(0, kOpen.size(), kOpen) != 0) return false;
  return text.size() == kOpen.size() || text[kOpen.size()] == '\r' || text[kOpen.size()] == '\n';
}

// Reads the line block that a line's OnSave wrote; what the block leaves out
// and depends on the model follows the window's model.
std::unique_ptr<BaseFunction> ReadLineBlock(SourceReader& in, const TerminalConfiguration& model) {
  std::string first;
  while (in.ReadSourceLine(first))
    if (first == "BEGIN Function") break;
  if (first != "BEGIN Function") return nullptr;
  auto line = std::make_unique<BaseFunction>();
  try {
    line->OnLoad(in, model);
  } catch (const ConversionError&) {
  }
  if (!line->Fnc) return nullptr;
  return line;
}

}  // namespace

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
  std::unique_ptr<BaseFunction> line = ReadLineBlock(clip, xTerminalConfiguration());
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
  // Pasted text comes the way a file's lines come, and is put right the
  // same way; the box waits until the command is over.
  PutLinesAsShown(bookmark_, bookmark_, true);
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
      go = Agrees(QuotedLabelInMessage(program_.Line(j).label()) + " " +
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

void ProgramEditor::OnSelect() {
  // Copy, Cut and Delete act on the current line alone: the grid shows that
  // line selected and no other, so that what it shows is what they take.
  view_.ShowCurrentRow(bookmark_);
}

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
      std::unique_ptr<BaseFunction> clone = ReadLineBlock(buffer, xTerminalConfiguration());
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

}  // namespace kelvrin
