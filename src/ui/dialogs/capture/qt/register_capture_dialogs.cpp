#include "ui/dialogs/capture/qt/register_capture_dialogs.h"

#include <QMainWindow>

#include "ui/dialogs/capture/qt/capture_widgets.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"
#include "ui/settings/qt/settings_editors.h"

namespace kelvrin::ui {

void RegisterCaptureDialogs(AppEnvironment& env) {
  if (!env.dialogs || !env.state) return;
  QWidget* parent = env.mainWindow;
  const ContextRunner run = HostRunner(env.host);
  using capture::CaptureKind;

  auto slot = [&](FloatingSlot s, bool SharedState::*flag, QtCaptureDialogView* view) {
    if (env.floating) env.floating->Fill(s, flag, [view]() -> QWidget* { return view->Widget(); });
  };

  struct Simple {
    CaptureKind kind;
    FloatingSlot slot;
  };
  for (const Simple& s : {Simple{CaptureKind::Text, FloatingSlot::Text},
                          Simple{CaptureKind::Number, FloatingSlot::Number},
                          Simple{CaptureKind::Date, FloatingSlot::Date},
                          Simple{CaptureKind::Time, FloatingSlot::Time}}) {
    auto view = std::make_unique<QtCaptureDialogView>(parent, run);
    QtCaptureDialogView* v = view.get();
    std::unique_ptr<capture::CaptureLineDialog> dialog;
    if (s.kind == CaptureKind::Text || s.kind == CaptureKind::Number)
      dialog = std::make_unique<capture::TextNumberDialog>(s.kind, *env.state, std::move(view));
    else
      dialog = std::make_unique<capture::ClockDialog>(s.kind, *env.state, *env.dialogs, std::move(view));
    v->Attach(dialog->form(), nullptr, nullptr);
    slot(s.slot, capture::TraitsOf(s.kind).openFlag, v);
    env.dialogs->Register(capture::TraitsOf(s.kind).fncType, std::move(dialog));
  }

  auto view = std::make_unique<QtCaptureDialogView>(parent, run);
  auto other = std::make_unique<QtOtherBarcodeView>(parent, run);
  QtCaptureDialogView* v = view.get();
  QtOtherBarcodeView* o = other.get();
  auto barcode = std::make_unique<capture::BarcodeLineDialog>(*env.state, std::move(view), std::move(other));
  capture::BarcodeLineDialog* b = barcode.get();
  v->Attach(b->form(), &b->rows(), [b](Context& ctx) { b->cmdOther_Click(ctx); });
  o->Attach(b->rows());
  b->rows().loadTableEditor = [parent](Context& ctx) { return LoadTableEditor(ctx, parent); };
  slot(FloatingSlot::Barcode, &SharedState::bBarcodeDialogOpen, v);
  env.dialogs->Register(kBarcode, std::move(barcode));
}

}  // namespace kelvrin::ui
