// Loading and saving a program of the largest size (32 767 lines of mixed
// instruction types), against reading the same file line by line with
// std::getline (the two paired in one benchmark give their ratio), the
// heap a load holds at its peak against the file's size and per line, each
// for the file as the program writes it (every key of every block) and for
// a compact one of the same lines (each block holds its label and its
// instruction's name only, every member left to its default), and saving
// against writing the same bytes with fsync and rename (the two paired in
// one benchmark too). Label look-ups at 1k and 32k lines, and 1 000
// insertions into a 30 000-line program each followed by a look-up, against
// the insertions alone. A cold load of each file, in a fresh process of its
// own, with what it leaves resident.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>

// The heap this binary holds, counted while a benchmark asks for it: every
// block's usable size is added when it is allocated and taken off when it
// is freed.
namespace heap {
std::atomic<bool> counting{false};
std::atomic<int64_t> live{0}, peak{0};

void Allocated(void* p) {
  if (!counting.load(std::memory_order_relaxed)) return;
  const int64_t now = live.fetch_add(static_cast<int64_t>(malloc_usable_size(p)),
                                     std::memory_order_relaxed) +
                      static_cast<int64_t>(malloc_usable_size(p));
  int64_t top = peak.load(std::memory_order_relaxed);
  while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
  }
}
void Freed(void* p) {
  if (p && counting.load(std::memory_order_relaxed))
    live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}
void* Allocate(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  Allocated(p);
  return p;
}
}  // namespace heap

void* operator new(std::size_t n) { return heap::Allocate(n); }
void* operator new[](std::size_t n) { return heap::Allocate(n); }
void operator delete(void* p) noexcept { heap::Freed(p); std::free(p); }
void operator delete[](void* p) noexcept { heap::Freed(p); std::free(p); }
void operator delete(void* p, std::size_t) noexcept { heap::Freed(p); std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { heap::Freed(p); std::free(p); }

#include "model/instruction_types.h"
#include "model/program.h"
#include "model/files/program_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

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

constexpr const char* kModel = "Quadrel 831";

bool Save(const kelvrin::Program& p, const std::string& path) {
  return kelvrin::WriteProgramFile(p, path, kModel).saved;
}

// The lines of `p` in the compact form: label and block name only.
std::string CompactText(const kelvrin::Program& p) {
  std::string text = "VERSION 1.0\r\n";
  for (int32_t i = 1; i <= p.LineCount(); ++i) {
    text += "BEGIN Function\r\n   Label                    = " + p.Line(i).label() + "\r\n";
    if (const kelvrin::Instruction* fnc = p.Line(i).Fnc.get())
      for (const auto& t : kelvrin::InstructionTypes())
        if (t.FncType == fnc->FncType) text += std::string(t.BlockLine) + "\r\n   END\r\n";
    text += "END\r\n";
  }
  return text;
}

struct BenchFile {
  BenchFile() {
    dir = fs::temp_directory_path() / ("kelvrin_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / "big.app").string();
    compact = (dir / "compact.app").string();
    kelvrin::Program p;
    FillProgram(p);
    Save(p, path);
    std::ofstream(compact, std::ios::binary) << CompactText(p);
  }
  ~BenchFile() { fs::remove_all(dir); }
  fs::path dir;
  std::string path, compact;
};

BenchFile& File() {
  static BenchFile file;
  return file;
}

// The verbose file (0) or the compact one (1).
const std::string& FileOf(const benchmark::State& state) {
  return state.range(0) == 0 ? File().path : File().compact;
}

void SetCounters(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(path)));
}
void SetCounters(benchmark::State& state) { SetCounters(state, File().path); }

void BM_SaveProgram(benchmark::State& state) {
  kelvrin::Program p;
  FillProgram(p);
  std::string path = (File().dir / "saved.app").string();
  for (auto _ : state) benchmark::DoNotOptimize(Save(p, path));
  SetCounters(state);
}
BENCHMARK(BM_SaveProgram)->Unit(benchmark::kMillisecond);

