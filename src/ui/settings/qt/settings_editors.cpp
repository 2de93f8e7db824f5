// Placeholder until the settings editors are built: the entry points exist
// and do nothing.
#include "ui/settings/qt/settings_editors.h"

namespace kelvrin::ui {

bool ShowTableEditor(Context&, QWidget*) { return false; }
void ShowRegisterEditor(Context&, QWidget*) {}
void ShowOptionsEditor(Context&, QWidget*) {}
std::unique_ptr<TablesEditorWindow> LoadTableEditor(Context&, QWidget*) { return nullptr; }

}  // namespace kelvrin::ui
