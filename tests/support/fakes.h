#pragma once
// Fakes of the window interfaces, shared by the core's tests.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/context.h"
#include "model/platform.h"
#include "model/program.h"
#include "model/shared_state.h"
#include "model/terminal_configuration.h"
#include "simulator/input_box.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"

namespace kelvrin::testing {

struct ShownMessage {
  std::string text;
  MsgIcon icon;
  std::optional<MsgResult> defaultButton = std::nullopt;
  std::string title = {};
};

class FakeUi : public Ui {
 public:
  // A box without a scripted answer is answered as Enter answers it: its
  // default button, or else its first.
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                       const std::string& title, std::optional<MsgResult> defaultButton) override {
    messages.push_back({text, icon, defaultButton, title});
    if (onMessage) onMessage();
    if (!answers.empty()) {
      MsgResult r = answers.front();
      answers.erase(answers.begin());
      return r;
    }
    if (defaultButton) return *defaultButton;
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok
                                                                         : MsgResult::Yes;
  }
  void UpdateStatusBar(const std::string& text) override {
    status.push_back(text);
    if (onStatus) onStatus(text);
  }
  void SetHourglass(bool busy) override { hourglass = busy; }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void Sleep(int ms) override {
    slept += ms;
    ++sleeps;
  }
  void Beep() override { ++beeps; }
  void DoEvents() override {
    ++events;
    if (onEvents) onEvents();
  }
  char DecimalSeparator() override { return decimal; }
  char ThousandsSeparator() override { return thousands; }
  std::tm Now() override { return now; }
  // Posted work waits, as in the event loop, until the test runs it.
  void Post(std::function<void()> work) override { posted.push_back(std::move(work)); }
  // Runs what was posted, and what that posts in turn, as the event loop would.
  void RunPosted() {
    while (!posted.empty()) {
      auto work = std::move(posted.front());
      posted.erase(posted.begin());
      work();
    }
  }

  std::vector<ShownMessage> messages;
  std::vector<std::function<void()>> posted;
  std::vector<MsgResult> answers;
  std::vector<std::string> status;
  bool hourglass = false;
  std::string clipboard;
  int slept = 0, beeps = 0, events = 0;
  // Every Sleep, a pause of no length included.
  int sleeps = 0;
  std::function<void()> onEvents;
  // Runs as each status text is shown.
  std::function<void(const std::string&)> onStatus;
  // Runs while a box is up, before it is answered.
  std::function<void()> onMessage;
  char decimal = '.', thousands = ',';
  std::tm now = [] {
    std::tm t{};
    t.tm_year = 126; t.tm_mon = 11; t.tm_mday = 14; t.tm_hour = 9; t.tm_min = 5; t.tm_sec = 7;
    return t;
  }();
};

class FakeDisplay : public TerminalDisplayView {
 public:
  bool IsLoaded() const override { return loaded; }
  void Load() override { loaded = true; }
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void ShowOnTop() override { visible = true; ++shown; }
  void Hide() override { visible = false; }
  std::string* TextInPlace() override { return &text; }
  bool loaded = false, visible = false;
  int shown = 0;
  std::string text;
};

// A program window with the usual three models; the first is chosen.
class FakeWindow : public ProgramWindow {
 public:
  FakeWindow() {
    models.push_back(Model("Quadrel 831", 4, 16, 10, 7, 32));
    models.push_back(Model("Quadrel 852", 8, 20, 15, 15, 32));
    models.push_back(Model("Quadrel 874", 16, 20, 15, 30, 32));
  }
  static TerminalConfiguration Model(const char* name, int16_t rows, int16_t cols, int16_t tables,
                                     int16_t regs, int16_t size) {
    TerminalConfiguration t;
    t.Name = name; t.Rows = rows; t.Columns = cols; t.Tables = tables; t.Registers = regs;
    t.StringSize = size;
    return t;
  }
  Program& xProgram() override { return program; }
  bool RunInProgress() const override { return run.Run; }
  TerminalConfiguration& xTerminalConfiguration() override { return models[chosen]; }
  std::string ModelChoice() const override { return models[chosen].Name; }
  bool SetModelChoice(const std::string& name) override {
    for (size_t i = 0; i < models.size(); ++i)
      if (models[i].Name == name) { chosen = i; return true; }
    return false;
  }
  std::string Caption() const override { return caption; }
  void EnabledProgram(bool e) override { enabled = e; }
  void SetBookmark(int32_t p) override { bookmarks.push_back(p); }
  void ReBind() override { ++rebinds; }
  void DisplayJump() override { ++jumpRedraws; }

