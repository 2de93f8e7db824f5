// Compile on the real main window, and the second export, of a program whose
// table has a huge data file: 26 million short lines (52 MB), and a single
// line of 100 MB. Reported: the time, the most the heap grew, and the longest
// the window went without a turn of its event loop while the compile ran (it
// must keep painting). The records are read a line at a time and never kept.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "compiler/compiler.h"
#include "model/program.h"
#include "model/texts.h"
#include "real_main_window.h"
#include "support/fakes.h"
#include "support/heap_count.h"
#include "support/heap_count_new.h"
#include "support/program_files.h"

namespace {

using namespace kelvrin;

QTemporaryDir* folder = nullptr;
std::string manyLines, oneLine;

// A program of a few lines whose table ARTICLES (50 records) reads the data
// file that `write` makes beside it.
std::string MakeProgram(const QString& name, const std::function<void(std::ofstream&)>& write) {
  QDir(folder->path()).mkdir(name);
  const std::string dir = folder->filePath(name).toStdString();
  testing::FakeWindow window;
  testing::FakeUi ui;
  SharedState state;
  Context ctx{window, ui, state};
  Table t;
  t.Name = "ARTICLES";
  t.MaxRecords = 50;
  for (auto [field, size] : {std::pair{"CODE", 7}, {"NAME", 11}, {"COUNTED", 5}}) {
    Field f;
    f.Name = field; f.Size = static_cast<int16_t>(size); f.Fill = ' ';
    f.CharacterFrom = 32; f.CharacterTo = 122; f.Alignment = '1';
    t.Fields.push_back(f);
  }
  window.program.Tables = {t};
  for (int i = 1; i <= 20; ++i)
    window.program.AppendLine(std::make_unique<BaseFunction>("Beep" + std::to_string(i), CreateInstruction(3)));
  const std::string path = dir + "/stock.app";
  testing::SaveProgramFile(ctx, path);
  std::ofstream out(dir + "/ARTICLES.dat", std::ios::binary);
  write(out);
  return path;
}

void Prepare() {
  manyLines = MakeProgram(QStringLiteral("many"), [](std::ofstream& out) {
    const std::string block = [] {
      std::string b;
      for (int i = 0; i < 1000; ++i) b += "7\n";
      return b;
    }();
    for (int i = 0; i < 26000; ++i) out << block;
  });
  oneLine = MakeProgram(QStringLiteral("long"), [](std::ofstream& out) {
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) out << block;
    out << "\r\n";
  });
}

// The longest time between two turns of the event loop while it runs.
class Turns {
 public:
  Turns() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.elapsed();
      longest = std::max(longest, now - last_);
      last_ = now;
    });
  }
  void Start() {
    longest = 0;
    clock_.start();
    last_ = 0;
    timer_.start(0);
  }
  void Stop() {
    longest = std::max(longest, clock_.elapsed() - last_);
    timer_.stop();
  }
  qint64 longest = 0;

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
};

void BM_CompileOnTheWindow(benchmark::State& st, const std::string* program) {
  bench::RealMainWindow w(*folder, *program);
  if (!w.Fine(st)) return;
  QAction* compile = w.main->Item(QStringLiteral("IDM_COMPILE"));
  Turns turns;
  size_t heap = 0;
  for (auto _ : st) {
    testing::HeapPeak peak;
    turns.Start();
    compile->trigger();
    turns.Stop();
    heap = std::max(heap, peak.Growth());
    if (w.boxes.size() != 1 || w.boxes[0] != LoadStringResource(Text::CompiledWithoutErrors)) {
      st.SkipWithError("the program was not compiled");
      return;
    }
    w.boxes.clear();
  }
  st.counters["heap_MB"] = static_cast<double>(heap) / (1 << 20);
  st.counters["unpainted_ms"] = static_cast<double>(turns.longest);
}
BENCHMARK_CAPTURE(BM_CompileOnTheWindow, lines_26M, &manyLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CompileOnTheWindow, line_100MB, &oneLine)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second export stops reading once its length word is full.
void BM_SecondExport(benchmark::State& st, const std::string* program) {
  testing::FakeWindow window;
  testing::FakeUi ui;
  SharedState state;
  Context ctx{window, ui, state};
  window.caption = *program;
  testing::LoadProgramFile(ctx, *program);
  window.program.MyPath = program->substr(0, program->rfind('/'));
  size_t heap = 0;
  for (auto _ : st) {
    testing::HeapPeak peak;
    benchmark::DoNotOptimize(WriteExwFile(ctx, window.program, *program + ".exw"));
    heap = std::max(heap, peak.Growth());
  }
  st.counters["heap_MB"] = static_cast<double>(heap) / (1 << 20);
}
BENCHMARK_CAPTURE(BM_SecondExport, lines_26M, &manyLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SecondExport, line_100MB, &oneLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::RunWindowBenchmarks(argc, argv, folder, Prepare); }
