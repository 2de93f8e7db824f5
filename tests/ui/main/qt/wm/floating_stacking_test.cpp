// The floating windows shown at the start, before the main window was on the
// screen, belong to it for the window manager: a modal window over the main
// window leaves them above the main window, and they all come up at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <vector>

#include "support/real_main_window.h"
#include "support/window_manager.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The windows the window manager manages, from the lowest to the highest.
std::vector<xcb_window_t> Stacking() {
  xcb_connection_t* c = x11::Connection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, x11::Screen()->root, x11::Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0,
                       1024),
      nullptr);
  std::vector<xcb_window_t> order;
  if (reply) {
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    order.assign(ids, ids + xcb_get_property_value_length(reply) / sizeof(xcb_window_t));
  }
  std::free(reply);
  return order;
}

// Where a window stands in the stacking; -1 when the window manager does not
// manage it.
int Height(const std::vector<xcb_window_t>& order, const QWidget* window) {
  if (!window) return -1;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == static_cast<xcb_window_t>(window->winId())) return static_cast<int>(i);
  return -1;
}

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
  })) << "the windows did not all come up";

  // A modal window of the application's own, as every box and editor is.
  QDialog modal(&main);
  modal.setObjectName(QStringLiteral("modal"));
  modal.setModal(true);
  modal.resize(200, 100);
  modal.show();
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(&modal) && Height(Stacking(), &modal) >= 0; }));
  ASSERT_TRUE(x11::ThroughWindowManager());
  QApplication::processEvents();

  const std::vector<xcb_window_t> order = Stacking();
  const int mainHeight = Height(order, &main);
  ASSERT_GE(mainHeight, 0);
  EXPECT_GT(Height(order, &modal), mainHeight);
  for (const char* name : floating) {
    EXPECT_TRUE(OnScreen(Shown(name))) << name;
    EXPECT_GT(Height(order, Shown(name)), mainHeight) << name << " went behind the main window";
  }
  modal.hide();
}

}  // namespace
}  // namespace kelvrin::testing
