#include "ui/dialogs/qt/register_display_flow.h"

#include <QMainWindow>
#include <memory>

#include "model/shared_state.h"
#include "ui/dialogs/display/qt/display_dialog_windows.h"
#include "ui/dialogs/display/qt/frm_function_remark.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::ui {

namespace {

// Makes the dialog, gives it its window (made on first load, a child of the
// main window) and registers it; fills its timer slot.
template <typename D, typename W>
void Add(AppEnvironment& env, FloatingSlot slot) {
  auto dialog = std::make_unique<D>(*env.host, *env.state);
  D* d = dialog.get();
  QWidget* parent = env.mainWindow;
  auto view = std::make_unique<QtDialogView>([d, parent] { return new W(parent, *d); });
  QtDialogView* v = view.get();
  d->SetView(std::move(view));
  if (env.floating)
    env.floating->Fill(slot, d->Options().flag, [v]() -> QWidget* { return v->Frame(); });
  const int16_t type = d->Options().fncType;
  env.dialogs->Register(type, std::move(dialog));
}

}  // namespace

void RegisterDisplayFlowDialogs(AppEnvironment& env) {
  if (!env.dialogs || !env.host || !env.state) return;
  Add<RemarkDialog, frmFunctionRemark>(env, FloatingSlot::Remark);
  Add<MessageDialog, frmFunctionMessage>(env, FloatingSlot::Message);
  Add<BeepDialog, frmFunctionBeep>(env, FloatingSlot::Beep);
  Add<MenuDialog, frmFunctionMenu>(env, FloatingSlot::Menu);
  env.dialogs->Register(kClear, std::make_unique<ClearLine>());
}

}  // namespace kelvrin::ui
