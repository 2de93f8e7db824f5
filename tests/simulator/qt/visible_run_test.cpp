// A program run on the real windows: the prompt on the display window, the
// answer typed into the input box, the step window between lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "compiler/compiler.h"
#include "instructions/capture/function_text.h"
#include "model/program.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/input_box_window.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "simulator/qt/step_window.h"
#include "support/fakes.h"
#include "support/scripted_user.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"

namespace kelvrin::ui {
namespace {

using testing::ScriptedUser;
using User = ScriptedUser;

// Text typed into the input box, then Enter.
ScriptedUser::Answer Type(const char* text) {
  // The answer waits for the input box, types the text key by key into its edit field, then
  // presses Return. The value is stored by the box's own key handling, not by setting the field
  // directly.
  return ScriptedUser::On<frmDInput>([text](frmDInput& box) {
    QTest::keyClicks(box.txt(), text);
    QTest::keyClick(box.txt(), Qt::Key_Return);
  });
}
// A button of the step window or of the input box.
ScriptedUser::Answer Press(QPushButton* (frmDebug::*button)() const) {
  // The button is named by a member pointer to its getter, so one helper serves every button,
  // clicked through the real widget.
  return ScriptedUser::On<frmDebug>([button](frmDebug& w) { QTest::mouseClick((w.*button)(), Qt::LeftButton); });
}
// The overload is picked by the class of the member pointer.
ScriptedUser::Answer Press(QPushButton* (frmDInput::*button)() const) {
  return ScriptedUser::On<frmDInput>([button](frmDInput& w) { QTest::mouseClick((w.*button)(), Qt::LeftButton); });
}

class VisibleRun : public ::testing::Test {
 protected:
  // SetUp builds a program of two input lines labelled Ask1 and Ask2; both store into register 2,
  // which Code reads as Registers[1]. A second answer therefore overwrites the first. ASSERT_TRUE
  // stops the set-up if a line cannot be appended.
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
  // Reads, as text, the register both input lines write.
  std::string Code() { return window.program.Registers[1].Value.ToText(); }

  testing::FakeWindow window;
  SharedState state;
  QtUi ui;
  frmTerminalDisplay display{state};
  QtSimulatorWindows windows;
  // Built last because members are initialised in declaration order and the context takes
  // references to the members above it.
  RunContext ctx{{window, ui, state, &display}, window.run, &windows};
};

TEST_F(VisibleRun, PromptShownAndTypedAnswersStored) {
  // There is one answer per prompt; the second prompt's "XY" replaces "ab1".
  User user({Type("ab1"), Type("XY")});
  EXPECT_TRUE(window.run.OnRun(ctx, RunCheck));
  EXPECT_EQ(user.Done(), 2u);
  EXPECT_FALSE(window.run.Run);
  EXPECT_EQ(Code(), "XY");
  EXPECT_TRUE(display.isVisible());
  EXPECT_NE(display.Text().find("CODE Ask2"), std::string::npos);
  EXPECT_TRUE(window.enabled);
}

TEST_F(VisibleRun, DeleteAfterHomeTakesTheFirstCharacterOfALengthTwentyInput) {
  // Both input lines get a length of twenty.
  for (int32_t line : {1, 2}) static_cast<FunctionText&>(*window.program.Line(line).Fnc).Size = 20;
  QString shown;
  // "abcd" is typed, Home moves the cursor to its start and Delete removes the 'a'. The text is
  // read before Return, so the test checks both what the box showed and what was stored.
  User user({Type("ab1"), ScriptedUser::On<frmDInput>([&shown](frmDInput& box) {
               QTest::keyClicks(box.txt(), "abcd");
               QTest::keyClick(box.txt(), Qt::Key_Home);
               // As the toolkit delivers it: Delete with DEL as its text.
               QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
               // sendEvent delivers the key at once, before the text is read back.
               QApplication::sendEvent(box.txt(), &del);
               shown = box.txt()->text();
               QTest::keyClick(box.txt(), Qt::Key_Return);
             })});
  EXPECT_TRUE(window.run.OnRun(ctx, RunCheck));
  EXPECT_EQ(user.Done(), 2u);
  EXPECT_EQ(shown, "bcd");
  EXPECT_EQ(Code(), "bcd");
}

TEST_F(VisibleRun, StepWindowAfterEveryLineUntilContinue) {
  state.bStepMode = true;
  User user({Type("A"), Press(&frmDebug::cmdOk), Type("B"), Press(&frmDebug::cmdCont)});
  EXPECT_TRUE(window.run.OnRun(ctx, RunCheck));
  EXPECT_EQ(user.Done(), 4u);
  EXPECT_FALSE(state.bStepMode);
  EXPECT_EQ(Code(), "B");
  EXPECT_EQ(windows.StepWindow(), nullptr) << "unloaded when the run ended";
}

TEST_F(VisibleRun, EndButtonOfTheInputBoxEndsTheRun) {
  // End on the first prompt stores nothing and ends the run.
  User user({Press(&frmDInput::cmdEnd)});
  window.run.OnRun(ctx, RunCheck);
  EXPECT_EQ(user.Done(), 1u);
  EXPECT_FALSE(window.run.Run);
  EXPECT_EQ(Code(), "");
  EXPECT_TRUE(window.enabled);
}

}  // namespace
}  // namespace kelvrin::ui
