// Steps per second of a continuous run: a remark that shows a register and a
// constant, and a menu whose choice jumps back to it. Display, event pump and
// input box are no-op fakes that answer at once. The same run on a display
// that only takes whole texts is the baseline of the display written in
// place; the same run padded to 1k and 32k lines shows what a jump costs
// with the program's size.
#include <benchmark/benchmark.h>

#include <chrono>

#include "compiler/compiler.h"
#include "loop_program.h"
#include "instructions/flow/function_go_to.h"
#include "model/context.h"
#include "model/program.h"
#include "simulator/run.h"
#include "simulator/simulator_windows.h"

namespace {

using namespace kelvrin;

class NoUi : public Ui {
 public:
  MsgResult MessageBox(const std::string&, MsgIcon, MsgButtons, const std::string&,
                       std::optional<MsgResult>) override {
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
  std::string* TextInPlace() override { return &text; }
  std::string text;
};

// A view that only takes whole texts, as every view did before the core
// wrote the screen in place.
class WholeTextDisplay : public NoDisplay {
 public:
  std::string* TextInPlace() override { return nullptr; }
};

class Window : public ProgramWindow {
 public:
  Window() {
    model.Name = "Quadrel 831";
    model.Rows = 4;
    model.Columns = 16;
  }
  Program& xProgram() override { return program; }
  ProgramRun& xRun() override { return run; }
  TerminalConfiguration& xTerminalConfiguration() override { return model; }
  std::string ModelChoice() const override { return model.Name; }
  bool SetModelChoice(const std::string&) override { return true; }
  std::string Caption() const override { return "bench"; }
  void EnabledProgram(bool) override {}
  void SetBookmark(int32_t) override {}
  void ReBind() override {}
  Program program;
  ProgramRun run;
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
    if (++steps == 1) first = std::chrono::steady_clock::now();
    if (steps >= limit) ctx.run().Run = false;
  }
  int64_t steps = 0, limit = 0;
  // When the first line began: the check and set-up before it are not steps.
  std::chrono::steady_clock::time_point first;
};

// steps: the run's length; lines: the program's size (the two running lines
// stand at its end, after jumps to the first of them that run only once).
void RunLoop(benchmark::State& state, TerminalDisplayView& display, int64_t steps, int32_t lines) {
  NoUi ui;
  Window window;
  SharedState shared;
  Windows sim;
  Context ctx{window, ui, shared, &display, nullptr, &sim};
  Program& p = window.program;
  p.Registers.resize(7);
  for (int32_t i = 1; i <= lines - 2; ++i) {
    auto jump = std::make_unique<FunctionGoTo>();
    jump->JumpTo = "Show";
    p.AppendLine(std::make_unique<BaseFunction>("Filler" + std::to_string(i), std::move(jump)));
  }
  bench::AppendRemarkMenuLoop(p);
  sim.limit = steps;
  int64_t total = 0;
  for (auto _ : state) {
    sim.steps = 0;
    window.run.OnRun(ctx, RunCheck);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sim.first).count());
    total += sim.steps;
  }
  state.SetItemsProcessed(total);
  state.counters["ns_per_step"] = benchmark::Counter(
      static_cast<double>(total) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ContinuousRun(benchmark::State& state) {
  NoDisplay display;
  RunLoop(state, display, state.range(0), 2);
}
BENCHMARK(BM_ContinuousRun)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ContinuousRunWholeTextView(benchmark::State& state) {
  WholeTextDisplay display;
  RunLoop(state, display, state.range(0), 2);
}
BENCHMARK(BM_ContinuousRunWholeTextView)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ContinuousRunLines(benchmark::State& state) {
  NoDisplay display;
  RunLoop(state, display, 1000000, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_ContinuousRunLines)->Arg(1000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
