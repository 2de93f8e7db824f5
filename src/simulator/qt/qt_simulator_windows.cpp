#include "simulator/qt/qt_simulator_windows.h"

#include "simulator/qt/frm_watch.h"
#include "simulator/qt/input_box_window.h"
#include "simulator/qt/step_window.h"

namespace kelvrin::ui {

QtSimulatorWindows::QtSimulatorWindows(QWidget* parent) : parent_(parent) {}

QtSimulatorWindows::~QtSimulatorWindows() = default;

void QtSimulatorWindows::RunInputBox(RunContext& ctx, InputBoxState& box) {
  // A new box for every input: nothing survives from the last one.
  frmDInput window(ctx, box, parent_);
  window.RunModal();
}

StepChoice QtSimulatorWindows::ShowStepWindow(RunContext& ctx) {
  if (!debug_) debug_ = std::make_unique<frmDebug>(parent_);
  return debug_->Choose(ctx);
}

void QtSimulatorWindows::UnloadStepWindow() {
  if (!debug_) return;
  if (debug_->isVisible()) {
    // Still waiting for a choice: it ends as End, and goes once it returned.
    debug_->reject();
    debug_.release()->deleteLater();
  } else {
    debug_.reset();
  }
}

void QtSimulatorWindows::ShowWatchWindow(Context&, const WatchModel& model) {
  frmWatch window(model, parent_);
  window.exec();
}

}  // namespace kelvrin::ui
