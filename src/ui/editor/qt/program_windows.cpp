// Placeholder until the program window is built.
#include "ui/editor/qt/program_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kelvrin::ui {

QMdiSubWindow* NewProgramWindow(AppEnvironment&) { return nullptr; }
ProgramDocument* ProgramWindowOf(QMdiSubWindow*) { return nullptr; }
void RestoreFirstTimeQueryUnload(QMdiArea&) {}
void ShowSearchWindow(AppEnvironment&) {}
void UnloadSearchWindow() {}

}  // namespace kelvrin::ui
