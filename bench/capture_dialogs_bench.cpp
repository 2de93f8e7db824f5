// The barcode dialog as the program window uses it on a row change: the old
// line's OnUpdate and OnClose, the new line's OnDraw, over 1,000 barcode
// lines with varied symbologies, 15 tables and 30 registers (so each draw
// refills a jump list of 1,000 labels). Once on the real windows
// (offscreen), once on the forms alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "instructions/capture/capture_fixture.h"
#include "instructions/capture/function_barcode.h"
#include "support/fakes.h"
#include "ui/dialogs/capture/capture_dialogs.h"
#include "ui/dialogs/capture/qt/capture_dialog_windows.h"
#include "ui/dialogs/capture/qt/register_capture_dialogs.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin {
namespace {

// Stands in for the barcode dialog's window in the forms run: it only records whether it is
// loaded, so the run times the dialog's own work with no widget cost.
class NullView : public DialogView {
 public:
  bool IsLoaded() const override { return loaded; }
  void Load() override { loaded = true; }
  void Layout(const SharedState&) override {}
  void Show() override {}
  void Hide() override {}
  bool IsVisible() const override { return true; }
  float Top() const override { return 0; }
  float Left() const override { return 0; }
  void Refresh() override {}
  void FocusPanel() override {}
  void Unload() override { loaded = false; }
  bool loaded = false;
};
// Does the same for the dialog's second view; ShowModal returns at once, so nothing waits on a
// user.
class NullOther : public capture::OtherBarcodeView {
 public:
  bool IsLoaded() const override { return loaded; }
  void Load() override { loaded = true; }
  void Refresh() override {}
  void ShowModal() override {}
  void Unload() override { loaded = false; }
  bool loaded = false;
};

// Builds the program once and registers the barcode dialog, either with the real windows or with
// the null views.
struct Setup {
  // Every ActiveContext call hands back the one context the host was built with.
  class Host : public DialogHost {
   public:
    explicit Host(Context& c) : c_(c) {}
    std::optional<Context> ActiveContext() override { return c_; }
    Context& c_;
  };
  // Builds 15 tables of ten fields, 30 registers and 1,000 barcode lines labelled L0 to L999.
  explicit Setup(bool widgets) {
    Program& p = window.program;
    for (int t = 0; t < 15; ++t) {
      std::vector<Field> fields;
      for (int f = 0; f < 10; ++f)
        fields.push_back(capture_test::MakeField('F' + std::to_string(f), 8));
      p.Tables.push_back(capture_test::MakeTable("TABLE" + std::to_string(t), 100, fields));
    }
    for (int r = 0; r < 30; ++r) {
      Register reg;
      reg.Name = "REG" + std::to_string(r);
      p.Registers.push_back(reg);
    }
    const auto& all = BarcodeSymbologies();
    for (int i = 0; i < 1000; ++i) {
      auto fnc = std::make_unique<FunctionBarcode>();
      fnc->label = "Scan " + std::to_string(i);
      // Each setting cycles with the line number; for example i = 17 gives Col 2, Table 3, Field
      // 8, Register 18, Flag 2, no Exception and JumpTo L119.
      fnc->Col = static_cast<int16_t>(1 + i % 16);
      fnc->Table = static_cast<int16_t>(1 + i % 15);
      fnc->Field = static_cast<int16_t>(1 + i % 10);
      fnc->Register = static_cast<int16_t>(1 + i % 30);
      fnc->Flag = static_cast<uint8_t>(1 + i % 2);
      fnc->Exception = i % 3 == 0;
      // Because (i * 7) % 1000 stays between 0 and 999, every jump names one of the program's own
      // labels.
      fnc->JumpTo = 'L' + std::to_string((i * 7) % 1000);
      // Line i turns on symbology k when (i + k) % 5 is 0; for i = 3 that is k = 2, 7, 12 and so
      // on, so neighbouring lines differ.
      for (size_t k = 0; k < all.size(); ++k)
        if ((i + k) % 5 == 0) fnc->SetSymbology(k, true, int16_t(k % 9), 4, 20, k % 2 == 0);
      p.AppendLine(std::make_unique<BaseFunction>('L' + std::to_string(i), std::move(fnc)));
    }
    // The environment must point at these members before registration, which reads them.
    if (widgets) {
      env.state = &state;
      env.dialogs = &dialogs;
      env.host = &host;
      env.floating = &floating;
      ui::RegisterCaptureDialogs(env);
    } else {
      auto barcode = std::make_unique<capture::BarcodeLineDialog>(host, state);
      barcode->SetView(std::make_unique<NullView>());
      barcode->SetOtherView(std::make_unique<NullOther>());
      dialogs.Register(kBarcode, std::move(barcode));
    }
  }
  // Unloads the dialogs while the state, host and window they refer to still exist.
  ~Setup() { dialogs.UnloadAll(); }
  // One row change from line `from` to line `to` (1-based).
  void RowChange(int32_t from, int32_t to) {
    LineDialog* d = dialogs.Find(kBarcode);
    // Follows the window's own order: the old line is written back and closed before the new one
    // is drawn.
    d->OnUpdate(ctx, window.program.Line(from));
    d->OnClose(ctx, window.program.Line(from));
    d->OnDraw(ctx, window.program.Line(to));
  }

  testing::FakeUi ui;
  testing::FakeDisplay display;
  testing::FakeWindow window;
  SharedState state;
  // The context holds window, ui, state and display, so it must be declared after them, and host
  // after it.
  Context ctx{window, ui, state, &display};
  Host host{ctx};
  LineDialogs dialogs;
  ui::FloatingSlots floating;
  ui::AppEnvironment env;
};

void RowChanges(benchmark::State& st, bool widgets) {
  Setup s(widgets);
  s.dialogs.Find(kBarcode)->OnDraw(s.ctx, s.window.program.Line(1));
  int32_t line = 1;
  for (auto _ : st) {
    const int32_t next = line % 1000 + 1;
    s.RowChange(line, next);
    line = next;
    // Runs the events the row change queued, so their cost is timed with it.
    QCoreApplication::processEvents();
  }
  st.SetLabel("one line: OnUpdate, OnClose, OnDraw");
}

void BM_BarcodeRowChangeWidgets(benchmark::State& st) { RowChanges(st, true); }
void BM_BarcodeRowChangeForms(benchmark::State& st) { RowChanges(st, false); }
BENCHMARK(BM_BarcodeRowChangeWidgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarcodeRowChangeForms)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvrin

// The offscreen platform reports every raise() it cannot do.
void DropPlatformWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
  // Every other message still reaches stderr.
  if (message.startsWith(QLatin1String("This plugin does not support "))) return;
  fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int main(int argc, char** argv) {
  qInstallMessageHandler(DropPlatformWarning);
  // Keeps any platform the caller chose and otherwise uses offscreen; this must be set before
  // QApplication is constructed.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // Runs after QApplication has taken its own arguments from argv, so the benchmark library parses
  // only what is left.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
