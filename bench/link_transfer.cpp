// Transfers to a terminal simulated on a pseudo-terminal. A pseudo-terminal
// moves bytes without a baud rate, so what is timed is the program's own
// work around the exchange.
// - BM_Transfer2000Frames: the exchange itself, 2 000 frames through the
//   control and the transfer with no window (per frame: the write, the
//   wake-up on the reply and the count of the answers).
// - On the real main window, as a user meets them (run them on a display:
//   QT_QPA_PLATFORM=xcb with DISPLAY set, under Xvfb for instance; the
//   offscreen platform paints nothing): Send of a program whose table holds
//   100 records and Initialise with an interpreter file of 100 records, to a
//   terminal that answers at once; and Send to a terminal silent to its first
//   3 and its first 10 sends, then prompt, with the time the progress window
//   stands at 100 % (from the last frame to the end of the transfer:
//   `at_100_ms`).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "link/frames.h"
#include "link/hex_record.h"
#include "link/qt/link_windows.h"
#include "link/qt/qt_serial_line.h"
#include "link/quadrel.h"
#include "link/transfer.h"
#include "model/files/settings_file.h"
#include "model/texts.h"
#include "real_main_window.h"
#include "support/fakes.h"
#include "support/simulated_terminal.h"

namespace {

using namespace kelvrin;
using Clock = std::chrono::steady_clock;

QTemporaryDir* folder = nullptr;
testing::SimulatedTerminal* terminal = nullptr;

class NoProgress : public link::ProgressView {
 public:
  void SetTitle(const std::string&) override {}
  void setParProgress(const std::string&, int32_t, int16_t, bool) override {}
  void ActivateProgress() override {}
  bool StepIt() override { return false; }
  void ShowWaiting(const std::string&) override {}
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
  constexpr int kFrames = 2000;
  std::string text;
  for (int i = 0; i < kFrames; ++i) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "\x1b" "20\"LINE %05d\"|\x1b", i);
    text += frame;
  }
  terminal->Start(nullptr);  // acknowledges everything at once
  link::Quadrel control(std::make_unique<link::QtSerialLine>(),
                        [&](int16_t) { return terminal->Device(); }, [] { return 0; });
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
  terminal->Stop();
}
BENCHMARK(BM_Transfer2000Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- On the real main window ----

std::string ProgramPath() { return folder->filePath(QStringLiteral("stock100.app")).toStdString(); }
std::string HexPath() { return folder->filePath(QStringLiteral("term100.hex")).toStdString(); }

// The project's sample programs.
const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "examples";

// The stock-count sample with its article table holding 100 records, and an
// interpreter file of 99 data records and the end record.
void Prepare() {
  std::ifstream sample(kExamples / "stocktake.app", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  const std::string from = "MaxRecords               = 20";
  if (const size_t at = text.find(from); at != std::string::npos)
    text.replace(at, from.size(), "MaxRecords               = 100");
  std::ofstream(ProgramPath(), std::ios::binary) << text;
  std::filesystem::copy_file(kExamples / "stocktake.RVT",
                             folder->filePath(QStringLiteral("stock100.RVT")).toStdString());
  std::ofstream records(folder->filePath(QStringLiteral("ARTICLES.dat")).toStdString(),
                        std::ios::binary);
  for (int i = 0; i < 100; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%07d|Item %-6d|%5d|\n", 4000000 + i, i, i);
    records << line;
  }
  std::ofstream hex(HexPath(), std::ios::binary);
  for (int i = 0; i < 99; ++i) {
    std::string data;
    for (int j = 0; j < 16; ++j) data += static_cast<char>((i * 7 + j) & 0xFF);
    hex << testing::HexRecord(i * 16, 0, data) << "\r\n";
  }
  hex << testing::HexRecord(0, 1, "") << "\r\n";

  // The terminal's device is the first port of the settings file.
  terminal = new testing::SimulatedTerminal;
  QFile ini(folder->filePath(QStringLiteral("KELVRIN.INI")));
  ini.open(QIODevice::Append);
  ini.write(("\n[Ports]\nPort1=" + terminal->Device() + "\n").c_str());
}

// The boxes a transfer opens answered as a user would: the first port, the
// interpreter file, OK to its result (noted).
class User {
 public:
  User() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start(2);
  }
  std::vector<std::string> boxes;

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* port = qobject_cast<link::SerialPortDialog*>(modal)) {
      port->cmbCommPort->setCurrentIndex(0);
      port->cmdOk->click();
    } else if (auto* file = qobject_cast<QFileDialog*>(modal)) {
      file->selectFile(QString::fromStdString(HexPath()));
      static_cast<QDialog*>(file)->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxes.push_back(box->text().toStdString());
      box->buttons().value(0)->click();
    }
  }
  QTimer timer_;
};

