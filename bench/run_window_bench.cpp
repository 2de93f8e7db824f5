// A continuous run as the user starts it: Run Start in the real main window,
// on the real program window, terminal display and simulator windows, paired
// in every repetition with the core's run loop on the same program (fake
// window, display and event pump). Two programs, neither waiting for a key:
// one counts a register up in a loop of three lines and shows it on the
// display at every turn; the other walks ten times along a chain of 31,997
// jumps, each to the next line, the lightest steps there are.
//
// Reported: the step cost of each (ns_per_step_window, ns_per_step_core) and
// window_speed, the window's steps per second as a share of the core's
// (goal: 0.5 or more). Pin it (taskset -c N) and take the median of several
// repetitions: --benchmark_repetitions=7.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "real_main_window.h"
#include "app/qt/application.h"
#include "compiler/compiler.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_operation.h"
#include "model/program.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "support/fakes.h"
#include "support/register_lines.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"
#include "support/program_files.h"

namespace {

using namespace kelvrin;
using Clock = std::chrono::steady_clock;

QTemporaryDir* folder = nullptr;
std::string countPath, chainPath;

// A program of seven registers and the lines `lines` appends, saved as
// `name` in the folder; its path.
std::string Write(const QString& name, const std::function<void(Program&)>& lines) {
  testing::FakeWindow window;
  testing::FakeUi ui;
  SharedState state;
  Context ctx{window, ui, state};
  Program& p = window.program;
  for (int i = 1; i <= 7; ++i) p.Registers.push_back({'R' + std::to_string(i), {}});
  lines(p);
  const std::string path = folder->filePath(name).toStdString();
  testing::SaveProgramFile(ctx, path);
  return path;
}

// Zero: register 2 := 0; Count: register 2 := register 2 + 1; Show: the register on the display;
// Again: while register 2 < `turns`, back to Count; Done: a last text.
void WriteProgram(int turns) {
  countPath = Write(QStringLiteral("count.app"), [turns](Program& p) {
    p.AppendLine(std::make_unique<BaseFunction>("Zero", testing::ClearRegister(2)));
    p.AppendLine(std::make_unique<BaseFunction>("Count", testing::AddOneToRegister(2)));
    p.AppendLine(std::make_unique<BaseFunction>("Show", testing::ShowRegister("Counted", 2)));
    p.AppendLine(
        std::make_unique<BaseFunction>("Again", testing::RegisterBelow(2, turns, "Count", "Done")));
    auto done = std::make_unique<FunctionRemark>();
    done->Label1 = "Done";
    p.AppendLine(std::make_unique<BaseFunction>("Done", std::move(done)));
  });
}

// The lightest steps there are: a program of 32,000 lines, nearly all jumps,
// each to the next line; the walk along them is made `turns` times.
void WriteChain(int turns) {
  chainPath = Write(QStringLiteral("chain.app"), [turns](Program& p) {
    p.AppendLine(std::make_unique<BaseFunction>("Zero", testing::ClearRegister(2)));
    p.AppendLine(std::make_unique<BaseFunction>("J2", testing::AddOneToRegister(2)));
    const int32_t last = 32000;  // as many as the addresses allow
    for (int32_t i = 3; i <= last - 2; ++i) {
      auto go = std::make_unique<FunctionGoTo>();
      go->JumpTo = 'J' + std::to_string(i + 1);
      p.AppendLine(std::make_unique<BaseFunction>('J' + std::to_string(i), std::move(go)));
    }
    p.AppendLine(std::make_unique<BaseFunction>("J" + std::to_string(last - 1),
                                                testing::RegisterBelow(2, turns, "J2", "End")));
    p.AppendLine(std::make_unique<BaseFunction>("End", std::make_unique<FunctionBeep>()));
  });
}

void Prepare() {
  const QByteArray turns = qgetenv("KELVRIN_RUN_TURNS");
  WriteProgram(turns.isEmpty() ? 100000 : turns.toInt());
  WriteChain(10);
}

// The core's run: every window a fake, the event pump a no-op. Counts the
// steps, so that the window's run (the same program) is known to take as many.
class CountingWindows : public testing::FakeSimulatorWindows {
 public:
  void StepStarting(RunContext&, int32_t) override { ++steps; }
  int64_t steps = 0;
};

// The window of the core's run: it keeps nothing of the rows a run moves to.
class QuietWindow : public ProgramWindow {
 public:
  Program& xProgram() override { return program; }
  bool RunInProgress() const override { return run.Run; }
  TerminalConfiguration& xTerminalConfiguration() override { return model; }
  std::string ModelChoice() const override { return model.Name; }
  bool SetModelChoice(const std::string& name) override { return name == model.Name; }
  std::string Caption() const override { return "core"; }
  void EnabledProgram(bool) override {}
  void SetBookmark(int32_t) override {}
  void ReBind() override {}
  Program program;
  ProgramRun run;
  TerminalConfiguration model = testing::FakeWindow::Model("Quadrel 831", 4, 16, 10, 7, 32);
};

struct CoreRun {
  explicit CoreRun(const std::string& path) {
    Context ctx{window, ui, state, &display};
    if (!testing::LoadProgramFile(ctx, path)) throw std::runtime_error("not loaded");
  }
  double Seconds() {
    RunContext ctx({window, ui, state, &display}, window.run, &sim);
    sim.steps = 0;
    const auto start = Clock::now();
    window.run.OnRun(ctx, RunCheck);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  QuietWindow window;
  testing::FakeUi ui;
  SharedState state;
  testing::FakeDisplay display;
  CountingWindows sim;
};

struct WindowRun {
  explicit WindowRun(const std::string& path) {
    // Nothing should ask anything: a message box is noted, closed, and fails
    // the benchmark.
    QObject::connect(&watcher, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.push_back(box->text().toStdString());
        box->buttons().value(0)->click();
      }
    });
    watcher.start(5);
    settings.AppPath = folder->path().toStdString();
    settings.FilePath = folder->filePath(QStringLiteral("KELVRIN.INI")).toStdString();
    ui::MainOptions o;
    o.commandLineFile =
        ui::CommandLineFile({QStringLiteral("kelvrin"), QString::fromStdString(path)}, folder->path());
    o.screen = QRect(0, 0, 1600, 1000);
    main = app::MakeMainWindow(state, settings, std::move(o));
    main->Form_Load();
    main->resize(1200, 800);
    main->show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    doc = main->ActiveProgram();
    if (!doc) throw std::runtime_error("no program window");
  }
  ~WindowRun() {
    doc->Window().xProgram().bModified = false;
    main->close();
    // The program windows close later: gone before the main window, as
    // when the user closes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    QApplication::processEvents();
  }
  // Run Start, until the run has ended and the window shows its end.
  double Seconds() {
    const auto start = Clock::now();
    state.bStepMode = false;
    doc->OnRun();
    QApplication::processEvents();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  SharedState state;
  Settings settings;
  QTimer watcher;
  std::vector<std::string> boxes;
  std::unique_ptr<ui::frmMain> main;
  ProgramDocument* doc = nullptr;
};

void RunPaired(benchmark::State& st, const std::string& path) {
  CoreRun core(path);
  WindowRun window(path);
  double coreTotal = 0, windowTotal = 0;
  int64_t steps = 0;
  for (auto _ : st) {
    const double c = core.Seconds();
    const double w = window.Seconds();
    coreTotal += c;
    windowTotal += w;
    steps += core.sim.steps;
    st.SetIterationTime(w);
  }
  if (!window.boxes.empty()) {
    st.SkipWithError(("message box: " + window.boxes.front()).c_str());
    return;
  }
  const double n = static_cast<double>(steps);
  st.counters["steps"] = static_cast<double>(core.sim.steps);
  st.counters["ns_per_step_core"] = coreTotal / n * 1e9;
  st.counters["ns_per_step_window"] = windowTotal / n * 1e9;
  st.counters["window_speed"] = coreTotal / windowTotal;
}

void BM_RunCountingLoop(benchmark::State& st) { RunPaired(st, countPath); }
BENCHMARK(BM_RunCountingLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_RunJumpChain(benchmark::State& st) { RunPaired(st, chainPath); }
BENCHMARK(BM_RunJumpChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return kelvrin::bench::RunWindowBenchmarks(argc, argv, folder, Prepare);
}
