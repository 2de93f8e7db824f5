#pragma once
// The simulated terminal screen: the display text and the window showing it.
#include <string>

namespace kelvrin {

struct Context;

// The display text as the window holds it (loading the window if needed).
std::string DisplayText(Context& ctx);
// Replaces the display text, applying the text box's rule: a text longer than
// 16 characters whose 17th character is not a blank gets a blank inserted
// before it.
void SetDisplayText(Context& ctx, std::string text);
// Visible and on top without taking the focus; failures are ignored.
void ShowDisplay(Context& ctx);

}  // namespace kelvrin
