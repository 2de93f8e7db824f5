#pragma once
// For tests on the offscreen platform: what the program posted to itself
// (events, queued calls, the deletions deleteLater asked for) run, three
// times over, so that what those post in turn runs too. Nothing here waits
// for a window system: on real windows the window manager's answer is
// waited for with x11::Settle (window_manager.h).
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace kelvrin::testing {

inline void RunPostedEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

}  // namespace kelvrin::testing