  Program program;
  ProgramRun run;
  std::vector<TerminalConfiguration> models;
  size_t chosen = 0;
  std::string caption = "Program1";
  bool enabled = true;
  std::vector<int32_t> bookmarks;
  int rebinds = 0, jumpRedraws = 0;
};

// Plays one line of typed keys into an input box, in the golden-run format:
// characters are typed; <F1>..<F4>, <Up>, <Down>, <Left>, <Right>, <Home>,
// <End>, <Back>, <Enter> press that key; <EndButton> presses the box's End
// button, <Watch> its watch button (the watch window opens through ctx). A
// "<" that starts no key name is typed. Stops when the box closes.
inline void PlayKeys(RunContext& ctx, InputBoxState& box, const std::string& keys) {
  static const std::pair<const char*, InputKey> kNames[] = {
      {"<F1>", InputKey::F1},     {"<F2>", InputKey::F2},     {"<F3>", InputKey::F3},
      {"<F4>", InputKey::F4},     {"<Up>", InputKey::Up},     {"<Down>", InputKey::Down},
      {"<Left>", InputKey::Left}, {"<Right>", InputKey::Right}, {"<Home>", InputKey::Home},
      {"<End>", InputKey::End},   {"<Back>", InputKey::Back}, {"<Enter>", InputKey::Enter}};
  size_t i = 0;
  while (i < keys.size() && !box.Closed()) {
    bool named = false;
    if (keys[i] == '<') {
      for (const auto& [name, key] : kNames) {
        if (keys.compare(i, std::string(name).size(), name) == 0) {
          box.KeyDown(key);
          i += std::string(name).size();
          named = true;
          break;
        }
      }
      if (!named && keys.compare(i, 11, "<EndButton>") == 0) {
        box.EndButton();
        i += 11;
        named = true;
      } else if (!named && keys.compare(i, 7, "<Watch>") == 0) {
        ShowWatch(ctx);
        box.Activate();
        i += 7;
        named = true;
      }
    }
    if (!named) box.KeyPress(keys[i++]);
  }
}

// The simulator's modal windows, scripted. Each input request takes the next
// entry of `inputs` (keys as PlayKeys reads them, then Enter if the box is
// still open); when none is left the box's End button is pressed. The step
// window answers from `stepChoices`, then Continue.
class FakeSimulatorWindows : public SimulatorWindows {
 public:
  void RunInputBox(RunContext& ctx, InputBoxState& box) override {
    captions.push_back(box.Caption());
    displays.push_back(ctx.display ? ctx.display->Text() : std::string());
    if (onInput) onInput(ctx, box);
    if (box.Closed()) return;
    if (inputs.empty()) {
      box.EndButton();
      return;
    }
    std::string keys = inputs.front();
    inputs.erase(inputs.begin());
    PlayKeys(ctx, box, keys);
    if (!box.Closed()) box.KeyDown(InputKey::Enter);
  }
  StepChoice ShowStepWindow(RunContext&) override {
    stepWindowLoaded = true;
    ++stepWindowShown;
    if (stepChoices.empty()) return StepChoice::Continue;
    StepChoice c = stepChoices.front();
    stepChoices.erase(stepChoices.begin());
    return c;
  }
  void UnloadStepWindow() override {
    if (stepWindowLoaded) ++stepWindowUnloads;
    stepWindowLoaded = false;
  }
  void StepStarting(RunContext&, int32_t position) override { started.push_back(position); }
  void ShowWatchWindow(Context&, const WatchModel& model) override {
    ++watchShown;
    if (onWatch) onWatch(model);
  }

  std::vector<std::string> inputs;
  std::vector<StepChoice> stepChoices;
  // Called first at every input request; may close the box itself.
  std::function<void(Context&, InputBoxState&)> onInput;
  std::function<void(const WatchModel&)> onWatch;

  std::vector<std::string> captions;  // of every input request
  std::vector<std::string> displays;  // display text at every input request
  std::vector<int32_t> started;       // lines whose step began
  bool stepWindowLoaded = false;
  int stepWindowShown = 0, stepWindowUnloads = 0, watchShown = 0;
};

// Everything a core test needs, wired together.
struct Harness {
  FakeUi ui;
  FakeDisplay display;
  FakeWindow window;
  SharedState state;
  FakeSimulatorWindows sim;
  RunContext ctx{{window, ui, state, &display}, window.run, &sim};
  Program& program() { return window.program; }
  ProgramRun& run() { return window.run; }
};

}  // namespace kelvrin::testing
