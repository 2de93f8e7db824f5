#pragma once
// Sending a compiled program to a terminal, and initialising a terminal with
// an interpreter file. Both run on the window thread through the control and
// the few windows below; the window layer supplies the windows, tests supply
// fakes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "link/quadrel.h"
#include "model/context.h"
#include "model/shared_state.h"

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
  // Once the steps are done, while the operation still waits: `text` says
  // for what, in place of the percentage.
  virtual void ShowWaiting(const std::string& text) = 0;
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
// are refused; the window it runs from is disabled for its length
// (ProgramWindow::EnabledProgram), as a run disables it.
inline bool TransferRunning(const SharedState& state) { return state.bTransferRunning; }

// Sends one command and waits for its acknowledgement, resending it after a
// time-out (11 sends at most; a late answer to the last send stands in for
// the next). True only when the terminal answered "<ACK>" to this command.
// `progress`, when given, is closed before a message box shows, so that it
// never covers one.
bool SendTerminalCommand(Context& ctx, Quadrel& control, const std::string& command,
                         ProgressView* progress = nullptr);

// The command text of a transfer, built as it goes out: nothing holds the
// whole text, whatever the size of the program's data files.
class CommandSource {
 public:
  virtual ~CommandSource() = default;
  // Checks the program and builds its whole text once without keeping it,
  // counting its frames. False when the program is refused (after the
  // compiler's own message); throws std::exception for what it could not
  // build.
  virtual bool Prepare(int32_t& frames) = 0;
  // Builds the text again and hands each frame to `send`, in order, stopping
  // as soon as `send` returns false. False when it stopped; throws
  // std::exception when the text can no longer be built (a data file changed
  // or went away since Prepare).
  virtual bool Frames(const std::function<bool(std::string_view frame)>& send) = 0;
};

// A text already built: its frames as the frame rule cuts them.
class TextCommands : public CommandSource {
 public:
  explicit TextCommands(std::string text) : text_(std::move(text)) {}
  bool Prepare(int32_t& frames) override;
  bool Frames(const std::function<bool(std::string_view frame)>& send) override;

 private:
  std::string text_;
};

// The Send operation after the current line's dialog was committed: asks for
// the port, prepares the commands (a refused program sends nothing), sends
// the clock command, every frame of the text and the closing command. Before
// the closing command the answers are settled (Quadrel::SettleAnswers: the
// line is listened out at the terminal's pace, the status bar and the
// progress window saying so when that takes longer than the least): an
// answer that no command was owed fails the transfer, as any found on the
// way does. The transfer is done only once the closing command went. Its
// answer is not examined, but one other than "<ACK>" that another answer
// follows within the time any command is granted (its reply time-out and
// its late time) was a frame's, and fails it too.
// Until the terminal first answers, the status bar says that the program
// waits for it. `FileName` is the program window's caption.
LinkOutcome SendCompiledProgram(Context& ctx, TerminalLink& link, const std::string& FileName,
                                CommandSource& commands);
// The same for a text that `compile` builds whole (an empty text is a
// refused program).
LinkOutcome SendCompiledProgram(Context& ctx, TerminalLink& link, const std::string& FileName,
                                const std::function<std::string()>& compile);

// The same with the program's own compiler: the entry point of the program
// window's Send.
LinkOutcome SendProgram(Context& ctx, TerminalLink& link, const std::string& FileName);

// The Initialise command: asks for the port and the interpreter file, then
// sends the file or each part of its numbered set (".H00" to ".H09") in turn
// while the animation window shows, and reports the result. The second the
// terminal is given after the last part is listened through (the reply
// time-out, when an answer came too soon to be its record's own): an answer
// in it fails the initialisation.
LinkOutcome InitialiseTerminal(Context& ctx, TerminalLink& link);

// The first part of the numbered set that `name` belongs to (its name ending
// in "H0" and one more character), or `name` itself when it is no part.
// `isSet` tells which; "" when the set's first part does not exist.
std::string FirstPartOf(const std::string& name, bool& isSet);
// The existing file at `path`, its name compared without case when no file
// has it exactly; "" when there is none.
std::string FindFileNoCase(const std::string& path);

}  // namespace kelvrin::link
