// Loading and saving a program of the largest size (32 767 lines of mixed
// instruction types), against reading the same file line by line with
// std::getline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../tests/support/fakes.h"
#include "model/instruction.h"
#include "model/program.h"

namespace {

namespace fs = std::filesystem;
using kelvrin::testing::Harness;

// Every type whose class is built in; lines go without an instruction when
// none is.
void FillProgram(kelvrin::Program& p) {
  std::vector<int16_t> types;
  for (const auto& t : kelvrin::InstructionTypes())
    if (kelvrin::CreateInstruction(t.FncType)) types.push_back(t.FncType);
  p.Registers.resize(30);
  for (size_t i = 0; i < p.Registers.size(); ++i) p.Registers[i].Name = "Reg" + std::to_string(i + 1);
  p.Tables.resize(15);
  for (size_t i = 0; i < p.Tables.size(); ++i) {
    p.Tables[i].Name = "TAB" + std::to_string(i + 1);
    p.Tables[i].MaxRecords = 1000;
    p.Tables[i].Fields.resize(30);
    for (auto& f : p.Tables[i].Fields) {
      f.Name = "FIELD"; f.Size = 10; f.Alignment = '1'; f.Fill = ' ';
      f.CharacterFrom = 32; f.CharacterTo = 122;
    }
  }
  for (int i = 0; i < kelvrin::Program::kMaxLines; ++i) {
    std::unique_ptr<kelvrin::Instruction> fnc;
    if (!types.empty()) fnc = kelvrin::CreateInstruction(types[i % types.size()]);
    p.AppendLine(std::make_unique<kelvrin::BaseFunction>("LINE" + std::to_string(i + 1),
                                                         std::move(fnc)));
  }
}

struct BenchFile {
  BenchFile() {
    dir = fs::temp_directory_path() / ("kelvrin_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / "big.app").string();
    Harness h;
    FillProgram(h.program());
    h.program().OnSave(h.ctx, path);
  }
  ~BenchFile() { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

BenchFile& File() {
  static BenchFile file;
  return file;
}

void SetCounters(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(File().path)));
}

void BM_SaveProgram(benchmark::State& state) {
  Harness h;
  FillProgram(h.program());
  std::string path = (File().dir / "saved.app").string();
  for (auto _ : state) benchmark::DoNotOptimize(h.program().OnSave(h.ctx, path));
  SetCounters(state);
}
BENCHMARK(BM_SaveProgram)->Unit(benchmark::kMillisecond);

void BM_LoadProgram(benchmark::State& state) {
  const std::string& path = File().path;
  for (auto _ : state) {
    Harness h;
    benchmark::DoNotOptimize(h.program().OnLoad(h.ctx, path));
    if (h.program().LineCount() != kelvrin::Program::kMaxLines) state.SkipWithError("lines lost");
  }
  SetCounters(state);
}
BENCHMARK(BM_LoadProgram)->Unit(benchmark::kMillisecond);

void BM_GetlineSameFile(benchmark::State& state) {
  const std::string& path = File().path;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  SetCounters(state);
}
BENCHMARK(BM_GetlineSameFile)->Unit(benchmark::kMillisecond);

}  // namespace
