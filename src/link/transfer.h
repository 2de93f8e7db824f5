#pragma once
// Sending a compiled program to a terminal, and initialising a terminal with
// an interpreter file. Both run on the window thread through the control and
// the few windows below; the window layer supplies the windows, tests supply
// fakes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/quadrel.h"
#include "model/context.h"

namespace kelvrin {
struct Settings;
}  // namespace kelvrin

namespace kelvrin::link {

// The progress window, as a long operation drives it.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // Setting the title loads a fresh window.
  virtual void SetTitle(const std::string& title) = 0;
  virtual void setParProgress(const std::string& strMessage, int32_t maxCount, int16_t step,
                              bool enableCancel) = 0;
  virtual void ActivateProgress() = 0;
  // Moves the bar one step; true when the user asked to cancel.
  virtual bool StepIt() = 0;
  virtual void DeactivateProgress() = 0;
};

// The window shown while an interpreter file is sent.
class AnimationView {
 public:
  virtual ~AnimationView() = default;
  virtual void ActivateAvi(const std::string& FileName, const std::string& message,
                           const std::string& someMinute) = 0;
  virtual void DeActivateAvi() = 0;
};

// The windows the link opens.
class LinkWindows {
 public:
  virtual ~LinkWindows() = default;
  // The port dialog, modal. True when the user pressed OK; the dialog has
  // then set the control's Port and CommPort.
  virtual bool ChoosePort(Quadrel& control, int16_t& CommPort) = 0;
  // The open dialog for an interpreter file; "" when cancelled.
  virtual std::string ChooseInterpreterFile(const std::string& initialFolder) = 0;
  virtual std::unique_ptr<ProgressView> NewProgress() = 0;
  virtual std::unique_ptr<AnimationView> NewAnimation() = 0;
};

// What a transfer works with: the main window's one control, the windows,
// and the settings (the chosen port position is their CommPort; the
// interpreter files' folder is remembered there).
struct TerminalLink {
  Quadrel& control;
  LinkWindows& windows;
  Settings& settings;
};

enum class LinkOutcome {
  Done,             // every command (or every part) went through
  Cancelled,        // a dialog was cancelled; nothing happened
  Busy,             // another transfer is running; nothing happened
  PortUnavailable,  // the port could not be used; nothing was sent
  ProgramRefused,   // the compiler refused the program; nothing was sent
  Failed,           // the terminal did not take a command (or a part)
};

// Whether a transfer or an initialisation runs now. While it does, the
// program window cannot close, and Send, Initialise, Run, Compile and editing
// are refused.
inline bool TransferRunning(const SharedState& state) { return state.bTransferRunning; }

// Sends one command and waits for its acknowledgement, resending it after a
// time-out (11 sends at most). True only when the terminal answered "<ACK>".
bool SendTerminalCommand(Context& ctx, Quadrel& control, const std::string& command);

// The Send operation after the current line's dialog was committed: asks for
// the port, compiles with `compile` (an empty text is a refused program),
// sends the clock command, every frame of the text and the closing command.
// `FileName` is the program window's caption.
LinkOutcome SendCompiledProgram(Context& ctx, TerminalLink& link, const std::string& FileName,
                                const std::function<std::string()>& compile);

// The same with the program's own compiler: the entry point of the program
// window's Send.
LinkOutcome SendProgram(Context& ctx, TerminalLink& link, const std::string& FileName);

// The Initialise command: asks for the port and the interpreter file, then
// sends the file or each part of its numbered set (".H00" to ".H09") in turn
// while the animation window shows, and reports the result.
LinkOutcome InitialiseTerminal(Context& ctx, TerminalLink& link);

// The first part of the numbered set that `name` belongs to (its name ending
// in "H0" and one more character), or `name` itself when it is no part.
// `isSet` tells which; "" when the set's first part does not exist.
std::string FirstPartOf(const std::string& name, bool& isSet);
// The existing file at `path`, its name compared without case when no file
// has it exactly; "" when there is none.
std::string FindFileNoCase(const std::string& path);

}  // namespace kelvrin::link
