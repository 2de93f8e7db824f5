#pragma once
// The context every operation of the core acts on: the program window that
// started it, the platform services and the shared state. Instruction objects
// hold no reference to their program; they receive this on every call.
#include <cstdint>
#include <string>

#include "model/platform.h"

namespace kelvrin {

class Program;
struct SharedState;
class TerminalConfiguration;
class PrinterLines;

// What the core needs of a program window.
class ProgramWindow {
 public:
  virtual ~ProgramWindow() = default;
  // The "x" prefix marks what the window holds for the core: its program
  // and chosen model (the Context reaches them as program(), terminal()).
  virtual Program& xProgram() = 0;
  // Whether the window's program is being run: a run started and not yet ended.
  virtual bool RunInProgress() const = 0;
  // The model chosen in the window's model list.
  virtual TerminalConfiguration& xTerminalConfiguration() = 0;
  // Text of the model list (cmbTerminal): the chosen model's name.
  virtual std::string ModelChoice() const = 0;
  // Selects a listed model; false (and no change) for a name not listed.
  virtual bool SetModelChoice(const std::string& name) = 0;
  // The full path of the source file once saved or loaded, else the name.
  virtual std::string Caption() const = 0;
  // Enables or disables the line grid and the model list.
  virtual void EnabledProgram(bool enabled) = 0;
  // Makes the 1-based line the grid's current row.
  virtual void SetBookmark(int32_t position) = 0;
  // Re-reads every row of the grid.
  virtual void ReBind() = 0;
  // Redraws the jump marks.
  virtual void DisplayJump() {}
  // 1-based position of the grid's current line; 0 when there is none.
  virtual int32_t Bookmark() const { return 0; }
  // The current line's OnUpdate, then DisplayJump. A failing OnUpdate
  // reaches the caller.
  virtual void UpdateBookmarkedFunctionAndDisplayJump() {}
  // The current line's OnDraw again (its dialog refilled from the
  // instruction); the pending edit operation is reset.
  virtual void FormActivate() {}
  // The current line's OnUpdate and OnClose, as minimising does (a modal
  // editor is about to change what the dialog shows).
  virtual void PutCurrentLineAway() {}
  // Repaints the window.
  virtual void Refresh() {}
};

struct Context {
  ProgramWindow& window;
  Ui& ui;
  SharedState& state;
  // The simulated terminal screen; may be null where nothing is shown.
  TerminalDisplayView* display = nullptr;
  // Printer lines of the current print job; null when not printing.
  PrinterLines* printer = nullptr;
  // Set while the size count builds the lines' texts: a jump whose target is
  // empty or missing then takes address 0, so that a new flow line counts the
  // frames it will have once its target exists.
  bool counting = false;

  Program& program() const { return window.xProgram(); }
  TerminalConfiguration& terminal() const { return window.xTerminalConfiguration(); }
};

}  // namespace kelvrin
