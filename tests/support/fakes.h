#pragma once
// Fakes of the window interfaces, shared by the core's tests.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "model/context.h"
#include "model/platform.h"
#include "model/program.h"
#include "model/shared_state.h"
#include "model/terminal_configuration.h"

namespace kelvrin::testing {

struct ShownMessage {
  std::string text;
  MsgIcon icon;
};

class FakeUi : public Ui {
 public:
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                       const std::string&) override {
    messages.push_back({text, icon});
    if (!answers.empty()) {
      MsgResult r = answers.front();
      answers.erase(answers.begin());
      return r;
    }
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok
                                                                         : MsgResult::Yes;
  }
  void UpdateStatusBar(const std::string& text) override { status.push_back(text); }
  void SetHourglass(bool busy) override { hourglass = busy; }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void Sleep(int ms) override { slept += ms; }
  void Beep() override { ++beeps; }
  void DoEvents() override {
    ++events;
    if (onEvents) onEvents();
  }
  char DecimalSeparator() override { return decimal; }
  char ThousandsSeparator() override { return thousands; }
  std::tm Now() override { return now; }

  std::vector<ShownMessage> messages;
  std::vector<MsgResult> answers;
  std::vector<std::string> status;
  bool hourglass = false;
  std::string clipboard;
  int slept = 0, beeps = 0, events = 0;
  std::function<void()> onEvents;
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
  std::vector<TerminalConfiguration> models;
  size_t chosen = 0;
  std::string caption = "Program1";
  bool enabled = true;
  std::vector<int32_t> bookmarks;
  int rebinds = 0, jumpRedraws = 0;
};

// Everything a core test needs, wired together.
struct Harness {
  FakeUi ui;
  FakeDisplay display;
  FakeWindow window;
  SharedState state;
  Context ctx{window, ui, state, &display};
  Program& program() { return window.program; }
};

}  // namespace kelvrin::testing
