#pragma once
// Fakes for the property dialogs: a window that records what the frame asks
// of it, and a host whose active program window is a test's Harness.
#include <optional>
#include <string>

#include "support/fakes.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_view.h"
#include "ui/dialogs/line_dialogs.h"

namespace kelvrin::testing {

class FakeDialogView : public DialogView {
 public:
  bool IsLoaded() const override { return loaded; }
  void Load() override {
    if (!loaded) ++loads;
    loaded = true;
  }
  void Layout(const SharedState& state) override {
    top = state.nDialogTop;
    left = state.nDialogLeft;
  }
  void Show() override {
    if (!modalOpen) visible = true;
  }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }
  float Top() const override { return top; }
  float Left() const override { return left; }
  void Refresh() override { ++refreshes; }
  void FocusPanel() override {}
  void SetEditable(bool e) override { editable = e; }
  void Unload() override {
    loaded = false;
    visible = false;
    ++unloads;
  }

  bool loaded = false, visible = false, modalOpen = false, editable = true;
  float top = 0, left = 0;
  int loads = 0, unloads = 0, refreshes = 0;
};

// A program window that knows its current line and commits it through the
// dialogs as the program window does when a jump is picked.
class DialogWindow : public FakeWindow {
 public:
  int32_t Bookmark() const override { return current; }
  void UpdateBookmarkedFunctionAndDisplayJump() override {
    ++commits;
    if (dialogs && ctx && current >= 1 && current <= program.LineCount()) {
      BaseFunction& line = program.Line(current);
      if (LineDialog* d = dialogs->For(line)) d->OnUpdate(*ctx, line);
    }
    DisplayJump();
  }
  LineDialogs* dialogs = nullptr;
  Context* ctx = nullptr;
  int32_t current = 0;
  int commits = 0;
};

// The active program window is the harness's, or none when `active` is
// false.
class FakeDialogHost : public DialogHost {
 public:
  explicit FakeDialogHost(Context& ctx) : ctx_(ctx) {}
  std::optional<Context> ActiveContext() override {
    if (!active) return std::nullopt;
    return ctx_;
  }
  bool active = true;

 private:
  Context& ctx_;
};

// Everything a dialog test needs, wired together.
struct DialogHarness {
  DialogHarness() {
    window.ctx = &ctx;
    window.dialogs = &dialogs;
  }
  FakeUi ui;
  FakeDisplay display;
  DialogWindow window;
  SharedState state;
  Context ctx{window, ui, state, &display};
  FakeDialogHost host{ctx};
  LineDialogs dialogs;
  Program& program() { return window.program; }
  ProgramRun& run() { return window.run; }
};

}  // namespace kelvrin::testing
