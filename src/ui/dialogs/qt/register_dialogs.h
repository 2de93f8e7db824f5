#pragma once
// Registers every property dialog in the application's LineDialogs and fills
// their slots of the floating-window timer.
namespace kelvrin::ui {

struct AppEnvironment;

void RegisterDialogs(AppEnvironment& env);

}  // namespace kelvrin::ui
