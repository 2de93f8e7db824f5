// An idle program, on real windows under openbox, waits on no answer from
// the X server: over twenty ticks of the main window's timer (ten seconds)
// the server replies to none of its requests, whether nothing floats beside
// the main window or the display, a line's dialog and the search window do.
// Over a remote connection every such answer would hold the program for a
// round trip through the network, twice a second.
#include <gtest/gtest.h>

#include <QAction>
#include <ostream>
#include <string>
#include <vector>

#include "support/real_main_window.h"
#include "support/stocktake_windows.h"
#include "support/window_manager.h"
#include "support/x_record.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

struct IdleCase {
  const char* name;
  // The stock count open (else a new, empty program).
  bool stocktake;
  // The command run before the ticks are counted (none: null).
  const char* command;
  // The floating windows then up.
  std::vector<const char*> floating;
};

void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.name; }

class IdleTicks : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleTicks, WaitOnNoAnswerFromTheServer) {
  const IdleCase& c = GetParam();
  RealMainWindow app;
  if (c.stocktake) {
    ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  } else {
    ASSERT_NO_FATAL_FAILURE(app.Start());
  }
  ui::frmMain& main = *app.main;
  if (c.command) main.Item(QLatin1String(c.command))->trigger();
  ASSERT_TRUE(EventsUntil([&] {
    if (!OnScreen(&main) || main.FloatingWindowsSettling()) return false;
    for (const char* name : c.floating)
      if (!OnScreen(Shown(name))) return false;
    return true;
  }));
  Ticks ticks(main);
  ASSERT_TRUE(ticks.Wait(2));

  x11::Recording recording(static_cast<uint32_t>(main.winId()));
  ASSERT_TRUE(recording.Started()) << "the X server does not record";
  const int until = ticks.count + 20;
  // Only the events run meanwhile: the test asks the server nothing itself.
  ASSERT_TRUE(EventsUntil([&] { return ticks.count >= until; }));
  recording.Stop();
  EXPECT_EQ(recording.replies, 0) << "requests (major opcodes): " << recording.Opcodes();
  for (const char* name : c.floating) EXPECT_TRUE(OnScreen(Shown(name))) << name;
  RecordProperty("requests", static_cast<int>(recording.requests.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Idle, IdleTicks,
    ::testing::Values(IdleCase{"NothingUp", false, nullptr, {}},
                      IdleCase{"DisplayAndLineDialog", true, nullptr, {kDisplay, kRemark}},
                      IdleCase{"BeepDialog", true, "IDM_INSERT_FUNCTION_BEEP", {"frmFunctionBeep"}},
                      IdleCase{"SearchWindowToo",
                               true,
                               "IDM_EDIT_FIND",
                               {kDisplay, kRemark, "frmSearchInstruction"}}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
