/*
 * Builds the five capture dialogs (a CaptureDialog for each of text, number, date and time, then a
 * barcode line dialog) and registers each one through Add. Add gives a dialog a Qt view whose
 * frame is only built when first needed, as a child of the main window. It also fills the dialog
 * type's floating-timer slot when the environment has one.
 */
#include "ui/dialogs/capture/qt/register_capture_dialogs.h"

#include <QMainWindow>

#include "ui/dialogs/capture/qt/capture_dialog_windows.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::ui {

namespace {

// Gives the dialog its window (made on first load, a child of the main
// window), fills its type's timer slot and registers it.
void Add(AppEnvironment& env, std::unique_ptr<capture::CaptureDialog> dialog) {
  // Raw pointers are taken before the unique_ptrs move away: d before Register, v before SetView.
  capture::CaptureDialog* d = dialog.get();
  QWidget* parent = env.mainWindow;
  auto view = std::make_unique<QtDialogView>([d, parent] { return new frmCaptureDialog(parent, *d); });
  QtDialogView* v = view.get();
  d->SetView(std::move(view));
  const int16_t type = d->Options().fncType;
  if (env.floating) env.floating->Fill(DialogSlot(type), env.dialogs->DialogOpenFlag(type), [v]() -> QWidget* { return v->Frame(); });
  env.dialogs->Register(type, std::move(dialog));
}

}  // namespace

void RegisterCaptureDialogs(AppEnvironment& env) {
  // Without the registry, shared state or host, nothing is registered at all; mainWindow may be
  // null and is then passed on as the parent.
  if (!env.dialogs || !env.state || !env.host) return;
  using capture::CaptureKind;
  for (const CaptureKind kind : {CaptureKind::Text, CaptureKind::Number, CaptureKind::Date, CaptureKind::Time})
    Add(env, std::make_unique<capture::CaptureDialog>(*env.host, *env.state, kind, env.dialogs));

  // The barcode dialog gets its extra view and loadTableEditor before Add, so both are set by the
  // time it is registered.
  auto barcode = std::make_unique<capture::BarcodeLineDialog>(*env.host, *env.state);
  QWidget* parent = env.mainWindow;
  barcode->SetOtherView(std::make_unique<QtOtherBarcodeView>(parent, *barcode));
  barcode->loadTableEditor = env.loadTableEditor;
  Add(env, std::move(barcode));
}

}  // namespace kelvrin::ui
