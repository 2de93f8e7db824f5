// Switching the current line between two lines with dialogs, as the program
// window does (OnUpdate, OnClose of the old line, OnDraw of the new one with
// its preview), on the real offscreen windows: a remark and a menu, and an
// operation (rebuilt at every draw) and a remark, in programs of 20 and of
// 32 767 lines, every label in the menu's four jump lists.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "ui/dialogs/qt/qt_dialog_support.h"

namespace {

using namespace kelvrin;

QtMessageHandler previous = nullptr;

// The offscreen platform reports every raise; those lines would bury the
// figures.
void DropPlatformWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support "))) return;
  if (previous) previous(type, context, message);
}
using testing::AddLine;

void Switches(benchmark::State& state, int16_t otherType) {
  testing::QtDialogFixture f;
  const int lines = static_cast<int>(state.range(0));
  BaseFunction& remark = AddLine(f.program(), kRemark, "REMARK");
  testing::Fnc<FunctionRemark>(remark).Label1 = "Hello";
  BaseFunction& other = AddLine(f.program(), otherType, "OTHER");
  for (int i = 3; i <= lines; ++i) AddLine(f.program(), kClear, 'L' + std::to_string(i));
  bool toOther = true;
  for (auto _ : state) {
    f.Select(toOther ? other : remark);
    toOther = !toOther;
  }
  state.SetItemsProcessed(state.iterations());
}

void RemarkAndMenu(benchmark::State& state) { Switches(state, kMenu); }
void OperationAndRemark(benchmark::State& state) { Switches(state, kOperation); }

BENCHMARK(RemarkAndMenu)->Arg(20)->Arg(32767)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(OperationAndRemark)->Arg(20)->Arg(32767)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  previous = qInstallMessageHandler(DropPlatformWarning);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
