#pragma once
// Registers the property dialogs of the display, menu and flow instructions
// and the clear's operations, and fills their slots of the floating-window
// timer.
#include <functional>

namespace kelvrin {
class PropertyDialog;
}

namespace kelvrin::ui {

struct AppEnvironment;

void RegisterDisplayFlowDialogs(AppEnvironment& env);

}  // namespace kelvrin::ui
