// The program window as the user edits it, in the real main window (its
// property dialogs, display and grid; offscreen): one edit of each kind
// (insert, delete, paste, drop, type change, a dialog's change that the next
// row's click reads back) and 100 deletes in a row, on
// programs of 200, 1,000, 8,000 and 32,767 lines, each edit timed with the
// turn of the event loop that paints it. CPU is the GUI thread's time; an
// edit should cost as much at 32,767 lines as at 200. Besides: loading and
// first paint, scrolling, renaming a much-used label and searching, on the
// largest program.
//
// The programs pass the check at every size, and no edit asks anything: a
// message box that shows is noted, closed, and fails the benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "jump_groups.h"
#include "real_main_window.h"
#include "instructions/display/function_remark.h"
#include "app/qt/application.h"
#include "model/shared_state.h"
#include "support/fakes.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/editor/qt/frm_search_instruction.h"
#include "ui/dialogs/flow/flow_dialogs.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/qt/program_windows.h"
#include "ui/main/qt/frm_main.h"
#include "support/program_files.h"

namespace kelvrin::ui {
namespace {

QTemporaryDir* folder = nullptr;

// The block of lines that no line names, where the edits take place: from
// this line, 112 lines long.
int32_t FreeBlock(int32_t lines) { return (lines / 2 - 56) / 8 * 8 + 1; }
constexpr int32_t kFreeLines = 112;

// Line 1 is "Start"; then groups of eight: a message that the group's
// comparison names, a jump to Start, a beep, the comparison, three messages
// and a beep (7 micro-instructions a group, so 32,767 lines stay within the
// addresses the check accepts). The free block holds beeps only.
std::string ProgramFile(int32_t lines) {
  return bench::JumpGroupsFile(
      folder->filePath(QStringLiteral("edit%1.app").arg(lines)).toStdString(), lines,
      [] {
        auto start = std::make_unique<FunctionRemark>();
        start->Label1 = "Start";
        return start;
      },
      FreeBlock(lines), kFreeLines);
}

struct Main : bench::RealMainWindow {
  explicit Main(int32_t lines) : RealMainWindow(*folder, ProgramFile(lines)) {}
};

void Paint() { QApplication::processEvents(); }

// Untimed: the row made current, and its paint.
void Current(ProgramEditor& e, int32_t row) {
  e.SetBookmark(row);
  Paint();
}

enum class Edit { Insert, Delete, Paste, Drop, TypeChange, DialogRowChange };

void EditOnce(benchmark::State& st, Edit edit) {
  const auto lines = static_cast<int32_t>(st.range(0));
  // An insert or a paste starts from one line fewer and brings the program
  // to the size (a program of 32,767 lines takes no more).
  const bool adds = edit == Edit::Insert || edit == Edit::Paste;
  const int32_t size = adds ? lines - 1 : lines;
  Main m(size);
  if (!m.Fine(st)) return;
  ProgramEditor& e = m.Editor();
  const int32_t at = FreeBlock(size) + 40;
  if (edit == Edit::Paste) {
    Current(e, at);
    e.OnCopy();
  }
  // An operation in the free block, whose dialog switches between a
  // calculation and none: the line's size changes with each switch.
  OperationDialog* operation = nullptr;
  if (edit == Edit::DialogRowChange) {
    Current(e, at);
    e.ChangeType(kOperation);
    operation = dynamic_cast<OperationDialog*>(m.main->Environment().dialogs->Find(kOperation));
    if (!operation) {
      st.SkipWithError("no operation dialog");
      return;
    }
  }
  bool flip = false;
  for (auto _ : st) {
    switch (edit) {
      case Edit::Insert:
        st.PauseTiming();
        Current(e, at);
        st.ResumeTiming();
        e.OnAddFunction(kBeep);
        Paint();
        st.PauseTiming();
        e.OnDeleteKey();  // the new line, current
        break;
      case Edit::Delete:
        st.PauseTiming();
        Current(e, at);
        st.ResumeTiming();
        e.OnDeleteKey();
        Paint();
        st.PauseTiming();
        Current(e, at - 1);
        e.OnAddFunction(kBeep);
        break;
      case Edit::Paste:
        st.PauseTiming();
        Current(e, at);
        st.ResumeTiming();
        e.OnPaste();
        Paint();
        st.PauseTiming();
        e.OnDeleteKey();  // the pasted line, current
        break;
      case Edit::Drop: {
        st.PauseTiming();
        Current(e, at);
        e.StartDrag(at);
        const std::string label = e.DraggedLabel();
        st.ResumeTiming();
        e.DropLine(label, at + 5, false);
        Paint();
        st.PauseTiming();
        e.StartDrag(at + 5);
        e.DropLine(e.DraggedLabel(), at, false);
        break;
      }
      case Edit::TypeChange:
        st.PauseTiming();
        Current(e, at);
        st.ResumeTiming();
        e.ChangeType(flip ? kBeep : kMessage);
        Paint();
        st.PauseTiming();
        flip = !flip;
        break;
      case Edit::DialogRowChange:
        st.PauseTiming();
        Current(e, at);
        operation->OptionChosen(operation->operation, flip ? 2 : 0);
        Paint();
        st.ResumeTiming();
        e.UserRowChanged(at + 1);
        Paint();
        st.PauseTiming();
        flip = !flip;
        break;
    }
    Paint();
    st.ResumeTiming();
  }
  if (!m.Fine(st)) return;
  st.counters["lines"] = lines;
}

void BM_Insert(benchmark::State& st) { EditOnce(st, Edit::Insert); }
void BM_Delete(benchmark::State& st) { EditOnce(st, Edit::Delete); }
void BM_Paste(benchmark::State& st) { EditOnce(st, Edit::Paste); }
void BM_Drop(benchmark::State& st) { EditOnce(st, Edit::Drop); }
void BM_TypeChange(benchmark::State& st) { EditOnce(st, Edit::TypeChange); }
void BM_DialogRowChange(benchmark::State& st) { EditOnce(st, Edit::DialogRowChange); }

#define KELVRIN_SIZES Arg(200)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Insert)->KELVRIN_SIZES;
BENCHMARK(BM_Delete)->KELVRIN_SIZES;
BENCHMARK(BM_Paste)->KELVRIN_SIZES;
BENCHMARK(BM_Drop)->KELVRIN_SIZES;
BENCHMARK(BM_TypeChange)->KELVRIN_SIZES;
BENCHMARK(BM_DialogRowChange)->KELVRIN_SIZES;

// 100 Deletes in a row, each painted; per_delete is one Delete's share.
void BM_DeleteHundred(benchmark::State& st) {
  const auto lines = static_cast<int32_t>(st.range(0));
  Main m(lines);
  if (!m.Fine(st)) return;
  ProgramEditor& e = m.Editor();
  const int32_t at = FreeBlock(lines) + 4;
  for (auto _ : st) {
    st.PauseTiming();
    Current(e, at);
    st.ResumeTiming();
    for (int i = 0; i < 100; ++i) {
      e.OnDeleteKey();
      Paint();
    }
    st.PauseTiming();
    Current(e, at - 1);
    for (int i = 0; i < 100; ++i) e.OnAddFunction(kBeep);
    Paint();
    st.ResumeTiming();
  }
  if (!m.Fine(st)) return;
  st.counters["lines"] = lines;
  st.counters["per_delete"] = benchmark::Counter(100.0 * static_cast<double>(st.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeleteHundred)->KELVRIN_SIZES;

// ---- the largest program ----

void BM_LoadAlone(benchmark::State& st) {
  const std::string path = ProgramFile(Program::kMaxLines);
  for (auto _ : st) {
    testing::FakeWindow window;
    testing::FakeUi ui;
    SharedState state;
    Context ctx{window, ui, state};
    benchmark::DoNotOptimize(testing::LoadProgramFile(ctx, path));
  }
}
BENCHMARK(BM_LoadAlone)->Unit(benchmark::kMillisecond);

// Into a new window, as File Open does in a window that holds a program.
void BM_LoadIntoWindowAndPaint(benchmark::State& st) {
  Main m(200);
  if (!m.Fine(st)) return;
  const std::string path = ProgramFile(Program::kMaxLines);
  for (auto _ : st) {
    st.PauseTiming();
    QMdiSubWindow* sub = NewProgramWindow(m.main->Environment());
    auto* window = qobject_cast<frmProgram*>(sub->widget());
    Paint();
    st.ResumeTiming();
    window->Editor().OnLoad(path);
    benchmark::DoNotOptimize(window->grab());
    st.PauseTiming();
    window->Editor().xProgram().bModified = false;
    sub->close();
    Paint();
    st.ResumeTiming();
  }
  m.Fine(st);
}
BENCHMARK(BM_LoadIntoWindowAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollToEndAndPaint(benchmark::State& st) {
  Main m(Program::kMaxLines);
  if (!m.Fine(st)) return;
  for (auto _ : st) {
    m.window->Grid()->scrollToBottom();
    benchmark::DoNotOptimize(m.window->grab());
    st.PauseTiming();
    m.window->Grid()->scrollToTop();
    st.ResumeTiming();
  }
  m.Fine(st);
}
BENCHMARK(BM_ScrollToEndAndPaint)->Unit(benchmark::kMillisecond);

void BM_InsertAtTop(benchmark::State& st) {
  Main m(Program::kMaxLines - 1);
  if (!m.Fine(st)) return;
  ProgramEditor& e = m.Editor();
  for (auto _ : st) {
    st.PauseTiming();
    Current(e, 1);
    st.ResumeTiming();
    e.OnAddFunction(kBeep);
    Paint();
    st.PauseTiming();
    e.OnDeleteKey();
    Paint();
    st.ResumeTiming();
  }
  m.Fine(st);
}
BENCHMARK(BM_InsertAtTop)->Unit(benchmark::kMicrosecond);

// Start, which every jump line names (4,096 of them), renamed back and forth.
void BM_RenameMuchUsedLabel(benchmark::State& st) {
  Main m(Program::kMaxLines);
  if (!m.Fine(st)) return;
  ProgramEditor& e = m.Editor();
  Current(e, 1);
  bool flip = false;
  for (auto _ : st) {
    e.BeginLabelEdit();
    e.RenameFunctionLabel(flip ? "Start" : "Elsewhere");
    flip = !flip;
    Paint();
  }
  m.Fine(st);
}
BENCHMARK(BM_RenameMuchUsedLabel)->Unit(benchmark::kMillisecond);

void BM_SearchJumps(benchmark::State& st) {
  Main m(Program::kMaxLines);
  if (!m.Fine(st)) return;
  ProgramEditor* e = &m.Editor();
  frmSearchInstruction search([e]() -> ProgramWindow* { return e; });
  // The jump type is entry 12 of the type list.
  auto* types = search.findChild<QComboBox*>(QStringLiteral("cmbFunctions"));
  types->setCurrentIndex(11);
  for (auto _ : st) {
    search.FillFoundFunctions();
    benchmark::DoNotOptimize(search.Search().Labels().size());
  }
  st.counters["found"] = static_cast<double>(search.Search().Labels().size());
  m.Fine(st);
}
BENCHMARK(BM_SearchJumps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvrin::ui

int main(int argc, char** argv) {
  return kelvrin::bench::RunWindowBenchmarks(argc, argv, kelvrin::ui::folder);
}
