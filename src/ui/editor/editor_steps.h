#pragma once
// How the program window's commands take their steps, shared by the files
// that hold them: a step skipped when it fails, and the hourglass for the
// length of a scope.
#include <exception>

#include "model/platform.h"

namespace kelvrin::editor {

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

}  // namespace kelvrin::editor
