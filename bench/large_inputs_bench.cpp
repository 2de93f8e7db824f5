// Inputs far larger than usual: a settings file of 4 000 models read at
// start-up, and a data file of a million lines into a table of ten records
// at the start of a run. Both must stay linear in the size of the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "../tests/support/fakes.h"
#include "compiler/compiler.h"
#include "instructions/display/function_beep.h"
#include "model/files/settings_file.h"

namespace {

using namespace kelvrin;
namespace fs = std::filesystem;

fs::path Folder() {
  fs::path dir = fs::temp_directory_path() / ("kelvrin_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

void BM_SettingsFileOfManyModels(benchmark::State& state) {
  const int models = static_cast<int>(state.range(0));
  const fs::path path = Folder() / "K.INI";
  {
    std::ofstream out(path, std::ios::binary);
    out << "[Kelvrin]\r\n";
    for (int i = 1; i <= models; ++i) out << "Terminal" << i << "=Quadrel " << i << "\r\n";
    for (int i = 1; i <= models; ++i) out << "[Quadrel " << i << "]\r\nRows=4\r\nColumns=20\r\n";
  }
  SettingsFile ini(path.string());
  for (auto _ : state) benchmark::DoNotOptimize(LoadStartupSettings(ini).Terminals.size());
  state.SetComplexityN(models);
  fs::remove_all(path.parent_path());
}
BENCHMARK(BM_SettingsFileOfManyModels)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_DataFileFarBeyondMaxRecords(benchmark::State& state) {
  const fs::path dir = Folder();
  {
    std::ofstream out(dir / "BIG.dat", std::ios::binary);
    for (int i = 0; i < 1000000; ++i) out << "r" << i << " v\r\n";
  }
  testing::Harness h;
  Program& p = h.program();
  p.MyPath = dir.string();
  p.AppendLine(std::make_unique<BaseFunction>("L1", std::make_unique<FunctionBeep>()));
  Table t;
  t.Name = "BIG";
  t.MaxRecords = 10;
  Field f;
  f.Name = "F"; f.Size = 7; f.Fill = ' '; f.CharacterFrom = 32; f.CharacterTo = 122;
  t.Fields = {f, f};
  p.Tables.push_back(t);
  for (auto _ : state) benchmark::DoNotOptimize(h.run().OnRun(h.ctx, RunCheck));
  fs::remove_all(dir);
}
BENCHMARK(BM_DataFileFarBeyondMaxRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
