// The start of the real process, as the user waits for it: the `kelvrin`
// executable spawned (offscreen) until the main window has painted its first
// frame, with a program of 1,000, 8,000 or 32,767 lines on the command line,
// against an empty start in the same iteration. The executable reports its
// first frame on standard output (KELVRIN_REPORT_FIRST_PAINT); it is then
// ended. Each program's first line is a comparison, so that its dialog
// shows two jump lists of every label; the programs pass the check, so no
// message box waits at start-up.
//
// Counters: empty_ms and open_ms (averages of the iteration's starts) and
// ratio (open / empty). Pin the run (taskset) and read the medians. Another
// build's executable is named by KELVRIN_STARTUP_EXE. To compare builds in
// one run, KELVRIN_STARTUP_COMPARE names more executables, separated by ":";
// each iteration then opens the program with each of them in turn, and
// open_ms_k and ratio_k (open_ms_k / open_ms) are those of the k-th.
// KELVRIN_STARTUP_FOLDER names a folder that is used and kept (to start the
// executable by hand on the same programs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jump_groups.h"
#include "model/program.h"

extern char** environ;

namespace kelvrin {
namespace {

std::string folder;

// Line 1 is "Start", a comparison that jumps to the next two lines; then
// groups of eight: a message that the group's comparison names, a jump to
// Start, a beep, the comparison, three messages and a beep.
std::string ProgramFile(int32_t lines) {
  return bench::JumpGroupsFile(folder + "/start" + std::to_string(lines) + ".app", lines, bench::ComparisonStart);
}

// The executable timed, then those it is compared with.
std::vector<std::string> Executables() {
  const char* other = std::getenv("KELVRIN_STARTUP_EXE");
  std::vector<std::string> exes{other && *other ? other : KELVRIN_EXE};
  const char* compare = std::getenv("KELVRIN_STARTUP_COMPARE");
  std::string list = compare ? compare : "";
  for (size_t from = 0; from < list.size();) {
    const size_t to = std::min(list.find(':', from), list.size());
    if (to > from) exes.push_back(list.substr(from, to - from));
    from = to + 1;
  }
  return exes;
}

// Spawn to the reported first frame, in milliseconds; negative when the
// process ended or stayed silent for a minute.
double StartMs(std::string exe, const std::string& program) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{exe.data()};
  std::string arg = program;
  if (!arg.empty()) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto begin = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double ms = -1;
  if (spawned == 0) {
    std::string seen;
    pollfd fd{out[0], POLLIN, 0};
    while (seen.find("painted\n") == std::string::npos && poll(&fd, 1, 60000) > 0) {
      char buffer[256];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<size_t>(n));
    }
    if (seen.find("painted\n") != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return ms;
}

void BM_StartUp(benchmark::State& st) {
  const auto lines = static_cast<int32_t>(st.range(0));
  const std::string program = ProgramFile(lines);
  if (program.empty()) {
    st.SkipWithError("the program does not pass the check");
    return;
  }
  const std::vector<std::string> exes = Executables();
  // The first start of each copies the settings file; none is timed.
  for (const std::string& exe : exes) {
    if (StartMs(exe, program) < 0) {
      st.SkipWithError("no first frame reported");
      return;
    }
  }
  double empty = 0;
  std::vector<double> open(exes.size());
  for (auto _ : st) {
    const double e = StartMs(exes[0], {});
    if (e < 0) {
      st.SkipWithError("no first frame reported");
      return;
    }
    empty += e;
    for (size_t k = 0; k < exes.size(); ++k) {
      const double o = StartMs(exes[k], program);
      if (o < 0) {
        st.SkipWithError("no first frame reported");
        return;
      }
      open[k] += o;
    }
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["empty_ms"] = empty / n;
  st.counters["open_ms"] = open[0] / n;
  st.counters["ratio"] = open[0] / empty;
  for (size_t k = 1; k < exes.size(); ++k) {
    st.counters["open_ms_" + std::to_string(k)] = open[k] / n;
    st.counters["ratio_" + std::to_string(k)] = open[k] / open[0];
  }
  st.counters["lines"] = lines;
}
BENCHMARK(BM_StartUp)->Arg(1000)->Arg(8000)->Arg(32767)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvrin

int main(int argc, char** argv) {
  // A folder of its own for the settings and the programs; the offscreen
  // platform for the spawned processes.
  char base[] = "/tmp/kelvrin-startup-XXXXXX";
  const char* kept = std::getenv("KELVRIN_STARTUP_FOLDER");
  if (kept && *kept) {
    kelvrin::folder = kept;
    std::filesystem::create_directories(kelvrin::folder);
  } else if (mkdtemp(base)) {
    kelvrin::folder = base;
  } else {
    return 1;
  }
  const std::string config = kelvrin::folder + "/config";
  const std::string runtime = kelvrin::folder + "/runtime";
  mkdir(config.c_str(), 0700);
  mkdir(runtime.c_str(), 0700);
  setenv("HOME", kelvrin::folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("KELVRIN_REPORT_FIRST_PAINT", "1", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  if (!kept || !*kept) std::filesystem::remove_all(kelvrin::folder, ec);
  return 0;
}
