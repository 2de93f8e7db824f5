// Opening a program of 32,767 lines whose every label and jump has a blank
// after it (each label then trimmed at the load, the jumps with them, and
// the one box of lines put right answered), against the same program
// without the blanks, in the real main window with the program on the
// command line, as a person starts it: /1 read on a thread of its own while
// the windows are built, as where there is a processor to spare; /0 read by
// the window, as on a single processor (and as File > Open reads). The two are opened in turn in each
// iteration.
//
// Counters: plain_cpu_ms and trimmed_cpu_ms (the GUI thread's processor
// time from the main window's making to the program shown, averaged),
// plain_ms and trimmed_ms (the same on the wall clock), and cpu_ratio and
// ratio (trimmed / plain). Run it on real windows:
//   tests/support/under_window_manager.sh build/bench_trimmed_labels_bench
// (QT_QPA_PLATFORM=xcb there); without a platform named it runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <string>

#include "jump_groups.h"
#include "model/program.h"
#include "real_main_window.h"

namespace {

using namespace kelvrin;

QTemporaryDir* folder = nullptr;
std::string plainProgram, trimmedProgram;

// The same file with a blank after every line's label and every jump.
bool WithBlanks(const std::string& from, const std::string& to) {
  QFile in(QString::fromStdString(from));
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray out;
  for (const QByteArray& line : in.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
    if (l.startsWith("   Label                    = ") || l.startsWith("      JumpTo")) l += ' ';
    out += l + "\r\n";
  }
  QFile file(QString::fromStdString(to));
  return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

void Prepare() {
  plainProgram = bench::JumpGroupsFile(folder->filePath(QStringLiteral("plain.app")).toStdString(),
                                       Program::kMaxLines, bench::ComparisonStart);
  trimmedProgram = folder->filePath(QStringLiteral("trimmed.app")).toStdString();
  if (plainProgram.empty() || !WithBlanks(plainProgram, trimmedProgram)) trimmedProgram.clear();
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Opened {
  double cpuMs = 0;
  double wallMs = 0;
};

// One start with the program, timed until the window shows it; false, with
// the benchmark failed, when it is not shown as expected.
bool Open(benchmark::State& st, const std::string& program, bool trimmed, Opened& sum) {
  const bool ahead = st.range(0) != 0;
  const double cpu = ThreadCpuMs();
  const auto wall = std::chrono::steady_clock::now();
  bench::RealMainWindow h(*folder, program, ahead);
  const double cpuMs = ThreadCpuMs() - cpu;
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
  if (!h.window) {
    st.SkipWithError("no program window");
    return false;
  }
  const Program& p = h.Editor().xProgram();
  // The trimmed program brings the one box of lines put right; then both
  // hold the same labels.
  if (p.LineCount() != Program::kMaxLines || h.boxes.size() != (trimmed ? 1u : 0u) ||
      p.Line(2).label() != "L2" || p.IndexFromLabel("L32767") != Program::kMaxLines) {
    st.SkipWithError(trimmed ? "the trimmed program is not shown trimmed" : "the program is not shown");
    return false;
  }
  sum.cpuMs += cpuMs;
  sum.wallMs += wallMs;
  return true;
}

void BM_OpenWithEveryLabelTrimmed(benchmark::State& st) {
  if (trimmedProgram.empty()) {
    st.SkipWithError("the programs could not be written");
    return;
  }
  Opened plain, trimmed;
  // Once each untimed: the caches warm alike.
  {
    Opened warm;
    if (!Open(st, plainProgram, false, warm) || !Open(st, trimmedProgram, true, warm)) return;
  }
  for (auto _ : st) {
    if (!Open(st, plainProgram, false, plain) || !Open(st, trimmedProgram, true, trimmed)) return;
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["plain_cpu_ms"] = plain.cpuMs / n;
  st.counters["trimmed_cpu_ms"] = trimmed.cpuMs / n;
  st.counters["cpu_ratio"] = trimmed.cpuMs / plain.cpuMs;
  st.counters["plain_ms"] = plain.wallMs / n;
  st.counters["trimmed_ms"] = trimmed.wallMs / n;
  st.counters["ratio"] = trimmed.wallMs / plain.wallMs;
}
BENCHMARK(BM_OpenWithEveryLabelTrimmed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return kelvrin::bench::RunWindowBenchmarks(argc, argv, folder, Prepare);
}
