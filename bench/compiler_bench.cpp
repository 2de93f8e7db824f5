// The syntax check and the command text of the largest programs the check
// accepts: lines of all types mixed up to about 32 000 micro-instructions,
// and 32 767 jump lines, each jumping to the next line (the last to the
// first), so every jump looks up a label. Each program is also saved once
// and loaded, and a user's Compile (which checks the program before it
// builds the text) is measured against that load in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/support/fakes.h"
#include "compiler/compiler.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_text.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_clear.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "support/program_files.h"

namespace {

using namespace kelvrin;
using testing::Harness;

template <typename T>
T& Add(Program& p, const std::string& label) {
  auto fnc = std::make_unique<T>();
  T& ref = *fnc;
  p.AppendLine(std::make_unique<BaseFunction>(label, std::move(fnc)));
  return ref;
}

std::string Label(int32_t n) { return 'L' + std::to_string(n); }

void AddTablesAndRegisters(Program& p) {
  for (int i = 1; i <= 7; ++i) p.Registers.push_back({'R' + std::to_string(i), {}});
  Table t;
  t.Name = "Stock";
  t.MaxRecords = 100;
  for (const char* name : {"Code", "Qty"}) {
    Field f;
    f.Name = name; f.Size = 6; f.Fill = '0'; f.CharacterFrom = '0'; f.CharacterTo = '9'; f.Alignment = '0';
    t.Fields.push_back(f);
  }
  p.Tables.push_back(t);
}

// One line of each kind in turn, jumping forward and back, until the program
// counts about 32 000 micro-instructions.
void BuildMixed(Harness& h) {
  Program& p = h.program();
  AddTablesAndRegisters(p);
  int32_t total = 0;
  for (int32_t n = 1; total < 32000 - 40; ++n) {
    const std::string back = Label(n > 1 ? n - 1 : 1), next = Label(n + 1), self = Label(n);
    switch (n % 12) {
      case 0: { auto& r = Add<FunctionRemark>(p, self); r.Label1 = "Count"; r.Flag2 = 2; total += 9; break; }
      case 1: Add<FunctionBeep>(p, self); total += 1; break;
      case 2: Add<FunctionClear>(p, self); total += 8; break;
      case 3: { auto& t = Add<FunctionText>(p, self); t.label = "Code?"; t.Exception = true; t.JumpTo = back; total += 22; break; }
      case 4: { auto& b = Add<FunctionBarcode>(p, self); b.label = "Scan"; b.Interleaved25 = true; total += 25; break; }
      case 5: Add<FunctionDate>(p, self); total += 2; break;
      case 6: { auto& m = Add<FunctionMenu>(p, self); m.JumpTo1 = back; m.JumpTo2 = next; total += 20; break; }
      case 7: { auto& l = Add<FunctionLoop>(p, self); l.JumpTo = back; total += 4; break; }
      case 8: { auto& i = Add<FunctionIfThen>(p, self); i.JumpToTrue = back; i.JumpToFalse = next; total += 4; break; }
      case 9: Add<FunctionGoTo>(p, self).JumpTo = next; total += 1; break;
      case 10: { auto& o = Add<FunctionOperation>(p, self); o.Operation = 0; o.OperationNumKey = '5'; total += 4; break; }
      case 11: { auto& f = Add<FunctionFind>(p, self); f.JumpToFound = back; f.JumpToUnfound = next; total += 4; break; }
    }
  }
  Add<FunctionBeep>(p, Label(p.LineCount() + 1));
}

void BuildJumps(Harness& h) {
  Program& p = h.program();
  for (int32_t n = 1; n <= Program::kMaxLines; ++n)
    Add<FunctionGoTo>(p, Label(n)).JumpTo = Label(n < Program::kMaxLines ? n + 1 : 1);
}

void Check(benchmark::State& state, void (*build)(Harness&)) {
  Harness h;
  build(h);
  int32_t total = 0;
  for (auto _ : state) {
    bool ok = SyntaxCheck(h.ctx, h.program(), total);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["lines"] = h.program().LineCount();
  state.counters["micro"] = total;
  if (!h.ui.messages.empty()) state.SkipWithError(h.ui.messages.back().text.c_str());
}

void Command(benchmark::State& state, void (*build)(Harness&)) {
  Harness h;
  build(h);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = OnCommand(h.ctx, h.program());
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  if (bytes == 0) state.SkipWithError("the program was refused");
}

void Size(benchmark::State& state, void (*build)(Harness&)) {
  Harness h;
  build(h);
  for (auto _ : state) benchmark::DoNotOptimize(LenghtProgram(h.ctx, h.program()));
}

// The program saved once to a file of its own, removed at exit.
struct SavedProgram {
  explicit SavedProgram(void (*build)(Harness&), const char* name) {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("kelvrin_compiler_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / (std::string(name) + ".app")).string();
    Harness h;
    build(h);
    testing::SaveProgramFile(h.ctx, path);
  }
  ~SavedProgram() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

const std::string& SavedPath(void (*build)(Harness&)) {
  static SavedProgram mixed(&BuildMixed, "mixed"), jumps(&BuildJumps, "jumps");
  return build == &BuildMixed ? mixed.path : jumps.path;
}

// Loading the saved program into a fresh window's program.
void Load(benchmark::State& state, void (*build)(Harness&)) {
  const std::string& path = SavedPath(build);
  for (auto _ : state) {
    Harness h;
    benchmark::DoNotOptimize(testing::LoadProgramFile(h.ctx, path));
    if (h.program().LineCount() == 0) state.SkipWithError("nothing loaded");
  }
}

// Compile (the check and the command text) against the load of the same
// program, timed in turn in every iteration: `ratio` is compile / load. The
// benchmark's own time is the compile's.
void CompileVsLoad(benchmark::State& state, void (*build)(Harness&)) {
  using Clock = std::chrono::steady_clock;
  const std::string& path = SavedPath(build);
  Harness h;
  build(h);
  double compile = 0, load = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    Harness loaded;
    auto start = Clock::now();
    benchmark::DoNotOptimize(testing::LoadProgramFile(loaded.ctx, path));
    auto loadedAt = Clock::now();
    std::string text = OnCommand(h.ctx, h.program());
    auto compiledAt = Clock::now();
    benchmark::DoNotOptimize(text);
    bytes = text.size();
    const double c = std::chrono::duration<double>(compiledAt - loadedAt).count();
    compile += c;
    load += std::chrono::duration<double>(loadedAt - start).count();
    state.SetIterationTime(c);
  }
  using benchmark::Counter;
  state.counters["load_ms"] = Counter(load * 1e3, Counter::kAvgIterations);
  state.counters["compile_ms"] = Counter(compile * 1e3, Counter::kAvgIterations);
  state.counters["ratio"] = load > 0 ? compile / load : 0;
  if (bytes == 0) state.SkipWithError("the program was refused");
}

BENCHMARK_CAPTURE(Load, mixed, &BuildMixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, jumps, &BuildJumps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileVsLoad, mixed, &BuildMixed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileVsLoad, jumps, &BuildJumps)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, mixed, &BuildMixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Command, mixed, &BuildMixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Size, mixed, &BuildMixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, jumps, &BuildJumps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Command, jumps, &BuildJumps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Size, jumps, &BuildJumps)->Unit(benchmark::kMillisecond);

}  // namespace
