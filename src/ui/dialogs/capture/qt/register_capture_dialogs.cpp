#include "ui/dialogs/capture/qt/register_capture_dialogs.h"

#include <QMainWindow>

#include "ui/dialogs/capture/qt/capture_dialog_windows.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::ui {

namespace {

// Gives the dialog its window (made on first load, a child of the main
// window), fills its timer slot and registers it.
void Add(AppEnvironment& env, FloatingSlot slot, std::unique_ptr<capture::CaptureDialog> dialog) {
  capture::CaptureDialog* d = dialog.get();
  QWidget* parent = env.mainWindow;
  auto view = std::make_unique<QtDialogView>([d, parent] { return new frmCaptureDialog(parent, *d); });
  QtDialogView* v = view.get();
  d->SetView(std::move(view));
  if (env.floating) env.floating->Fill(slot, env.dialogs->DialogOpenFlag(d->Options().fncType), [v]() -> QWidget* { return v->Frame(); });
  env.dialogs->Register(d->Options().fncType, std::move(dialog));
}

}  // namespace

void RegisterCaptureDialogs(AppEnvironment& env) {
  if (!env.dialogs || !env.state || !env.host) return;
  using capture::CaptureKind;
  const struct {
    CaptureKind kind;
    FloatingSlot slot;
  } simple[] = {{CaptureKind::Text, FloatingSlot::Text},
                {CaptureKind::Number, FloatingSlot::Number},
                {CaptureKind::Date, FloatingSlot::Date},
                {CaptureKind::Time, FloatingSlot::Time}};
  for (const auto& s : simple)
    Add(env, s.slot, std::make_unique<capture::CaptureDialog>(*env.host, *env.state, s.kind, env.dialogs));

  auto barcode = std::make_unique<capture::BarcodeLineDialog>(*env.host, *env.state);
  QWidget* parent = env.mainWindow;
  barcode->SetOtherView(std::make_unique<QtOtherBarcodeView>(parent, *barcode));
  barcode->loadTableEditor = env.loadTableEditor;
  Add(env, FloatingSlot::Barcode, std::move(barcode));
}

}  // namespace kelvrin::ui
