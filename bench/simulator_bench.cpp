// Steps per second of a continuous run: a remark that shows a register and a
// constant, and a menu whose choice jumps back to it. Display, event pump and
// input box are no-op fakes that answer at once. The same run on a display
// that only takes whole texts is the baseline of the display written in
// place; the same run padded to 1k and 32k lines shows what a jump costs
// with the program's size.
//
// The table store and the table search: every cell of a table written and
// read back; a search that walks a whole table of written records, one by
// bisection over a sorted table, and one over a table as large as a table
// can be with a few records written far apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>

#include "compiler/compiler.h"
#include "loop_program.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "model/context.h"
#include "model/program.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"
#include "simulator/table_store.h"
#include "support/builders.h"
#include "support/fakes.h"

namespace {

using namespace kelvrin;

class NoUi : public Ui {
 public:
  MsgResult MessageBox(const std::string&, MsgIcon, MsgButtons, const std::string&,
                       std::optional<MsgResult>) override {
    return MsgResult::Ok;
  }
  void Post(std::function<void()> work) override { work(); }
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
  bool RunInProgress() const override { return run.Run; }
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
  void RunInputBox(RunContext&, InputBoxState& box) override {
    box.KeyPress('1');
    box.KeyDown(InputKey::Enter);
  }
  StepChoice ShowStepWindow(RunContext&) override { return StepChoice::Continue; }
  void UnloadStepWindow() override {}
  void ShowWatchWindow(Context&, const WatchModel&) override {}
  void StepStarting(RunContext& ctx, int32_t) override {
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
  RunContext ctx({window, ui, shared, &display}, window.run, &sim);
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

// The text of record r: "R" and seven digits, so that the records sort in
// their order.
std::string RecordText(int64_t r) {
  char text[16];
  std::snprintf(text, sizeof text, "R%07lld", static_cast<long long>(r));
  return text;
}

// A program of one table of `records` records (two fields) and a search line
// with its two targets; the table store made for a run.
struct SearchSetUp {
  explicit SearchSetUp(int32_t records) {
    Program& p = h.program();
    p.Tables = {testing::MakeTable("T", records, {testing::MakeField("CODE", 8), testing::MakeField("QTY", 8)})};
    p.Registers = {Register{"STATUS", Value("00")}};
    testing::AddLine<FunctionGoTo>(p, "Found");
    testing::AddLine<FunctionGoTo>(p, "Unfound");
    find = &testing::AddLine<FunctionFind>(p, "Search");
    find->JumpToFound = "Found";
    find->JumpToUnfound = "Unfound";
    ResetTableCells(h.ctx, 1);
  }
  // One step of the search line for `value`; the record found, or -1.
  int32_t Search(const std::string& value) {
    Table& t = h.program().Tables[0];
    t.Index = -1;
    find->label = value;
    h.run().step = 3;
    find->OnStep(h.ctx);
    return h.run().step == 1 ? t.Index : -1;
  }
  testing::Harness h;
  FunctionFind* find = nullptr;
};

// Every cell of a table of N records written, then read back.
void BM_TableStoreCells(benchmark::State& state) {
  const auto records = static_cast<int32_t>(state.range(0));
  SearchSetUp s(records);
  std::vector<std::string> texts;
  for (int32_t r = 0; r < records; ++r) texts.push_back(RecordText(r));
  for (auto _ : state) {
    ResetTableCells(s.h.ctx, 1);
    for (int32_t r = 0; r < records; ++r) {
      SetTableCell(s.h.ctx, texts[r], 1, 1, r);
      SetTableCell(s.h.ctx, texts[r], 1, 2, r);
    }
    size_t length = 0;
    for (int32_t r = 0; r < records; ++r)
      length += GetTableCell(s.h.ctx, 1, 1, r).size() + GetTableCell(s.h.ctx, 1, 2, r).size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * records * 4);
}
BENCHMARK(BM_TableStoreCells)->Arg(100000)->Unit(benchmark::kMillisecond);

// A sequential search for the last record of a table in which every record
// is written: it reads every record.
void BM_FindSequentialDense(benchmark::State& state) {
  const auto records = static_cast<int32_t>(state.range(0));
  SearchSetUp s(records);
  for (int32_t r = 0; r < records; ++r) SetTableCell(s.h.ctx, RecordText(r), 1, 1, r);
  const std::string last = RecordText(records - 1);
  for (auto _ : state)
    if (s.Search(last) != records - 1) state.SkipWithError("the last record was not found");
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_FindSequentialDense)->Arg(100000)->Unit(benchmark::kMillisecond);

// A binary search on a sorted table in which every record is written: the
// order check reads every record, the bisection a few.
void BM_FindBinaryDense(benchmark::State& state) {
  const auto records = static_cast<int32_t>(state.range(0));
  SearchSetUp s(records);
  s.find->Operation = FunctionFind::kBinary;
  for (int32_t r = 0; r < records; ++r) SetTableCell(s.h.ctx, RecordText(r), 1, 1, r);
  int32_t wanted = 0;
  for (auto _ : state) {
    wanted = (wanted + 7919) % records;
    if (s.Search(RecordText(wanted)) != wanted) state.SkipWithError("a record was not found");
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_FindBinaryDense)->Arg(100000)->Unit(benchmark::kMillisecond);

// A sequential search for a value no record holds, on a table of the largest
// size with N records written far apart.
void BM_FindSequentialSparse(benchmark::State& state) {
  const auto written = static_cast<int32_t>(state.range(0));
  SearchSetUp s(INT32_MAX - 1);
  const int32_t apart = (INT32_MAX - 1) / written;
  for (int32_t i = 0; i < written; ++i) SetTableCell(s.h.ctx, RecordText(i), 1, 1, i * apart);
  for (auto _ : state)
    if (s.Search("NONE") != -1) state.SkipWithError("a record was found");
  state.SetItemsProcessed(state.iterations() * written);
}
BENCHMARK(BM_FindSequentialSparse)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
