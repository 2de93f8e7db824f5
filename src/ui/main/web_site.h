#pragma once
// The project's web address: the Help menu shows its host, the about box the
// whole address. Fixed when the program is built.
namespace kelvrin::ui {

inline constexpr const char* kWebSiteAddress = "https://kelvrin.example.org/";

}  // namespace kelvrin::ui
