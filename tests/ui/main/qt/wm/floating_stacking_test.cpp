// The floating windows shown at the start, before the main window was on the
// screen, belong to it for the window manager: a modal window over the main
// window leaves them above the main window, and they all come up at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <vector>

#include "support/real_main_window.h"
#include "support/window_manager.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {


TEST(FloatingWindows, ShownAtTheStartTheyStayAboveTheMainWindowUnderAModalWindow) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(app.Start({CopyStocktake(app.dir)}));
  ui::frmMain& main = *app.main;
  const char* const floating[] = {"frmTerminalDisplay", "frmFunctionRemark"};
  ASSERT_TRUE(EventsUntil([&] {
    if (!OnScreen(&main) || QApplication::activeWindow() != &main || main.FloatingWindowsSettling())
      return false;
    for (const char* name : floating)
      if (!OnScreen(Shown(name))) return false;
    return true;
  })) << "the windows did not all come up"
      << "; saw:" << x11::WindowsSeen();

  // A modal window of the application's own, as every box and editor is.
  QDialog modal(&main);
  modal.setObjectName(QStringLiteral("modal"));
  modal.setModal(true);
  modal.resize(200, 100);
  modal.show();
  ASSERT_TRUE(EventsUntil([&] {
    return OnScreen(&modal) && x11::Height(x11::Stacking(), &modal) >= 0;
  })) << "saw:"
      << x11::WindowsSeen();
  // The application has taken what the window manager did as it mapped the
  // modal window; then the window manager has done what the application
  // asked of it in turn.
  ASSERT_TRUE(x11::Settle());
  ASSERT_TRUE(x11::Settle());

  const std::vector<xcb_window_t> order = x11::Stacking();
  const int mainHeight = x11::Height(order, &main);
  ASSERT_GE(mainHeight, 0);
  EXPECT_GT(x11::Height(order, &modal), mainHeight);
  for (const char* name : floating) {
    EXPECT_TRUE(OnScreen(Shown(name))) << name;
    EXPECT_GT(x11::Height(order, Shown(name)), mainHeight) << name << " went behind the main window";
  }
  modal.hide();
}

}  // namespace
}  // namespace kelvrin::testing
