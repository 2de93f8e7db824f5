// A row change onto a line with jump lists, in the real main window (its
// property dialogs, display and grid; offscreen), on programs of 1,000,
// 8,000 and 32,767 lines: the grid's current row moves between two go-to
// lines (one jump list each) or two comparisons (two each), and the turn of
// the event loop that paints the dialog is timed with it. Every jump list
// shows every label of the program; a change should cost as much at 32,767
// lines as at 1,000.
//
// The programs pass the check, and no row change asks anything: a message
// box that shows is noted, closed, and fails the benchmark.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "jump_groups.h"
#include "real_main_window.h"
#include "app/qt/application.h"
#include "instructions/display/function_remark.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::ui {
namespace {

QTemporaryDir* folder = nullptr;

// Line 1 is "Start"; then groups of eight from line 2: a message that the
// group's comparison names, a jump to Start, a beep, the comparison, three
// messages and a beep.
std::string ProgramFile(int32_t lines) {
  return bench::JumpGroupsFile(
      folder->filePath(QStringLiteral("jumps%1.app").arg(lines)).toStdString(), lines, [] {
        auto start = std::make_unique<FunctionRemark>();
        start->Label1 = "Start";
        return start;
      });
}

// The line of the group in the middle of the program that is `offset`
// into it (1: the go-to, 3: the comparison).
int32_t MiddleGroupLine(int32_t lines, int32_t offset) { return 2 + (lines / 2 / 8) * 8 + offset; }

struct Main : bench::RealMainWindow {
  explicit Main(int32_t lines) : RealMainWindow(*folder, ProgramFile(lines)) {}
};

// Each iteration is one row change, from one line of the kind to the other
// (eight lines apart), with the turn of the event loop that paints it.
void RowChange(benchmark::State& st, int32_t offset) {
  const auto lines = static_cast<int32_t>(st.range(0));
  Main m(lines);
  if (!m.Fine(st)) return;
  ProgramEditor& e = m.window->Editor();
  const int32_t rows[2] = {MiddleGroupLine(lines, offset), MiddleGroupLine(lines, offset) + 8};
  e.SetBookmark(rows[1]);
  QApplication::processEvents();
  int next = 0;
  for (auto _ : st) {
    e.SetBookmark(rows[next]);
    QApplication::processEvents();
    next = 1 - next;
  }
  if (!m.Fine(st)) return;
  st.counters["lines"] = lines;
}

void BM_RowChangeOntoGoTo(benchmark::State& st) { RowChange(st, 1); }
void BM_RowChangeOntoCompare(benchmark::State& st) { RowChange(st, 3); }

#define KELVRIN_SIZES Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_RowChangeOntoGoTo)->KELVRIN_SIZES;
BENCHMARK(BM_RowChangeOntoCompare)->KELVRIN_SIZES;

}  // namespace
}  // namespace kelvrin::ui

int main(int argc, char** argv) {
  return kelvrin::bench::RunWindowBenchmarks(argc, argv, kelvrin::ui::folder);
}