void BM_LoadProgram(benchmark::State& state) {
  const std::string& path = FileOf(state);
  for (auto _ : state) {
    kelvrin::Program p;
    benchmark::DoNotOptimize(kelvrin::ReadProgramFile(path, p));
    if (p.LineCount() != kelvrin::Program::kMaxLines) state.SkipWithError("lines lost");
  }
  SetCounters(state, path);
}
BENCHMARK(BM_LoadProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GetlineSameFile(benchmark::State& state) {
  const std::string& path = FileOf(state);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  SetCounters(state, path);
}
BENCHMARK(BM_GetlineSameFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A load and a read of the same file with std::getline, timed in turn in
// each iteration: the counter load_per_getline is their ratio. The time
// shown is the load's alone (a fresh program's read, without building or
// destroying the program around it).
void BM_LoadAgainstGetline(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& path = FileOf(state);
  double load = 0, getline = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    {
      std::ifstream in(path, std::ios::binary);
      std::string line;
      size_t lines = 0;
      while (std::getline(in, line)) ++lines;
      benchmark::DoNotOptimize(lines);
    }
    const auto read = Clock::now();
    kelvrin::Program p;
    const auto before = Clock::now();
    benchmark::DoNotOptimize(kelvrin::ReadProgramFile(path, p));
    const auto loaded = Clock::now();
    if (p.LineCount() != kelvrin::Program::kMaxLines) state.SkipWithError("lines lost");
    const double seconds = std::chrono::duration<double>(loaded - before).count();
    getline += std::chrono::duration<double>(read - start).count();
    load += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["getline_ms"] = getline * 1e3 / static_cast<double>(state.iterations());
  state.counters["load_per_getline"] = getline > 0 ? load / getline : 0;
  SetCounters(state, path);
}
BENCHMARK(BM_LoadAgainstGetline)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The heap a load holds at its peak, above what was held before it, as a
// share of the file's size (peak_per_file); of it, what the loaded program
// keeps (program_per_file) and what only the load itself held at the peak
// (reader_per_file, the difference), and what the program keeps per line
// (bytes_per_line).
void BM_LoadPeakHeap(benchmark::State& state) {
  const std::string& path = FileOf(state);
  const double size = static_cast<double>(fs::file_size(path));
  double peak = 0, kept = 0;
  for (auto _ : state) {
    heap::counting = true;
    {
      kelvrin::Program p;
      const int64_t before = heap::live.load();
      heap::peak = before;
      benchmark::DoNotOptimize(kelvrin::ReadProgramFile(path, p));
      peak = std::max(peak, static_cast<double>(heap::peak.load() - before));
      kept = std::max(kept, static_cast<double>(heap::live.load() - before));
    }
    heap::counting = false;
  }
  state.counters["file_mb"] = size / 1e6;
  state.counters["peak_per_file"] = peak / size;
  state.counters["program_per_file"] = kept / size;
  state.counters["reader_per_file"] = (peak - kept) / size;
  state.counters["bytes_per_line"] = kept / kelvrin::Program::kMaxLines;
}
BENCHMARK(BM_LoadPeakHeap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same bytes written the plain way: to a temporary file, synced, and
// renamed over `path`. False when any step failed.
bool WriteFsyncRename(const std::string& bytes, const std::string& temp, const std::string& path) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return done == bytes.size() && synced && std::rename(temp.c_str(), path.c_str()) == 0;
}

// The bytes a save writes, written as one buffer to a temporary file that
// is synced and renamed over the target: what a save cannot beat.
void BM_WriteSameBytesFsyncRename(benchmark::State& state) {
  std::string bytes;
  {
    kelvrin::Program p;
    FillProgram(p);
    std::string path = (File().dir / "reference.app").string();
    Save(p, path);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
  }
  const std::string path = (File().dir / "written.app").string(), temp = path + ".tmp";
  for (auto _ : state) {
    if (!WriteFsyncRename(bytes, temp, path)) state.SkipWithError("write");
  }
  SetCounters(state);
}
BENCHMARK(BM_WriteSameBytesFsyncRename)->Unit(benchmark::kMillisecond);

// A save and the same bytes written, synced and renamed by hand, timed in
// turn in each iteration on the same folder: save_per_fsync_rename is their
// ratio (what the save adds: building the text, its side file, syncing the
// folder). The time shown is the save's.
void BM_SaveAgainstFsyncRename(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  kelvrin::Program p;
  FillProgram(p);
  const std::string path = (File().dir / "paired.app").string();
  const std::string written = (File().dir / "paired_by_hand.app").string(), temp = written + ".tmp";
  Save(p, path);
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
  }
  double save = 0, byHand = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!WriteFsyncRename(bytes, temp, written)) state.SkipWithError("write");
    const auto between = Clock::now();
    if (!Save(p, path)) state.SkipWithError("save failed");
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - between).count();
    byHand += std::chrono::duration<double>(between - start).count();
    save += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["fsync_rename_ms"] = byHand * 1e3 / static_cast<double>(state.iterations());
  state.counters["save_per_fsync_rename"] = byHand > 0 ? save / byHand : 0;
  SetCounters(state);
}
BENCHMARK(BM_SaveAgainstFsyncRename)->UseManualTime()->Unit(benchmark::kMillisecond);

kelvrin::Program& LabelledProgram(int32_t lines) {
  static std::map<int32_t, std::unique_ptr<kelvrin::Program>> programs;
  auto& p = programs[lines];
  if (!p) {
    p = std::make_unique<kelvrin::Program>();
    for (int32_t i = 1; i <= lines; ++i)
      p->AppendLine(std::make_unique<kelvrin::BaseFunction>("Line" + std::to_string(i), nullptr));
  }
  return *p;
}