// The terminal's script: silent to its first `silent` messages, then
// acknowledging each at once; it notes when each message came.
struct Arrivals {
  std::mutex mutex;
  std::vector<std::pair<std::string, Clock::time_point>> messages;
  testing::SimulatedTerminal::Script Script(int silent) {
    return [this, silent](int index, const std::string& m) {
      std::lock_guard<std::mutex> lock(mutex);
      messages.emplace_back(m, Clock::now());
      return index < silent ? testing::SimulatedTerminal::Answer::Silent()
                            : testing::SimulatedTerminal::Answer::Ack();
    };
  }
  // When the last frame before the closing command came ("" when none did).
  Clock::time_point LastFrame() {
    std::lock_guard<std::mutex> lock(mutex);
    for (size_t i = messages.size(); i-- > 1;)
      if (messages[i].first == link::kClosingCommand) return messages[i - 1].second;
    return {};
  }
};

enum class Command { Send, Initialise };

void OnTheRealWindow(benchmark::State& st, Command command, int silent) {
  bench::RealMainWindow w(*folder, ProgramPath());
  if (!w.Fine(st)) return;
  w.watcher.stop();  // the user below answers the boxes
  User user;
  double at100 = 0;
  size_t messages = 0;
  for (auto _ : st) {
    st.PauseTiming();
    Arrivals arrivals;
    terminal->Start(arrivals.Script(silent));
    st.ResumeTiming();
    if (command == Command::Send)
      w.main->IDM_FILE_SEND_Click();
    else
      w.main->IDM_UTILITY_INIT_Click();
    const Clock::time_point end = Clock::now();
    st.PauseTiming();
    terminal->Stop();
    messages = arrivals.messages.size();
    if (command == Command::Send) {
      at100 += std::chrono::duration<double, std::milli>(end - arrivals.LastFrame()).count();
      if (!user.boxes.empty()) st.SkipWithError(("message box: " + user.boxes.front()).c_str());
    } else if (user.boxes.size() != 1 ||
               user.boxes.front() != LoadStringResource(Text::TerminalInitialised)) {
      st.SkipWithError("the terminal was not initialised");
    }
    user.boxes.clear();
    st.ResumeTiming();
  }
  st.counters["messages"] = static_cast<double>(messages);
  if (command == Command::Send)
    st.counters["at_100_ms"] = at100 / static_cast<double>(st.iterations());
}

void BM_SendProgram100Records(benchmark::State& st) { OnTheRealWindow(st, Command::Send, 0); }
void BM_InitialiseWith100Records(benchmark::State& st) {
  OnTheRealWindow(st, Command::Initialise, 0);
}
void BM_SendAfterSilentStart(benchmark::State& st) {
  OnTheRealWindow(st, Command::Send, static_cast<int>(st.range(0)));
}

BENCHMARK(BM_SendProgram100Records)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_InitialiseWith100Records)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SendAfterSilentStart)
    ->Arg(3)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const int status = kelvrin::bench::RunWindowBenchmarks(argc, argv, folder, Prepare);
  delete terminal;
  return status;
}
