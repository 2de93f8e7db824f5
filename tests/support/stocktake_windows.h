#pragma once
// The stock count example open in the real main window on real windows,
// with its floating windows up, and the main window's timer's ticks counted:
// what the tests of the window manager's hand start from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTimer>

#include "support/real_main_window.h"
#include "support/window_manager.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {

inline constexpr const char* kDisplay = "frmTerminalDisplay";
// The first line of the stock count example is a remark; the second clears
// the screen and has no preview.
inline constexpr const char* kRemark = "frmFunctionRemark";

// Counts the main window's timer's ticks.
struct Ticks {
  explicit Ticks(ui::frmMain& main) {
    auto* timer = main.findChild<QTimer*>(QStringLiteral("Timer"));
    EXPECT_NE(timer, nullptr);
    if (timer) QObject::connect(timer, &QTimer::timeout, &context, [this] { ++count; });
  }
  // Runs the events until the timer ticked `n` more times, and the window
  // manager has done what those ticks asked of it and the application taken
  // its word: what is looked at next is what the ticks left.
  bool Wait(int n) {
    const int until = count + n;
    return EventsUntil([&] { return count >= until; }) && x11::Settle();
  }
  QObject context;
  int count = 0;
};

// The stock count example open, the main window active and settled, its
// first line's dialog and the display on the screen.
inline void StartStocktake(RealMainWindow& app) {
  ASSERT_NO_FATAL_FAILURE(app.Start({CopyStocktake(app.dir)}));
  ui::frmMain& main = *app.main;
  ASSERT_NE(main.ActiveProgram(), nullptr);
  ASSERT_TRUE(EventsUntil([&] {
    return OnScreen(&main) && QApplication::activeWindow() == &main && !main.FloatingWindowsSettling() &&
           OnScreen(Shown(kDisplay)) && OnScreen(Shown(kRemark));
  })) << "the windows did not all come up";
}

}  // namespace kelvrin::testing
