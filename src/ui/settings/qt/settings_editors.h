#pragma once
// Entry points of the three modal settings editors (Tools menu and the
// further-symbologies dialog). Each does nothing without a program window,
// while its program runs or while a transfer runs.
#include <memory>

#include "model/context.h"
#include "ui/dialogs/capture/tables_editor_window.h"

class QWidget;

namespace kelvrin::ui {

// Shows the table editor modally; returns what its unloading gave: true when
// the user went to a line that uses a table (the main window's BookChange).
bool ShowTableEditor(Context& ctx, QWidget* parent);
void ShowRegisterEditor(Context& ctx, QWidget* parent);
void ShowOptionsEditor(Context& ctx, QWidget* parent);
// The table editor loaded (its load has run) but not yet shown; null when it
// cannot be opened.
std::unique_ptr<TablesEditorWindow> LoadTableEditor(Context& ctx, QWidget* parent);

}  // namespace kelvrin::ui
