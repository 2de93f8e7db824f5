#pragma once
// How the dialogs and editors reach the active program window. Event
// routines take it anew at every event; no dialog keeps a program, a line or
// a Context of its own.
#include <optional>

#include "model/context.h"

namespace kelvrin {

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // The Context of the main window's active program window; empty when no
  // program window is active.
  virtual std::optional<Context> ActiveContext() = 0;
};

}  // namespace kelvrin
