/*
 * Builds a harness for the capture line dialogs in which fake views record loads, shows, refreshes
 * and positions instead of drawing, and a fake program window counts bookmark updates and
 * activations and runs hooks a test can set. DialogContext puts the fake UI, display, window and
 * shared state into one Context and host. DialogHarness adds two tables and seven registers to the
 * program, then registers each dialog under its own type number with a FakeDialogView kept in
 * views. Draw and Update find a line's dialog through the registry and call its OnDraw or OnUpdate
 * with that line.
 */
#pragma once
// Fake windows of the capture dialogs and a harness holding the five
// dialogs in a registry, over the capture instructions' test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "instructions/capture/capture_fixture.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/capture/function_time.h"
#include "support/dialog_fakes.h"
#include "ui/dialogs/capture/capture_dialogs.h"

namespace kelvrin::capture_test {

class FakeDialogView : public DialogView {
 public:
  bool IsLoaded() const override { return loaded; }
  // Each call is counted, even when the view is already loaded, so a test can tell a reload from a
  // single load.
  void Load() override { loaded = true; ++loads; }
  // Copies the dialog position from the shared state, so Top and Left show where the dialog last
  // placed its view.
  void Layout(const SharedState& s) override { top = s.nDialogTop; left = s.nDialogLeft; }
  void Show() override { visible = true; ++shows; }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }
  float Top() const override { return top; }
  float Left() const override { return left; }
  void Refresh() override { ++refreshes; }
  void FocusPanel() override {}
  void ShowFirstTab() override { ++firstTabs; }
  // Clears visible as well as loaded, so the view reads as hidden until Load and Show run again.
  void Unload() override { loaded = false; visible = false; }
  bool loaded = false, visible = false;
  int loads = 0, shows = 0, refreshes = 0, firstTabs = 0;
  float top = 0, left = 0;
};

class FakeOtherView : public capture::OtherBarcodeView {
 public:
  bool IsLoaded() const override { return loaded; }
  void Load() override { loaded = true; }
  void Refresh() override {}
  // Runs the scripted hook in place of a modal loop, so the test's actions happen inside the call.
  // With no hook set, it returns at once.
  void ShowModal() override { if (onShow) onShow(); }
  void Unload() override { loaded = false; }
  bool loaded = false;
  std::function<void()> onShow;
};

// A program window whose current line is known, so that the table editor's
// loading and a jump choice can commit it.
class DialogWindow : public testing::FakeWindow {
 public:
  std::function<void()> onUpdateBookmarked;
  void UpdateBookmarkedFunctionAndDisplayJump() override {
    // Counted before the hook runs, so the count also covers calls made while no hook is set.
    ++updates;
    if (onUpdateBookmarked) onUpdateBookmarked();
  }
  // The table editor's loading commits and closes the current line.
  std::function<void()> onPutAway;
  void PutCurrentLineAway() override {
    if (onPutAway) onPutAway();
  }
  // The current line drawn again.
  std::function<void()> onFormActivate;
  void FormActivate() override {
    ++activations;
    if (onFormActivate) onFormActivate();
  }
  int updates = 0, activations = 0;
};

// The fake program window with its context, host and dialog registry.
struct DialogContext {
  Program& program() { return window.program; }
  BaseFunction& Line(int32_t position) { return program().Line(position); }
  template <typename T>
  T& Add(const std::string& label) {
    return testing::AddLine<T>(program(), label);
  }

  testing::FakeUi ui;
  testing::FakeDisplay display;
  DialogWindow window;
  SharedState state;
  // Members are built in declaration order, so ui, display, window and state exist before ctx
  // takes them, and host is built after ctx. Moving these lines would hand in unbuilt objects.
  Context ctx{window, ui, state, &display};
  testing::FakeDialogHost host{ctx};
  LineDialogs dialogs;
};

struct DialogHarness : DialogContext {
  DialogHarness() {
    Program& p = program();
    // ARTICLES is pushed before ORDERS, and tests that choose a table by its position depend on
    // that order.
    p.Tables.push_back(MakeTable("ARTICLES", 5, {MakeField("CODE", 10), MakeRangeField("QTY", 6, '0', '9')}));
    p.Tables.push_back(MakeTable("ORDERS", 3, {MakeField("NUM", 8), MakeRangeField("DATE", 8, 45, 57),
                                               MakeRangeField("TIME", 8, 48, 58)}));
    for (int i = 1; i <= 7; ++i) {
      Register r;
      // Register 1 is STATUS and the others are REG2 to REG7, seven registers in all.
      r.Name = i == 1 ? "STATUS" : "REG" + std::to_string(i);
      p.Registers.push_back(r);
    }
    // Each view is keyed by the type number from the dialog's own options. Its raw pointer is kept
    // before ownership moves into the dialog, so it lasts only as long as the registry holds that
    // dialog.
    auto add = [&](std::unique_ptr<capture::CaptureDialog> d) {
      auto v = std::make_unique<FakeDialogView>();
      const int16_t type = d->Options().fncType;
      views[type] = v.get();
      d->SetView(std::move(v));
      dialogs.Register(type, std::move(d));
    };
    using capture::CaptureKind;
    for (CaptureKind k : {CaptureKind::Text, CaptureKind::Number, CaptureKind::Date, CaptureKind::Time})
      add(std::make_unique<capture::CaptureDialog>(host, state, k, &dialogs));
    auto barcode = std::make_unique<capture::BarcodeLineDialog>(host, state);
    // The barcode dialog also gets a fake further-dialog view, and otherView keeps a pointer to it
    // that does not own it.
    auto o = std::make_unique<FakeOtherView>();
    otherView = o.get();
    barcode->SetOtherView(std::move(o));
    add(std::move(barcode));
  }
  template <typename D>
  D& Dialog(int16_t type) { return *dynamic_cast<D*>(dialogs.Find(type)); }
  capture::CaptureDialog& text() { return Dialog<capture::CaptureDialog>(kText); }
  capture::CaptureDialog& number() { return Dialog<capture::CaptureDialog>(kNumber); }
  capture::CaptureDialog& date() { return Dialog<capture::CaptureDialog>(kDate); }
  capture::CaptureDialog& time() { return Dialog<capture::CaptureDialog>(kTime); }
  capture::BarcodeLineDialog& barcode() { return Dialog<capture::BarcodeLineDialog>(kBarcode); }

  void AddTables(int count) {
    for (int i = 0; i < count; ++i) program().Tables.push_back(MakeTable("T" + std::to_string(i), 1, {MakeField("F", 4)}));
  }
  ProgramRun& run() { return window.run; }
  void ClearLines() {
    while (program().LineCount() > 0) program().RemoveLine(1);
  }
  void AddEan128() { program().Tables.push_back(MakeTable("EAN128tb", 1, {MakeField("E1", 10)})); }
  void Draw(int32_t position) { dialogs.For(Line(position))->OnDraw(ctx, Line(position)); }
  void Update(int32_t position) { dialogs.For(Line(position))->OnUpdate(ctx, Line(position)); }
  void UseModel(const char* name) { window.SetModelChoice(name); }

  // Sized one past the type count so that a type number indexes it directly. Slots for types that
  // have no registered dialog stay null.
  FakeDialogView* views[kInstructionTypeCount + 1] = {};  // by type number
  FakeOtherView* otherView = nullptr;
};

}  // namespace kelvrin::capture_test
