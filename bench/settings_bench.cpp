// Remove Table on a large program: the use check up to the refusal warning,
// and the check, removal and renumbering of the table positions, through
// the table editor and once by a click on the real window's button.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "instructions/capture/function_text.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "support/fakes.h"
#include "ui/settings/qt/frm_editor_tables.h"
#include "ui/settings/table_editor.h"

namespace {

using namespace kelvrin;

constexpr int kLines = Program::kMaxLines;
constexpr int kUsers = 10000;

// 15 tables of two fields. With `used` 3, 10,000 lines use table 3; with
// `used` 0, 10,000 lines name tables 3 to 15 in use and hold table 2 in
// members that are not in use. The rest are beeps.
void Generate(Program& p, int used) {
  p = Program();
  for (int t = 1; t <= 15; ++t) {
    Table table;
    table.Name = 'T' + std::to_string(t);
    table.Fields.resize(2);
    p.Tables.push_back(table);
  }
  p.Registers.resize(7);
  for (int i = 0; i < kLines; ++i) {
    std::unique_ptr<Instruction> fnc;
    if (i % 3 == 0 && i / 3 < kUsers) {
      const int16_t t = used ? used : static_cast<int16_t>(3 + (i / 3) % 13);
      switch ((i / 3) % 4) {
        case 0: {
          auto f = std::make_unique<FunctionText>();
          f->Table = t;
          fnc = std::move(f);
          break;
        }
        case 1: {
          auto f = std::make_unique<FunctionRemark>();
          f->Flag2 = 1;
          f->Table2 = t;
          f->Table1 = 2;
          fnc = std::move(f);
          break;
        }
        case 2: {
          auto f = std::make_unique<FunctionOperation>();
          f->Table1 = t;
          f->Flag2 = 2;
          f->Table2 = 2;
          f->Index3 = 2;
          fnc = std::move(f);
          break;
        }
        default: {
          auto f = std::make_unique<FunctionFind>();
          f->InTable = t;
          f->Table = 2;
          fnc = std::move(f);
          break;
        }
      }
    } else {
      fnc = std::make_unique<FunctionBeep>();
    }
    p.AppendLine(std::make_unique<BaseFunction>('L' + std::to_string(i + 1), std::move(fnc)));
  }
}

struct Fixture {
  testing::FakeWindow window;
  testing::FakeUi ui;
  SharedState state;
  Context ctx{window, ui, state};
};

// The table that every line names in use, 3 to 15 before the removal of
// table 2, must name one less after it; the members not in use (1 or 2)
// stay.
bool Renumbered(Program& p) {
  for (int i = 0; i < kLines; i += 3) {
    if (i / 3 >= kUsers) break;
    const int16_t want = static_cast<int16_t>(2 + (i / 3) % 13);
    for (const TableReference& r : p.Line(i + 1).Fnc->TableReferences())
      if (r.Uses ? *r.Member != want : *r.Member > 2) return false;
  }
  return true;
}

void BM_RemoveUsedTable(benchmark::State& s) {
  Fixture f;
  Generate(f.window.program, 3);
  settings::TableEditor editor(f.ctx);
  editor.Load();
  int n = 3;
  editor.OnTableDisplay(n);
  for (auto _ : s) {
    f.ui.answers = {MsgResult::Cancel};
    f.ui.messages.clear();
    editor.cmdRemoveTable_Click();
  }
  if (f.ui.messages.size() != 1 || f.window.program.Tables.size() != 15)
    s.SkipWithError("the warning was not shown");
}
BENCHMARK(BM_RemoveUsedTable)->Unit(benchmark::kMillisecond);

void BM_RemoveAndRenumber(benchmark::State& s) {
  Fixture f;
  bool ok = true;
  for (auto _ : s) {
    s.PauseTiming();
    Generate(f.window.program, 0);
    settings::TableEditor editor(f.ctx);
    editor.Load();
    int n = 2;
    editor.OnTableDisplay(n);
    s.ResumeTiming();
    editor.cmdRemoveTable_Click();
    s.PauseTiming();
    ok = ok && f.window.program.Tables.size() == 14 && Renumbered(f.window.program);
    s.ResumeTiming();
  }
  if (!ok) s.SkipWithError("wrong renumbering");
}
BENCHMARK(BM_RemoveAndRenumber)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ClickRemoveTable(benchmark::State& s) {
  Fixture f;
  bool ok = true;
  for (auto _ : s) {
    s.PauseTiming();
    Generate(f.window.program, 0);
    ui::frmEditorTables editor(f.ctx);
    int n = 2;
    editor.OnTableDisplay(n);
    s.ResumeTiming();
    editor.cmdRemoveTable->click();
    s.PauseTiming();
    ok = ok && f.window.program.Tables.size() == 14 && Renumbered(f.window.program);
    s.ResumeTiming();
  }
  if (!ok) s.SkipWithError("wrong renumbering");
}
BENCHMARK(BM_ClickRemoveTable)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
