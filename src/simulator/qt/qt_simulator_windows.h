#pragma once
// The simulator's modal windows on Qt: the input box, the step window and the
// watch window.
#include <QPointer>
#include <memory>

#include "simulator/simulator_windows.h"

class QWidget;

namespace kelvrin::ui {

class frmDebug;

class QtSimulatorWindows : public SimulatorWindows {
 public:
  // parent: the window the modal windows belong to (may be null).
  explicit QtSimulatorWindows(QWidget* parent = nullptr);
  ~QtSimulatorWindows() override;

  void RunInputBox(RunContext& ctx, InputBoxState& box) override;
  StepChoice ShowStepWindow(RunContext& ctx) override;
  void UnloadStepWindow() override;
  void ShowWatchWindow(Context& ctx, const WatchModel& model) override;

  // The step window while it is loaded, else null.
  frmDebug* StepWindow() const { return debug_.get(); }

 private:
  QPointer<QWidget> parent_;
  std::unique_ptr<frmDebug> debug_;
};

}  // namespace kelvrin::ui
