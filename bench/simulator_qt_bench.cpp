// The run loop with the real terminal display window and the real event
// pump: the window written in place and repainted once per turn of the event
// loop, against the same window handed a whole new text at every write; and
// what one turn of the event pump costs when nothing is pending, against the
// pump a run calls before every step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>

#include "compiler/compiler.h"
#include "loop_program.h"
#include "model/context.h"
#include "model/program.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "qt/qt_ui.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"
#include "simulator/terminal_display.h"
#include "support/fakes.h"

namespace {

using namespace kelvrin;

// The window, but taking whole texts only, as before it was written in place.
class WholeTextWindow : public TerminalDisplayView {
 public:
  explicit WholeTextWindow(ui::frmTerminalDisplay& w) : w_(w) {}
  bool IsLoaded() const override { return w_.IsLoaded(); }
  void Load() override { w_.Load(); }
  std::string Text() const override { return w_.Text(); }
  void SetText(const std::string& t) override { w_.SetText(t); }
  void ShowOnTop() override { w_.ShowOnTop(); }
  void Hide() override { w_.Hide(); }

 private:
  ui::frmTerminalDisplay& w_;
};

class Windows : public SimulatorWindows {
 public:
  void RunInputBox(RunContext&, InputBoxState& box) override {
    box.KeyPress('1');
    box.KeyDown(InputKey::Enter);
  }
  StepChoice ShowStepWindow(RunContext&) override { return StepChoice::Continue; }
  void UnloadStepWindow() override {}
  void ShowWatchWindow(Context&, const WatchModel&) override {}
  void StepStarting(RunContext& ctx, int32_t) override {
    if (++steps >= limit) ctx.run().Run = false;
  }
  int64_t steps = 0, limit = 0;
};

void Run(benchmark::State& state, bool inPlace) {
  testing::FakeWindow window;
  SharedState shared;
  ui::QtUi ui;  // the application's own event pump
  Windows sim;
  ui::frmTerminalDisplay display(shared);
  WholeTextWindow whole(display);
  RunContext ctx({window, ui, shared, inPlace ? static_cast<TerminalDisplayView*>(&display) : &whole},
                 window.run, &sim);
  Program& p = window.program;
  p.Registers.resize(7);
  bench::AppendRemarkMenuLoop(p);
  sim.limit = 20000;
  int64_t total = 0;
  for (auto _ : state) {
    sim.steps = 0;
    window.run.OnRun(ctx, RunCheck);
    total += sim.steps;
  }
  state.SetItemsProcessed(total);
}

void BM_QtRunInPlace(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_QtRunInPlace)->Unit(benchmark::kMillisecond);
void BM_QtRunWholeText(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_QtRunWholeText)->Unit(benchmark::kMillisecond);

// One turn of the event pump with nothing pending: what each step pays for
// letting the user stop a run.
void BM_EventPumpIdle(benchmark::State& state) {
  QCoreApplication::processEvents();
  for (auto _ : state) QCoreApplication::processEvents();
}
BENCHMARK(BM_EventPumpIdle);

// The pump as a run calls it before every step: a turn of the event loop
// once a slice, a look at the clock in between.
void BM_StepPumpIdle(benchmark::State& state) {
  ui::QtUi ui;
  for (auto _ : state) ui.StepEvents();
}
BENCHMARK(BM_StepPumpIdle);

// A program's first line shown on the display of a model (rows, columns), as
// when the program is opened: the display window made, the screen cleared,
// a text written and the window painted. The largest display the settings
// file allows against the smallest usual one.
void BM_FirstTextOnTheDisplay(benchmark::State& state) {
  testing::FakeWindow window;
  window.models[0].Rows = static_cast<int16_t>(state.range(0));
  window.models[0].Columns = static_cast<int16_t>(state.range(1));
  SharedState shared;
  ui::QtUi ui;
  TerminalConfiguration& model = window.xTerminalConfiguration();
  for (auto _ : state) {
    ui::frmTerminalDisplay display(shared);
    Context ctx{window, ui, shared, &display};
    RPrint(ctx, model, 1, 1, "", true);
    RPrint(ctx, model, 1, 1, "Stock take", false);
    display.repaint();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_FirstTextOnTheDisplay)
    ->Args({4, 16})
    ->Args({kMaxDisplayRows, kMaxDisplayColumns})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
