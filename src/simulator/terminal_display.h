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

// RPrint on a display text that is too short for the position (it does not
// hold the screen layout). The display is left unchanged.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The display text as the window holds it (loading the window if needed).
std::string DisplayText(Context& ctx);
// Replaces the display text. On a 16-column model the text box's rule
// applies: a text longer than 16 characters whose 17th character is not a
// blank gets a blank inserted before it. (On wider models the rule would
// shift every later row, so it is not applied there.)
void SetDisplayText(Context& ctx, std::string text);
// Visible and on top without taking the focus; failures are ignored.
void ShowDisplay(Context& ctx);

// The cleared screen of a model: every screen character a blank.
std::string ClearedScreen(int rows, int columns);
// The rows of a display text as the screen shows them: line by line, each
// cut or padded with blanks to `columns` characters; `rows` of them.
std::vector<std::string> DisplayRows(const std::string& text, int rows, int columns);

}  // namespace kelvrin
