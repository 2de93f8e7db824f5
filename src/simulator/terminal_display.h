#pragma once
// The simulated terminal screen: the display text and the window showing it.
//
// The screen layout that RPrint writes: Rows lines, each of Columns screen
// characters, one blank, CR and LF. The message frame of MPrint: Rows lines
// of Columns - 2 characters, each followed by CR and LF, the last one a rule.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvrin {

struct Context;
class TerminalConfiguration;

// RPrint on a display text that is too short for the position (it does not
// hold the screen layout). The display is left unchanged.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The screen writes of one step, each exactly as RPrint makes it, with the
// view loaded once, and told of the changes and shown once, at Done: nothing
// runs between the writes of a step that could tell the difference.
class ScreenWriter {
 public:
  ScreenWriter(Context& ctx, TerminalConfiguration& terminal) : ctx_(ctx), terminal_(terminal) {}
  // RPrint's write: throws DisplayError as RPrint does, the writes before it
  // staying made.
  void Print(int16_t Col, int16_t Row, const std::string& label, bool Clear);
  // The view hears of the writes made since the last Done and is shown, when
  // a write reached the screen.
  void Done();
  // Whether a write reached the screen since the last Done: the display is
  // then loaded and in shape, and a write of nothing adds nothing.
  bool Printed() const { return printed_; }

 private:
  Context& ctx_;
  TerminalConfiguration& terminal_;
  std::string* text_ = nullptr;  // the view's own text, once asked for
  bool asked_ = false;
  bool printed_ = false;
  size_t first_ = std::string::npos, last_ = 0;
  bool sameLines_ = true;
};

// The simulated display of the model `terminal`. RPrint writes `label` at
// column Col and row Row (from 1), clearing the screen first when Clear;
// throws DisplayError as ScreenWriter::Print does. MPrint shows the message
// frame with its three texts. SaveDisplay keeps the display text in the model
// and RestoreDisplay puts it back.
void RPrint(Context& ctx, TerminalConfiguration& terminal, int16_t Col, int16_t Row, const std::string& label,
            bool Clear);
void MPrint(Context& ctx, const TerminalConfiguration& terminal, const std::string& Label1,
            const std::string& Label2, const std::string& Label3);
void SaveDisplay(Context& ctx, TerminalConfiguration& terminal);
void RestoreDisplay(Context& ctx, const TerminalConfiguration& terminal);

// The display text as the window holds it (loading the window if needed).
std::string DisplayText(Context& ctx);
// Replaces the display text. On a 16-column model the text box's rule
// applies: a text longer than 16 characters whose 17th character is not a
// blank gets a blank inserted before it. (On wider models the rule would
// shift every later row, so it is not applied there.)
void SetDisplayText(Context& ctx, std::string text);
// Visible and on top without taking the focus; failures are ignored.
void ShowDisplay(Context& ctx);

// The display text laid out anew for the screen of `terminal`: its rows, cut
// or padded to the model's columns, in RPrint's layout, so that the window
// takes the size a first drawing for that model gives it. A display that is
// not loaded is left alone.
void FitDisplayToModel(Context& ctx, const TerminalConfiguration& terminal);

// The cleared screen of a model: every screen character a blank.
std::string ClearedScreen(int rows, int columns);
// The rows of a display text as the screen shows them: line by line, each
// cut or padded with blanks to `columns` characters; `rows` of them.
std::vector<std::string> DisplayRows(const std::string& text, int rows, int columns);

}  // namespace kelvrin
