// Steps per second of a continuous run: a remark that shows a register and a
// constant, and a menu whose choice jumps back to it. Display, event pump and
// input box are no-op fakes that answer at once.
#include <benchmark/benchmark.h>

#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "model/context.h"
#include "model/program.h"
#include "simulator/simulator_windows.h"

namespace {

using namespace kelvrin;

class NoUi : public Ui {
 public:
  MsgResult MessageBox(const std::string&, MsgIcon, MsgButtons, const std::string&) override {
    return MsgResult::Ok;
  }
  void UpdateStatusBar(const std::string&) override {}
  void SetHourglass(bool) override {}
  std::string ClipboardText() override { return ""; }
  void SetClipboardText(const std::string&) override {}
  void Sleep(int) override {}
  void Beep() override {}
  void DoEvents() override {}
  char DecimalSeparator() override { return '.'; }
  char ThousandsSeparator() override { return ','; }
  std::tm Now() override { return {}; }
};

class NoDisplay : public TerminalDisplayView {
 public:
  bool IsLoaded() const override { return true; }
  void Load() override {}
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void ShowOnTop() override {}
  void Hide() override {}
  std::string text;
};

class Window : public ProgramWindow {
 public:
  Window() {
    model.Name = "Quadrel 831";
    model.Rows = 4;
    model.Columns = 16;
  }
  Program& xProgram() override { return program; }
  TerminalConfiguration& xTerminalConfiguration() override { return model; }
  std::string ModelChoice() const override { return model.Name; }
  bool SetModelChoice(const std::string&) override { return true; }
  std::string Caption() const override { return "bench"; }
  void EnabledProgram(bool) override {}
  void SetBookmark(int32_t) override {}
  void ReBind() override {}
  Program program;
  TerminalConfiguration model;
};

// Answers every input with "1"; ends the run after `limit` steps.
class Windows : public SimulatorWindows {
 public:
  void RunInputBox(Context&, InputBoxState& box) override {
    box.KeyPress('1');
    box.KeyDown(InputKey::Enter);
  }
  StepChoice ShowStepWindow(Context&) override { return StepChoice::Continue; }
  void UnloadStepWindow() override {}
  void ShowWatchWindow(Context&, const WatchModel&) override {}
  void StepStarting(Context& ctx, int32_t) override {
    if (++steps >= limit) ctx.program().Run = false;
  }
  int64_t steps = 0, limit = 0;
};

void BM_ContinuousRun(benchmark::State& state) {
  NoUi ui;
  NoDisplay display;
  Window window;
  SharedState shared;
  Windows sim;
  Context ctx{window, ui, shared, &display, nullptr, &sim};
  Program& p = window.program;
  p.Registers.resize(7);
  auto remark = std::make_unique<FunctionRemark>();
  remark->Label1 = "Total";
  remark->Flag2 = 2;
  remark->Register2 = 1;
  remark->Col2 = 8;
  remark->Row2 = 1;
  p.AppendLine(std::make_unique<BaseFunction>("Show", std::move(remark)));
  auto menu = std::make_unique<FunctionMenu>();
  menu->JumpTo1 = "Show";
  menu->JumpTo2 = "Show";
  p.AppendLine(std::make_unique<BaseFunction>("Ask", std::move(menu)));

  sim.limit = state.range(0);
  int64_t total = 0;
  for (auto _ : state) {
    sim.steps = 0;
    p.OnRun(ctx);
    total += sim.steps;
  }
  state.SetItemsProcessed(total);
}
BENCHMARK(BM_ContinuousRun)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