// A jump's look-up: the same label string asked again and again, as the
// steps of a run ask it.
void BM_IndexFromLabel(benchmark::State& state) {
  kelvrin::Program& p = LabelledProgram(static_cast<int32_t>(state.range(0)));
  const std::string label = "line" + std::to_string(state.range(0) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(p.IndexFromLabel(label));
}
BENCHMARK(BM_IndexFromLabel)->Arg(1000)->Arg(32000);

// A look-up of a label never asked before (a long one, over 15 bytes).
void BM_FindFncLabel(benchmark::State& state) {
  kelvrin::Program& p = LabelledProgram(static_cast<int32_t>(state.range(0)));
  std::vector<std::string> labels;
  for (int i = 1; i <= 1000; ++i) labels.push_back("a much longer label" + std::to_string(i));
  labels.push_back("LINE" + std::to_string(state.range(0) / 2));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(p.FindFncLabel(labels[i++ % labels.size()]));
}
BENCHMARK(BM_FindFncLabel)->Arg(1000)->Arg(32000);

// 1 000 lines inserted into a 30 000-line program, spread over it, and
// removed again; with `lookUp` a label is looked up after every insertion
// and removal, as the program window does after every edit.
void InsertLines(benchmark::State& state, bool lookUp) {
  kelvrin::Program& p = LabelledProgram(30000);
  std::vector<std::string> labels;
  for (int i = 1; i <= 1000; ++i) labels.push_back("Inserted" + std::to_string(i));
  const std::string asked = "Line29999";
  int64_t sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      p.InsertLine(std::make_unique<kelvrin::BaseFunction>(labels[i], nullptr), 30 * i);
      if (lookUp) sum += p.IndexFromLabel(asked);
    }
    for (int i = 999; i >= 0; --i) {
      p.RemoveLine(30 * i + 1);
      if (lookUp) sum += p.IndexFromLabel(asked);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 2000);
}
void BM_InsertRemoveLookUp(benchmark::State& state) { InsertLines(state, true); }
BENCHMARK(BM_InsertRemoveLookUp)->Unit(benchmark::kMillisecond);
void BM_InsertRemoveOnly(benchmark::State& state) { InsertLines(state, false); }
BENCHMARK(BM_InsertRemoveOnly)->Unit(benchmark::kMillisecond);

// A cold load: the file read by a process that has read nothing before, so
// that its heap has no free pages to reuse, as the program's first read at
// start-up. The child (this executable, with --cold-read FILE) reports the
// read's milliseconds, what the process holds resident once the read is
// over (the program kept) above what it held before, and of that what the
// heap has in use. Counters: cold_ms, rss_mb (growth of the resident set),
// heap_mb (in use), idle_mb (their difference: pages resident and unused).
struct ColdRead {
  double ms = -1, rssMb = 0, heapMb = 0;
};

double ResidentMb() {
  std::ifstream in("/proc/self/statm");
  long size = 0, resident = 0;
  in >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

int ColdReadChild(const char* path) {
  const double before = ResidentMb();
  const size_t heapBefore = mallinfo2().uordblks;
  kelvrin::Program p;
  const auto start = std::chrono::steady_clock::now();
  const bool read = kelvrin::ReadProgramFile(path, p).read;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double rss = ResidentMb() - before;
  const double heap = static_cast<double>(mallinfo2().uordblks - heapBefore) / 1e6;
  std::printf("%d %f %f %f\n", read && p.LineCount() == kelvrin::Program::kMaxLines, ms, rss, heap);
  return 0;
}

ColdRead SpawnColdRead(const std::string& path) {
  ColdRead result;
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string exe = "/proc/self/exe", flag = "--cold-read", file = path;
  char* argv[] = {exe.data(), flag.data(), file.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string seen;
  char buffer[256];
  ssize_t n;
  while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0)
    seen.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (spawned == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  std::istringstream in(seen);
  int ok = 0;
  if (in >> ok >> result.ms >> result.rssMb >> result.heapMb && ok) return result;
  return ColdRead{};
}

void BM_ColdLoad(benchmark::State& state) {
  const std::string& path = FileOf(state);
  double ms = 0, rss = 0, heap = 0;
  for (auto _ : state) {
    const ColdRead r = SpawnColdRead(path);
    if (r.ms < 0) {
      state.SkipWithError("the child did not read the file");
      return;
    }
    state.SetIterationTime(r.ms / 1e3);
    ms += r.ms;
    rss += r.rssMb;
    heap += r.heapMb;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["cold_ms"] = ms / n;
  state.counters["rss_mb"] = rss / n;
  state.counters["heap_mb"] = heap / n;
  state.counters["idle_mb"] = (rss - heap) / n;
  state.counters["file_bytes_per_line"] =
      static_cast<double>(fs::file_size(path)) / kelvrin::Program::kMaxLines;
}
BENCHMARK(BM_ColdLoad)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--cold-read") return ColdReadChild(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
