// A restore of the main window draws the current line again, and the
// terminal display follows that line, on real windows under openbox: a line
// with a preview brings the display back, a line without one (here the clear
// line that a delete of the first line left current, undrawn, under the old
// preview) hides it. Either way the window system agrees with the program:
// a display the program shows is mapped and held Normal by the window
// manager, one it hid is neither mapped nor held, whether the restore comes
// long after the minimise, at once after it, or after the display's own
// minimise (which openbox applies to the whole family).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>

#include "support/real_main_window.h"
#include "support/stocktake_windows.h"
#include "support/window_manager.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The program shows the window and the window system does (mapped, held
// Normal), or the program hid it and the window system let it go.
bool Agrees(const QWidget& window) {
  if (window.isVisible()) return x11::Viewable(window) && x11::WmState(window) == x11::kNormal;
  return !x11::Viewable(window) && x11::WmState(window) <= 0;
}

std::string Describe(const QWidget& window) {
  return std::string("shown by the program ") + (window.isVisible() ? "yes" : "no") + ", viewable " +
         (x11::Viewable(window) ? "yes" : "no") + ", WM_STATE " + std::to_string(x11::WmState(window));
}

struct RestoreCase {
  const char* name;
  // The first line deleted before the minimise.
  bool deleteFirst;
  // Minimised through the display's own minimise (the family with it).
  bool byDisplay;
  // Restored as soon as the program sees the minimise, without waiting for
  // what it puts away to go.
  bool atOnce;
};

void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class RestoreRedraws : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreRedraws, DisplayFollowsLine) {
  const RestoreCase& c = GetParam();
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  QWidget* display = Named(kDisplay);
  ASSERT_NE(display, nullptr);
  Ticks ticks(main);

  if (c.deleteFirst) {
    auto* grid = main.findChild<QWidget*>(QStringLiteral("grdProgram"));
    ASSERT_NE(grid, nullptr);
    QTest::keyClick(grid, Qt::Key_Delete);
    // The deleted line's dialog is put away; the clear line now current is
    // not drawn, and the display keeps the old preview.
    ASSERT_TRUE(EventsUntil([&] { return !Shown(kRemark); })) << "saw:" << x11::WindowsSeen();
    ASSERT_TRUE(ticks.Wait(2));
    ASSERT_TRUE(OnScreen(display)) << "the delete already hid the display";
  }

  ASSERT_TRUE(Minimise(c.byDisplay ? *display : static_cast<const QWidget&>(main)));
  // The program has seen the main window minimised (a restore that a busy
  // window manager applies before the program looked leaves it nothing to
  // restore); at once, the windows it put away may still be going.
  ASSERT_TRUE(EventsUntil([&] {
    return main.isMinimized() && (c.atOnce || !display->isVisible());
  })) << "saw:"
      << x11::WindowsSeen();
  ASSERT_TRUE(RestoreByActivation(main));

  // Back in the normal state, the line drawn again and the display where
  // its line puts it, and the window system with them.
  const bool displayBack = !c.deleteFirst;
  auto settled = [&] {
    return OnScreen(&main) && !main.isMinimized() && !main.FloatingWindowsSettling() &&
           display->isVisible() == displayBack && Agrees(*display) &&
           (!displayBack || OnScreen(Shown(kRemark)));
  };
  ASSERT_TRUE(EventsUntil(settled))
      << "display: " << Describe(*display) << "; main on the screen " << OnScreen(&main)
      << ", line's dialog " << OnScreen(Shown(kRemark)) << "; saw:" << x11::WindowsSeen();
  // And it stays so while the timer keeps the floating windows on top.
  ASSERT_TRUE(ticks.Wait(2));
  EXPECT_TRUE(settled()) << "display: " << Describe(*display);
  EXPECT_EQ(OnScreen(display), displayBack);
}

INSTANTIATE_TEST_SUITE_P(
    Floating, RestoreRedraws,
    ::testing::Values(RestoreCase{"Preview", false, false, false},
                      RestoreCase{"PreviewAtOnce", false, false, true},
                      RestoreCase{"PreviewByDisplay", false, true, true},
                      RestoreCase{"Deleted", true, false, false},
                      RestoreCase{"DeletedAtOnce", true, false, true},
                      RestoreCase{"DeletedByDisplay", true, true, true}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
