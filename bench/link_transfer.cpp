// Time to send a compiled program of 2 000 frames to a terminal simulated on
// a pseudo-terminal, with the fast transmission mode (no read delay). A
// pseudo-terminal moves bytes without a baud rate, so the time measured is
// the overhead of the exchange itself: per frame, the write, the wake-up on
// the reply and the count of the answers (plus one short reply time-out per
// transfer, in which the line is listened out after the last frame).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>

#include "link/frames.h"
#include "link/quadrel.h"
#include "link/transfer.h"
#include "model/settings_file.h"
#include "link/qt/qt_serial_line.h"
#include "support/fakes.h"
#include "support/simulated_terminal.h"

namespace {

using namespace kelvrin;

class NoProgress : public link::ProgressView {
 public:
  void SetTitle(const std::string&) override {}
  void setParProgress(const std::string&, int32_t, int16_t, bool) override {}
  void ActivateProgress() override {}
  bool StepIt() override { return false; }
  void DeactivateProgress() override {}
};

class BenchWindows : public link::LinkWindows {
 public:
  bool ChoosePort(link::Quadrel& control, int16_t& CommPort) override {
    control.SetPort(0);
    CommPort = 0;
    return true;
  }
  std::string ChooseInterpreterFile(const std::string&) override { return ""; }
  std::unique_ptr<link::ProgressView> NewProgress() override {
    return std::make_unique<NoProgress>();
  }
  std::unique_ptr<link::AnimationView> NewAnimation() override { return nullptr; }
};

void BM_Transfer2000Frames(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  constexpr int kFrames = 2000;
  std::string text;
  for (int i = 0; i < kFrames; ++i) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "\x1b" "20\"LINE %05d\"|\x1b", i);
    text += frame;
  }
  testing::SimulatedTerminal terminal;
  terminal.Start(nullptr);  // acknowledges everything at once
  link::Quadrel control(std::make_unique<link::QtSerialLine>(),
                        [&](int16_t) { return terminal.Device(); }, [] { return 0; });
  // Every transfer ends by listening out the line for one more reply
  // time-out; kept short, so that the figure stays the exchange's.
  control.ReplyTimeoutMs = 200;
  testing::FakeUi ui;
  testing::FakeWindow window;
  SharedState shared;
  Settings settings;
  Context ctx{window, ui, shared, nullptr};
  BenchWindows windows;
  link::TerminalLink tl{control, windows, settings};
  for (auto _ : state) {
    auto outcome = link::SendCompiledProgram(ctx, tl, "bench.app", [&] { return text; });
    if (outcome != link::LinkOutcome::Done) state.SkipWithError("transfer failed");
  }
  state.counters["per_frame"] = benchmark::Counter(
      kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(text.size());
  terminal.Stop();
}
BENCHMARK(BM_Transfer2000Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
