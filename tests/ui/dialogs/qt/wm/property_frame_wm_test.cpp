// A line's dialog laid out before the window manager has framed any window
// (the first line's, at a start), on real windows under openbox: once the
// window manager frames it, it takes the size and place it is given, frame
// included, and does not leave the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "model/texts.h"
#include "qt/floating.h"
#include "qt/twips.h"
#include "support/window_manager.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::testing {
namespace {

TEST(PropertyFrameFramed, LaidOutBeforeAnyFrameIsKnownItTakesItsSizeOnceFramed) {
  // An owner never shown: no frame of the window manager's is known yet.
  QWidget owner;
  ui::PropertyFrame dialog(&owner, Text::TypeRemark);
  ASSERT_TRUE(ui::FrameMargins(&dialog).isNull());
  // Placed past the screen's right and bottom edges: kept inside, it ends
  // at them.
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  dialog.Place(1e6f, 1e6f);
  dialog.show();
  const QSize outer(ui::TwipsToPixels(5200.0), ui::TwipsToPixels(3000.0));
  auto laidOut = [&] {
    const QRect frame = dialog.frameGeometry();
    return OnScreen(&dialog) && !ui::FrameMargins(&dialog).isNull() &&
           std::abs(frame.width() - outer.width()) <= 1 &&
           std::abs(frame.height() - outer.height()) <= 1 && screen.contains(frame);
  };
  ASSERT_TRUE(EventsUntil(laidOut))
      << "frame " << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
      << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height() << ", to be "
      << outer.width() << "x" << outer.height() << " inside " << screen.width() << "x"
      << screen.height() << "; saw:" << x11::WindowsSeen();
  ASSERT_TRUE(x11::Settle());
  EXPECT_TRUE(laidOut());
}

}  // namespace
}  // namespace kelvrin::testing
