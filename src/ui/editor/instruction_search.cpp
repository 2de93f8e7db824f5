/*
 * Collects the labels of one instruction type's lines, keeps the selected entry and the Go and
 * Next enable flags, and moves the program window's bookmark to the chosen label.
 */
#include "ui/editor/instruction_search.h"

namespace kelvrin {

void InstructionSearch::FillFoundFunctions(const Program* program, int16_t fncType) {
  // Stored 1-based, so 0 means nothing was selected.
  const int remembered = selected_ + 1;
  go_ = false;
  next_ = true;
  labels_.clear();
  selected_ = -1;
  if (program) {
    for (int32_t i = 1; i <= program->LineCount(); ++i) {
      const BaseFunction& line = program->Line(i);
      if (line.Fnc && line.Fnc->FncType == fncType) labels_.push_back(line.label());
    }
  }
  if (!labels_.empty()) {
    go_ = true;
    // The selection is kept by position, not by label: with entry 4 selected before and now only 3
    // labels, entry 0 is selected.
    if (remembered > 0) selected_ = remembered <= static_cast<int>(labels_.size()) ? remembered - 1 : 0;
  }
  if (labels_.size() < 2) next_ = false;
}

void InstructionSearch::Select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(labels_.size()) ? index : -1;
  if (selected_ >= 0) go_ = true;
}

void InstructionSearch::GoToFoundFunction(ProgramWindow* window) const {
  if (!window || selected_ < 0) return;
  int32_t position = window->xProgram().IndexFromLabel(labels_[selected_]);
  if (position > 0) window->SetBookmark(position);
}

void InstructionSearch::Next(ProgramWindow* window) {
  if (labels_.empty()) return;
  // Wraps around: with 3 labels and entry 2 selected, the next is entry 0.
  selected_ = selected_ < 0 ? 0 : (selected_ + 1) % static_cast<int>(labels_.size());
  GoToFoundFunction(window);
}

}  // namespace kelvrin
