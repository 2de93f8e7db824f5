#pragma once
// Registers the five data-capture dialogs and fills their slots of the
// floating-window timer.
namespace kelvrin::ui {

struct AppEnvironment;

void RegisterCaptureDialogs(AppEnvironment& env);

}  // namespace kelvrin::ui
