// A program run on the real windows: the prompt on the display window, the
// answer typed into the input box, the step window between lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "instructions/capture/function_text.h"
#include "model/program.h"
#include "simulator/qt/frm_debug.h"
#include "simulator/qt/frm_dinput.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "support/fakes.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"

namespace kelvrin::ui {
namespace {

// Plays the user: answers each modal window as it comes up, in order. An
// action is either text to type into the input box (then Enter) or a button
// of the step window.
class User : public QObject {
 public:
  struct Action {
    const char* typed = nullptr;
    QPushButton* (frmDebug::*stepButton)() const = nullptr;
    QPushButton* (frmDInput::*boxButton)() const = nullptr;
  };
  explicit User(std::vector<Action> actions) : actions_(std::move(actions)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Act(); });
    timer_.start();
  }
  size_t Done() const { return next_; }

 private:
  void Act() {
    QWidget* modal = QApplication::activeModalWidget();
    // Each action closes its window, so a visible modal window is a new stop.
    if (!modal || !modal->isVisible() || next_ >= actions_.size()) return;
    const Action& a = actions_[next_];
    if (auto* box = qobject_cast<frmDInput*>(modal); box && (a.typed || a.boxButton)) {
      ++next_;
      if (a.boxButton) {
        QTest::mouseClick((box->*a.boxButton)(), Qt::LeftButton);
        return;
      }
      QTest::keyClicks(box->txt(), a.typed);
      QTest::keyClick(box->txt(), Qt::Key_Return);
    } else if (auto* step = qobject_cast<frmDebug*>(modal); step && a.stepButton) {
      ++next_;
      QTest::mouseClick((step->*a.stepButton)(), Qt::LeftButton);
    }
  }
  std::vector<Action> actions_;
  size_t next_ = 0;
  QTimer timer_;
};

User::Action Type(const char* text) { return {text, nullptr, nullptr}; }
User::Action Press(QPushButton* (frmDebug::*button)() const) { return {nullptr, button, nullptr}; }

class VisibleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Program& p = window.program;
    p.Registers.resize(2);
    p.Registers[0].Name = "Status";
    p.Registers[1].Name = "Code";
    for (const char* label : {"Ask1", "Ask2"}) {
      auto input = std::make_unique<FunctionText>();
      input->label = std::string("CODE ") + label;
      input->Flag = 2;
      input->Register = 2;
      ASSERT_TRUE(p.AppendLine(std::make_unique<BaseFunction>(label, std::move(input))));
    }
  }
  std::string Code() { return window.program.Registers[1].Value.ToText(); }

  testing::FakeWindow window;
  SharedState state;
  QtUi ui;
  frmTerminalDisplay display{state};
  QtSimulatorWindows windows;
  Context ctx{window, ui, state, &display, nullptr, &windows};
};

TEST_F(VisibleRun, PromptShownAndTypedAnswersStored) {
  User user({Type("ab1"), Type("XY")});
  EXPECT_TRUE(window.program.OnRun(ctx));
  EXPECT_EQ(user.Done(), 2u);
  EXPECT_FALSE(window.program.Run);
  EXPECT_EQ(Code(), "XY");
  EXPECT_TRUE(display.isVisible());
  EXPECT_NE(display.Text().find("CODE Ask2"), std::string::npos);
  EXPECT_TRUE(window.enabled);
}

TEST_F(VisibleRun, StepWindowAfterEveryLineUntilContinue) {
  state.bStepMode = true;
  User user({Type("A"), Press(&frmDebug::cmdOk), Type("B"), Press(&frmDebug::cmdCont)});
  EXPECT_TRUE(window.program.OnRun(ctx));
  EXPECT_EQ(user.Done(), 4u);
  EXPECT_FALSE(state.bStepMode);
  EXPECT_EQ(Code(), "B");
  EXPECT_EQ(windows.StepWindow(), nullptr) << "unloaded when the run ended";
}

TEST_F(VisibleRun, EndButtonOfTheInputBoxEndsTheRun) {
  User user({{nullptr, nullptr, &frmDInput::cmdEnd}});
  window.program.OnRun(ctx);
  EXPECT_EQ(user.Done(), 1u);
  EXPECT_FALSE(window.program.Run);
  EXPECT_EQ(Code(), "");
  EXPECT_TRUE(window.enabled);
}

}  // namespace
}  // namespace kelvrin::ui
