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
// main window) and registers it; fills its timer slot.
template <typename D, typename W>
D* Add(AppEnvironment& env, FloatingSlot slot) {
  auto dialog = std::make_unique<D>(*env.host, *env.state);
  D* d = dialog.get();
  QWidget* parent = env.mainWindow;
  auto view = std::make_unique<QtDialogView>([d, parent] { return new W(parent, *d); });
  QtDialogView* v = view.get();
  d->SetView(std::move(view));
  if (env.floating)
    env.floating->Fill(slot, env.dialogs->DialogOpenFlag(d->Options().fncType), [v]() -> QWidget* { return v->Frame(); });
  const int16_t type = d->Options().fncType;
  env.dialogs->Register(type, std::move(dialog));
  return d;
}

}  // namespace

void RegisterDisplayFlowDialogs(AppEnvironment& env) {
  if (!env.dialogs || !env.host || !env.state) return;
  Add<RemarkDialog, frmFunctionRemark>(env, FloatingSlot::Remark);
  Add<MessageDialog, frmFunctionMessage>(env, FloatingSlot::Message);
  Add<BeepDialog, frmFunctionBeep>(env, FloatingSlot::Beep);
  Add<MenuDialog, frmFunctionMenu>(env, FloatingSlot::Menu);
  LoopDialog* loop = Add<LoopDialog, frmFunctionLoop>(env, FloatingSlot::Loop);
  Add<IfDialog, frmFunctionIf>(env, FloatingSlot::If);
  Add<GotoDialog, frmFunctionGoto>(env, FloatingSlot::Goto);
  Add<OperationDialog, frmFunctionOperation>(env, FloatingSlot::Operation);
  Add<FindDialog, frmFunctionFind>(env, FloatingSlot::Find);
  env.dialogs->Register(kClear, std::make_unique<ClearLine>());
  // The loop puts the number dialog away without unloading it, once that
  // dialog is registered.
  LineDialogs* dialogs = env.dialogs;
  loop->hideNumberDialog = [dialogs] {
    if (auto* number = dynamic_cast<PropertyDialog*>(dialogs->Find(kNumber))) number->HideWindow();
  };
}

}  // namespace kelvrin::ui
