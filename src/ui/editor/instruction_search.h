#pragma once
// The logic of the instruction search window: the labels of every line of
// one instruction type in the active program, and the move to one of them.
#include <cstdint>
#include <string>
#include <vector>

#include "model/context.h"
#include "model/program.h"

namespace kelvrin {

class InstructionSearch {
 public:
  // FillFoundFunctions: the labels of the lines of the type, in program
  // order; null: no program window is open.
  void FillFoundFunctions(const Program* program, int16_t fncType);
  // GoToFoundFunction: makes the selected label's line current in the
  // window. A label that names no line any more leaves the current row.
  void GoToFoundFunction(ProgramWindow* window) const;
  // Selects the entry after the selected one (the first after the last, or
  // with none selected), then GoToFoundFunction.
  void Next(ProgramWindow* window);
  // A click on an entry (-1: none).
  void Select(int index);

  const std::vector<std::string>& Labels() const { return labels_; }
  int Selected() const { return selected_; }
  bool GoEnabled() const { return go_; }
  bool NextEnabled() const { return next_; }

 private:
  std::vector<std::string> labels_;
  int selected_ = -1;
  bool go_ = false;
  bool next_ = false;
};

}  // namespace kelvrin
