// The program window on a program of the largest size: loading and first
// paint, scrolling, inserting, deleting, renaming a much-used label and
// searching, each on the real window (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "instructions/capture/function_text.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_go_to.h"
#include "model/shared_state.h"
#include "qt/qt_ui.h"
#include "support/fakes.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/editor/qt/frm_search_instruction.h"
#include "ui/editor/qt/program_windows.h"
#include "ui/qt/app_environment.h"

namespace kelvrin::ui {
namespace {

namespace fs = std::filesystem;

const std::string& ProgramFile() {
  static const std::string path = [] {
    fs::path file = fs::temp_directory_path() / ("kelvrin_editor_bench_" + std::to_string(::getpid()) + ".app");
    kelvrin::testing::FakeWindow window;
    kelvrin::testing::FakeUi ui;
    SharedState state;
    Context ctx{window, ui, state};
    Program& p = window.program;
    p.AppendLine(std::make_unique<BaseFunction>("Target", std::make_unique<FunctionRemark>()));
    int jumps = 0;
    for (int i = 2; i <= Program::kMaxLines; ++i) {
      std::unique_ptr<Instruction> fnc;
      if (i % 3 == 0 && jumps < 10000) {
        auto go = std::make_unique<FunctionGoTo>();
        go->JumpTo = "Target";
        fnc = std::move(go);
        ++jumps;
      } else if (i % 3 == 1) {
        fnc = std::make_unique<FunctionText>();
      } else {
        fnc = std::make_unique<FunctionRemark>();
      }
      p.AppendLine(std::make_unique<BaseFunction>("L" + std::to_string(i), std::move(fnc)));
    }
    p.OnSave(ctx, file.string());
    return file.string();
  }();
  return path;
}

// Message boxes (the syntax check's, on loading) are answered at once.
class QuietUi : public QtUi {
 public:
  MsgResult MessageBox(const std::string&, MsgIcon, MsgButtons buttons, const std::string&) override {
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
  }
};

struct App {
  App() {
    state.Terminals = {kelvrin::testing::FakeWindow::Model("Quadrel 831", 4, 16, 10, 7, 32),
                       kelvrin::testing::FakeWindow::Model("Quadrel 852", 8, 20, 15, 15, 32),
                       kelvrin::testing::FakeWindow::Model("Quadrel 874", 16, 20, 15, 5, 24)};
    main.setCentralWidget(area);
    main.resize(900, 700);
    env.mainWindow = &main;
    env.mdiArea = area;
    env.ui = &ui;
    env.state = &state;
    env.dialogs = &dialogs;
    main.show();
  }
  frmProgram* Open() {
    QMdiSubWindow* sub = NewProgramWindow(env);
    sub->resize(600, 500);
    return qobject_cast<frmProgram*>(sub->widget());
  }
  frmProgram* Loaded() {
    frmProgram* w = Open();
    w->Editor().OnLoad(ProgramFile());
    w->Editor().xProgram().bModified = false;
    QApplication::processEvents();
    return w;
  }
  static void Close(frmProgram* w) {
    w->Editor().xProgram().bModified = false;
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    QApplication::processEvents();
  }
  SharedState state;
  QuietUi ui;
  LineDialogs dialogs;
  QMainWindow main;
  QMdiArea* area = new QMdiArea;
  AppEnvironment env;
};

// Made on first use, destroyed by main() while the QApplication lives.
std::unique_ptr<App>& AppHolder() {
  static std::unique_ptr<App> app;
  return app;
}

App& TheApp() {
  if (!AppHolder()) AppHolder() = std::make_unique<App>();
  return *AppHolder();
}

void BM_LoadAlone(benchmark::State& st) {
  ProgramFile();  // generated once, outside the measure
  for (auto _ : st) {
    kelvrin::testing::FakeWindow window;
    kelvrin::testing::FakeUi ui;
    SharedState state;
    Context ctx{window, ui, state};
    benchmark::DoNotOptimize(window.program.OnLoad(ctx, ProgramFile()));
  }
}
BENCHMARK(BM_LoadAlone)->Unit(benchmark::kMillisecond);

void BM_LoadIntoWindowAndPaint(benchmark::State& st) {
  App& app = TheApp();
  for (auto _ : st) {
    frmProgram* w = app.Open();
    w->Editor().OnLoad(ProgramFile());
    benchmark::DoNotOptimize(w->grab());
    st.PauseTiming();
    App::Close(w);
    st.ResumeTiming();
  }
}
BENCHMARK(BM_LoadIntoWindowAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollToEndAndPaint(benchmark::State& st) {
  App& app = TheApp();
  frmProgram* w = app.Loaded();
  for (auto _ : st) {
    w->Grid()->scrollToBottom();
    benchmark::DoNotOptimize(w->grab());
    st.PauseTiming();
    w->Grid()->scrollToTop();
    st.ResumeTiming();
  }
  App::Close(w);
}
BENCHMARK(BM_ScrollToEndAndPaint)->Unit(benchmark::kMillisecond);

void BM_InsertAtTop(benchmark::State& st) {
  App& app = TheApp();
  frmProgram* w = app.Loaded();
  ProgramEditor& e = w->Editor();
  e.SetBookmark(1);
  e.OnDeleteKey();  // the label everybody jumps to goes; 32,766 lines
  for (auto _ : st) {
    e.SetBookmark(1);
    e.OnAddFunction(kRemark);
    QApplication::processEvents();
    st.PauseTiming();
    e.SetBookmark(2);
    e.OnDeleteKey();
    st.ResumeTiming();
  }
  App::Close(w);
}
BENCHMARK(BM_InsertAtTop)->Unit(benchmark::kMillisecond);

void BM_DeleteBlockOf100(benchmark::State& st) {
  App& app = TheApp();
  frmProgram* w = app.Loaded();
  ProgramEditor& e = w->Editor();
  int round = 0;
  for (auto _ : st) {
    e.SetBookmark(1000);
    for (int i = 0; i < 100; ++i) e.OnDeleteKey();
    QApplication::processEvents();
    st.PauseTiming();
    Program& p = e.xProgram();
    for (int i = 0; i < 100; ++i)
      p.InsertLine(std::make_unique<BaseFunction>("R" + std::to_string(round) + "_" + std::to_string(i),
                                                  std::make_unique<FunctionRemark>()),
                   999);
    ++round;
    e.ReBind();
    st.ResumeTiming();
  }
  App::Close(w);
}
BENCHMARK(BM_DeleteBlockOf100)->Unit(benchmark::kMillisecond);

void BM_RenameMuchUsedLabel(benchmark::State& st) {
  App& app = TheApp();
  frmProgram* w = app.Loaded();
  ProgramEditor& e = w->Editor();
  e.SetBookmark(1);
  bool flip = false;
  for (auto _ : st) {
    e.BeginLabelEdit();
    e.RenameFunctionLabel(flip ? "Target" : "Elsewhere");
    flip = !flip;
    QApplication::processEvents();
  }
  App::Close(w);
}
BENCHMARK(BM_RenameMuchUsedLabel)->Unit(benchmark::kMillisecond);

void BM_SearchJumps(benchmark::State& st) {
  App& app = TheApp();
  frmProgram* w = app.Loaded();
  ProgramEditor* e = &w->Editor();
  frmSearchInstruction search([e]() -> ProgramWindow* { return e; });
  // The jump type is entry 12 of the type list.
  auto* types = search.findChild<QComboBox*>(QStringLiteral("cmbFunctions"));
  types->setCurrentIndex(11);
  for (auto _ : st) {
    search.FillFoundFunctions();
    benchmark::DoNotOptimize(search.Search().Labels().size());
  }
  st.counters["found"] = static_cast<double>(search.Search().Labels().size());
  App::Close(w);
}
BENCHMARK(BM_SearchJumps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvrin::ui

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kelvrin::ui::UnloadSearchWindow();
  kelvrin::ui::AppHolder().reset();
  std::filesystem::remove(kelvrin::ui::ProgramFile());
  return 0;
}
