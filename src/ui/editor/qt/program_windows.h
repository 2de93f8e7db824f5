#pragma once
// How the main window opens and reaches program windows.
#include "ui/editor/program_document.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace kelvrin::ui {

struct AppEnvironment;

// A new program window: caption Text::ProgramNamePrefix + nProgram + ".app"
// (nProgram is then raised), the model list filled, shown as the active
// sub-window.
QMdiSubWindow* NewProgramWindow(AppEnvironment& env);
// The sub-window the user works in: the area's current one, or, while the
// area names none (the main window minimised or coming back, and the window
// manager not yet done activating it), the one last activated. Null only
// with no sub-window.
QMdiSubWindow* CurrentSubWindow(const QMdiArea& area);
// The program window of a sub-window; null for any other sub-window.
ProgramDocument* ProgramWindowOf(QMdiSubWindow* window);
// Sets FirstTimeQueryUnloadForProgramForm again in every program window.
void RestoreFirstTimeQueryUnload(QMdiArea& area);
// The instruction search window (modeless, above the main window and kept
// above the floating windows by the main window's timer, below every modal
// window), and its unload.
void ShowSearchWindow(AppEnvironment& env);
void UnloadSearchWindow();
// The search window while it is loaded, else null.
QWidget* LoadedSearchWindow();

}  // namespace kelvrin::ui
