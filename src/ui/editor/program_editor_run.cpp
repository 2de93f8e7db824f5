// The run of a program window: the program runs on the window's platform
// and simulator windows, wrapped so that the grid shows the run's current
// line whenever the run waits for the user, and the window comes back to
// editing when the run ends.
#include "model/shared_state.h"
#include "ui/editor/program_editor.h"

#include <optional>

#include "compiler/compiler.h"
#include "link/transfer.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"
#include "ui/editor/editor_steps.h"

namespace kelvrin {

using editor::Skip;

// The platform of a run: as the window's own, but the grid shows the run's
// current line before a message box or a pause holds the run.
class ProgramEditor::RunUi : public Ui {
 public:
  RunUi(ProgramEditor& editor, Ui& ui) : editor_(editor), ui_(ui) {}
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                       const std::string& title, std::optional<MsgResult> defaultButton) override {
    editor_.ShowRunLine();
    return ui_.MessageBox(text, icon, buttons, title, defaultButton);
  }
  // Posted work may outlive the run: it goes to the window's own platform.
  void Post(std::function<void()> work) override { ui_.Post(std::move(work)); }
  void PostMessageBox(const std::string& text, MsgIcon icon, const std::string& title) override {
    ui_.PostMessageBox(text, icon, title);
  }
  void UpdateStatusBar(const std::string& text) override { ui_.UpdateStatusBar(text); }
  void SetHourglass(bool busy) override { ui_.SetHourglass(busy); }
  std::string ClipboardText() override { return ui_.ClipboardText(); }
  void SetClipboardText(const std::string& text) override { ui_.SetClipboardText(text); }
  void Sleep(int milliseconds) override {
    editor_.ShowRunLine();
    ui_.Sleep(milliseconds);
  }
  void Beep() override { ui_.Beep(); }
  void DoEvents() override { ui_.DoEvents(); }
  void StepEvents() override { ui_.StepEvents(); }
  // Asked by every calculating step: taken from the platform once a run.
  char DecimalSeparator() override {
    if (!decimal_) decimal_ = ui_.DecimalSeparator();
    return *decimal_;
  }
  char ThousandsSeparator() override {
    if (!thousands_) thousands_ = ui_.ThousandsSeparator();
    return *thousands_;
  }
  std::tm Now() override { return ui_.Now(); }

 private:
  ProgramEditor& editor_;
  Ui& ui_;
  std::optional<char> decimal_, thousands_;
};

// The simulator's windows of a run: the grid shows the run's current line
// before the run waits in one of them.
class ProgramEditor::RunWindows : public SimulatorWindows {
 public:
  RunWindows(ProgramEditor& editor, SimulatorWindows& windows) : editor_(editor), windows_(windows) {}
  void RunInputBox(RunContext& ctx, InputBoxState& box) override {
    editor_.ShowRunLine();
    windows_.RunInputBox(ctx, box);
  }
  StepChoice ShowStepWindow(RunContext& ctx) override {
    editor_.ShowRunLine();
    return windows_.ShowStepWindow(ctx);
  }
  void UnloadStepWindow() override { windows_.UnloadStepWindow(); }
  void StepStarting(RunContext& ctx, int32_t position) override { windows_.StepStarting(ctx, position); }
  void ShowWatchWindow(Context& ctx, const WatchModel& model) override {
    editor_.ShowRunLine();
    windows_.ShowWatchWindow(ctx, model);
  }

 private:
  ProgramEditor& editor_;
  SimulatorWindows& windows_;
};

void ProgramEditor::OnRun() {
  if (Busy()) return;
  Commit();
  Close(bookmark_);
  s_.state.bProgramRunning = true;
  RunUi ui(*this, s_.ui);
  std::optional<RunWindows> windows;
  if (s_.sim) windows.emplace(*this, *s_.sim);
  RunContext ctx({*this, ui, s_.state, s_.display}, run_, windows ? &*windows : nullptr);
  try {
    run_.OnRun(ctx, RunCheck);
  } catch (const std::exception& e) {
    s_.ui.MessageBox(e.what(), MsgIcon::Critical);
  }
  s_.state.bProgramRunning = false;
  run_.Run = false;
  EnabledProgram(true);
  s_.ui.UpdateStatusBar("");
  Draw(bookmark_);
}

void ProgramEditor::OnEnd() {
  // Ending a run enables the program again: not the one a transfer holds.
  if (link::TransferRunning(s_.state)) return;
  RunContext ctx(Ctx(), run_, s_.sim);
  Skip([&] { run_.OnEnd(ctx); });
}

}  // namespace kelvrin
