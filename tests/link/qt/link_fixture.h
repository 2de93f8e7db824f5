#pragma once
// What the link tests share: the simulated terminal on a pseudo-terminal,
// living on the test's own clock, a control pointed at it, fake windows that
// record what they were told, and a private profile and settings folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "link/frames.h"
#include "link/quadrel.h"
#include "link/transfer.h"
#include "link/qt/qt_serial_line.h"
#include "model/files/settings_file.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "support/private_config.h"
#include "link/hex_record.h"
#include "support/clocked_terminal.h"

namespace kelvrin::testing {

using link::kEsc;
using Answer = SimulatedTerminal::Answer;

struct ProgressLog {
  std::string title, message;
  int32_t maxCount = -1;
  int16_t step = 0;
  bool enableCancel = true;
  int steps = 0;
  bool activated = false, deactivated = false;
  // What the window said it waits for, and after how many steps.
  std::string waiting;
  int stepsBeforeWaiting = -1;
};

class FakeProgress : public link::ProgressView {
 public:
  explicit FakeProgress(ProgressLog& log) : log_(log) {}
  void SetTitle(const std::string& t) override { log_.title = t; }
  void setParProgress(const std::string& m, int32_t max, int16_t step, bool cancel) override {
    log_.message = m;
    log_.maxCount = max;
    log_.step = step;
    log_.enableCancel = cancel;
  }
  void ActivateProgress() override { log_.activated = true; }
  bool StepIt() override {
    ++log_.steps;
    return false;
  }
  void ShowWaiting(const std::string& text) override {
    log_.waiting = text;
    log_.stepsBeforeWaiting = log_.steps;
  }
  void DeactivateProgress() override { log_.deactivated = true; }

 private:
  ProgressLog& log_;
};

struct AnimationLog {
  std::string file, message, someMinute;
  bool shown = false, hidden = false;
};

class FakeAnimation : public link::AnimationView {
 public:
  explicit FakeAnimation(AnimationLog& log) : log_(log) {}
  void ActivateAvi(const std::string& f, const std::string& m, const std::string& s) override {
    log_ = {f, m, s, true, false};
  }
  void DeActivateAvi() override { log_.hidden = true; }

 private:
  AnimationLog& log_;
};

// The port dialog answers OK with `port` (as the real one: the control's Port
// and CommPort take it) unless `cancel`.
class FakeLinkWindows : public link::LinkWindows {
 public:
  bool ChoosePort(link::Quadrel& control, int16_t& CommPort) override {
    ++portDialogs;
    if (cancel) return false;
    control.SetPort(port);
    CommPort = port;
    return true;
  }
  std::string ChooseInterpreterFile(const std::string& folder) override {
    initialFolder = folder;
    return file;
  }
  std::unique_ptr<link::ProgressView> NewProgress() override {
    return std::make_unique<FakeProgress>(progress);
  }
  std::unique_ptr<link::AnimationView> NewAnimation() override {
    return std::make_unique<FakeAnimation>(animation);
  }

  int16_t port = 0;
  bool cancel = false;
  int portDialogs = 0;
  std::string file, initialFolder;
  ProgressLog progress;
  AnimationLog animation;
};

// ESC letter fields ESC.
inline std::string Cmd(const std::string& body) {
  return std::string(1, kEsc) + body + std::string(1, kEsc);
}

inline std::string ClockNow(Ui& u) { return link::ClockCommand(u.Now()); }


// A control on the terminal's clock, with the application's reply time-out,
// reply gap and pauses. Position 0 is the simulated terminal, 1 a device that
// does not exist, the others have no device.
inline std::unique_ptr<link::Quadrel> ControlOn(ClockedTerminal& terminal,
                                               std::function<std::string(int16_t)> devices,
                                               std::function<int()> readDelay = [] { return 0; }) {
  return std::make_unique<link::Quadrel>(terminal.Line(std::make_unique<link::QtSerialLine>()),
                                         std::move(devices), std::move(readDelay),
                                         link::LineSettings{}, terminal.Clock());
}

// One case of a table on a terminal of its own, with a control, windows and
// a context of its own, so that no case hears another's answers. Taken apart
// by the case as [term, u, w, st, q, ctx, tl].
struct CaseLink {
  CaseLink(ProgramWindow& window, Settings& settings)
      : control(ControlOn(terminal, [this](int16_t) { return terminal.Device(); })),
        ctx{window, ui, state, nullptr},
        link{*control, windows, settings} {}
  ClockedTerminal terminal;
  FakeUi ui;
  FakeLinkWindows windows;
  SharedState state;
  std::unique_ptr<link::Quadrel> control;
  Context ctx;
  link::TerminalLink link;
};

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.AppPath = config.Path();
    settings.FilePath = config.Path() + "/KELVRIN.INI";
    settings.CommPort = 1;
    control = ControlOn(
        terminal,
        [this](int16_t p) -> std::string {
          if (p == 0) return terminal.Device();
          if (p == 1) return config.Path() + "/no-such-tty";
          return "";
        },
        [this] { return readDelay; });
  }

  // Answers every message by `script`; acknowledges all when none is given.
  void Respond(SimulatedTerminal::Script script = nullptr) { terminal.Respond(std::move(script)); }

  link::LinkOutcome Send(const std::string& text, Ui& withUi) {
    Context c{window, withUi, state, nullptr};
    link::TerminalLink tl{*control, windows, settings};
    return link::SendCompiledProgram(c, tl, caption, [&] { return text; });
  }
  link::LinkOutcome Send(const std::string& text) { return Send(text, ui); }
  link::LinkOutcome Initialise() {
    Context c{window, ui, state, nullptr};
    link::TerminalLink tl{*control, windows, settings};
    return link::InitialiseTerminal(c, tl);
  }
  std::string Clock() { return ClockNow(ui); }
  std::vector<std::string> Texts() const { return TextsOf(ui); }
  static std::vector<std::string> TextsOf(const FakeUi& u) {
    std::vector<std::string> t;
    for (auto& m : u.messages) t.push_back(m.text);
    return t;
  }
  std::vector<int64_t> Times() const { return terminal.Times(); }

  PrivateConfig config;
  ClockedTerminal terminal;
  FakeUi ui;
  FakeWindow window;
  SharedState state;
  Settings settings;
  FakeLinkWindows windows;
  int readDelay = 0;
  std::string caption = "/home/user/programs/stock.app";
  std::unique_ptr<link::Quadrel> control;
  // The control's reply time-out, as the application has it.
  static constexpr int64_t T = 2000;
};

}  // namespace kelvrin::testing
