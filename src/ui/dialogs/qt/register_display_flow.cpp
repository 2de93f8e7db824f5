#include "ui/dialogs/qt/register_display_flow.h"

#include <QMainWindow>
#include <memory>

#include "model/shared_state.h"
#include "ui/dialogs/display/qt/display_dialog_windows.h"
#include "ui/dialogs/display/qt/frm_function_remark.h"
#include "ui/dialogs/flow/qt/flow_dialog_windows.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::ui {

namespace {

// Makes the dialog, gives it its window (made on first load, a child of the
// main window) and registers it; fills its type's timer slot.
template <typename D, typename W>
D* Add(AppEnvironment& env) {
  auto dialog = std::make_unique<D>(*env.host, *env.state);
  D* d = dialog.get();
  QWidget* parent = env.mainWindow;
  auto view = std::make_unique<QtDialogView>([d, parent] { return new W(parent, *d); });
  QtDialogView* v = view.get();
  d->SetView(std::move(view));
  const int16_t type = d->Options().fncType;
  if (env.floating)
    env.floating->Fill(DialogSlot(type), env.dialogs->DialogOpenFlag(type), [v]() -> QWidget* { return v->Frame(); });
  env.dialogs->Register(type, std::move(dialog));
  return d;
}

}  // namespace

void RegisterDisplayFlowDialogs(AppEnvironment& env) {
  if (!env.dialogs || !env.host || !env.state) return;
  Add<RemarkDialog, frmFunctionRemark>(env);
  Add<MessageDialog, frmFunctionMessage>(env);
  Add<BeepDialog, frmFunctionBeep>(env);
  Add<MenuDialog, frmFunctionMenu>(env);
  LoopDialog* loop = Add<LoopDialog, frmFunctionLoop>(env);
  Add<IfDialog, frmFunctionIf>(env);
  Add<GotoDialog, frmFunctionGoto>(env);
  Add<OperationDialog, frmFunctionOperation>(env);
  Add<FindDialog, frmFunctionFind>(env);
  env.dialogs->Register(kClear, std::make_unique<ClearLine>());
  // The loop puts the number dialog away without unloading it, once that
  // dialog is registered.
  LineDialogs* dialogs = env.dialogs;
  loop->hideNumberDialog = [dialogs] {
    if (auto* number = dynamic_cast<PropertyDialog*>(dialogs->Find(kNumber))) number->HideWindow();
  };
}

}  // namespace kelvrin::ui
