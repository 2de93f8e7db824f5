// The Tools menu's entry points to the three modal settings editors and the
// loaded table editor for the further-symbologies dialog.
#include "ui/settings/qt/settings_editors.h"

#include "model/program.h"
#include "model/shared_state.h"
#include "ui/settings/qt/frm_editor_registers.h"
#include "ui/settings/qt/frm_editor_tables.h"
#include "ui/settings/qt/frm_options.h"

namespace kelvrin::ui {

namespace {

// An editor changes the program under a run or a transfer: not then.
bool MayOpen(Context& ctx) {
  return !ctx.window.RunInProgress() && !ctx.state.bProgramRunning && !ctx.state.bTransferRunning;
}

}  // namespace

bool ShowTableEditor(Context& ctx, QWidget* parent) {
  if (!MayOpen(ctx)) return false;
  frmEditorTables editor(ctx, parent);
  editor.exec();
  return editor.BookChange();
}

void ShowRegisterEditor(Context& ctx, QWidget* parent) {
  if (!MayOpen(ctx)) return;
  frmEditorRegisters editor(ctx, parent);
  editor.exec();
}

void ShowOptionsEditor(Context& ctx, QWidget* parent) {
  if (!MayOpen(ctx)) return;
  frmOptions editor(ctx, parent);
  editor.exec();
}

std::unique_ptr<TablesEditorWindow> LoadTableEditor(Context& ctx, QWidget* parent) {
  if (!MayOpen(ctx)) return nullptr;
  return std::make_unique<frmEditorTables>(ctx, parent);
}

}  // namespace kelvrin::ui
