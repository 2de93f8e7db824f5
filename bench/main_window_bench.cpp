// The main window's start-up until its first frame is painted, without and
// with a program of 32 767 lines on the command line, and SetMenu on that
// program (which must not walk the lines).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <deque>

#include "app/qt/application.h"
#include "model/program.h"
#include "real_main_window.h"
#include "support/fakes.h"
#include "ui/main/qt/frm_main.h"
#include "ui/qt/app_environment.h"
#include "ui/main/qt/fake_doc.h"
#include "support/program_files.h"

namespace {

using namespace kelvrin;

// Prepare and every benchmark reach their files through this folder, so it must be set before any
// of them runs; main passes it to RunWindowBenchmarks.
QTemporaryDir* folder = nullptr;
// Empty until Prepare saves the big program; both big-program benchmarks read this path.
std::string bigProgram;

std::string SettingsPath() { return folder->filePath(QStringLiteral("KELVRIN.INI")).toStdString(); }

void Prepare() {
  testing::FakeWindow window;
  testing::FakeUi ui;
  SharedState state;
  Context ctx{window, ui, state};
  // One line per allowed line, labelled Beep1 to Beep{kMaxLines}, so every label is distinct.
  for (int i = 1; i <= Program::kMaxLines; ++i)
    window.program.AppendLine(
        std::make_unique<BaseFunction>("Beep" + std::to_string(i), CreateInstruction(3)));
  bigProgram = folder->filePath(QStringLiteral("big.app")).toStdString();
  testing::SaveProgramFile(ctx, bigProgram);
}

// Paints are counted on the main window.
class FirstFrame : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    // Returning false lets the paint reach the window; the filter only notes that one happened.
    return false;
  }
};

// Each iteration builds a fresh window from its settings and the command line, so the timed span
// covers construction, Form_Load, show and the event loop up to the first paint; closing is paused
// out.
void StartUp(benchmark::State& st, const QStringList& args) {
  for (auto _ : st) {
    SharedState state;
    Settings settings;
    settings.AppPath = folder->path().toStdString();
    settings.FilePath = SettingsPath();
    ui::MainOptions o;
    // The list mimics argv: a program name first, then the optional file, resolved against the
    // folder.
    o.commandLineFile = ui::CommandLineFile(QStringList{QStringLiteral("kelvrin")} + args, folder->path());
    o.screen = QRect(0, 0, 1600, 1000);
    const std::unique_ptr<ui::frmMain> window = app::MakeMainWindow(state, settings, std::move(o));
  ui::frmMain& main = *window;
    FirstFrame frame;
    main.installEventFilter(&frame);
    main.Form_Load();
    main.show();
    while (!frame.painted) QApplication::processEvents();
    st.PauseTiming();
    main.close();
    st.ResumeTiming();
  }
}

void BM_StartUpEmpty(benchmark::State& st) { StartUp(st, {}); }
void BM_StartUpWithBigProgram(benchmark::State& st) {
  StartUp(st, {QString::fromStdString(bigProgram)});
}

void BM_SetMenuOnBigProgram(benchmark::State& st) {
  SharedState state;
  Settings settings;
  settings.AppPath = folder->path().toStdString();
  settings.FilePath = SettingsPath();
  std::deque<MsgResult> answers;
  testing::FakeDoc doc(state, answers);
  testing::FakeUi ui;
  Context ctx{doc.window, ui, state};
  testing::LoadProgramFile(ctx, bigProgram);
  QMdiSubWindow* sub = nullptr;
  ui::MainOptions o;
  o.screen = QRect(0, 0, 1600, 1000);
  // The sub-window is a plain widget; windowOf maps only it to the fake document, so SetMenu sees
  // the loaded 32 767-line program as the active one.
  o.newWindow = [&](ui::AppEnvironment& env) {
    sub = env.mdiArea->addSubWindow(new QWidget);
    sub->show();
    return sub;
  };
  o.windowOf = [&](QMdiSubWindow* w) -> ProgramDocument* { return w == sub ? &doc : nullptr; };
  const std::unique_ptr<ui::frmMain> window = app::MakeMainWindow(state, settings, std::move(o));
  ui::frmMain& main = *window;
  main.Form_Load();
  for (auto _ : st) main.SetMenu();
  // The counter shows the program really loaded, since SetMenu's time alone would not.
  st.counters["lines"] = doc.window.program.LineCount();
  main.close();
}

BENCHMARK(BM_StartUpEmpty)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpWithBigProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SetMenuOnBigProgram)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return kelvrin::bench::RunWindowBenchmarks(argc, argv, folder, Prepare);
}
