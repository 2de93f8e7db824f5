#include <gtest/gtest.h>

#include <QWidget>

#include "model/shared_state.h"
#include "simulator/qt/frm_terminal_display.h"
#include "qt/floating.h"
#include "qt/twips.h"

namespace kelvrin::ui {
namespace {

TEST(Twips, FifteenTwipsAPixelAtNinetySixDpi) {
  ASSERT_DOUBLE_EQ(LogicalDpi(), 96.0);
  EXPECT_EQ(TwipsToPixels(1500), 100);
  EXPECT_EQ(TwipsToPixels(5200), 347);
  EXPECT_DOUBLE_EQ(PixelsToTwips(100), 1500.0);
}

struct OffDisplayCase {
  const char* name;
  QRect window, display;
  std::optional<int> left;
};

TEST(Floating, LeftOffDisplayRule) {
  const int w = TwipsToPixels(5200), h = TwipsToPixels(3000);
  const OffDisplayCase cases[] = {
      // The display's left (3000 twips) is not greater than the dialog's width: right of it.
      {"to the right", QRect(100, 50, w, h), QRect(200, 0, 240, 125), 440},
      // 6000 twips from the left: just left of it, right edge on the display's left.
      {"to the left", QRect(300, 50, w, h), QRect(400, 0, 240, 125), 400 - w},
      {"touching left edge", QRect(400 - w, 50, w, h), QRect(400, 0, 240, 125), std::nullopt},
      {"touching below", QRect(400, 125, w, h), QRect(400, 0, 240, 125), std::nullopt},
      {"apart", QRect(1000, 500, w, h), QRect(0, 0, 240, 125), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LeftOffDisplay(c.window, c.display), c.left) << c.name;
}

class FloatingWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    display.Load();
    display.SetText("HELLO\r\n");
    display.ShowOnTop();
    display.move(TwipsToPixels(6000), 0);
    dialog.setWindowFlags(Qt::Tool);
    state.nDialogLeft = 6500;
    state.nDialogTop = 300;
    LayoutPropertyForm(&dialog, state);
  }
  SharedState state;
  frmTerminalDisplay display{state};
  QWidget dialog;
};

TEST_F(FloatingWindows, LayoutGivesSharedPositionAndFixedSize) {
  QWidget* panel = new QWidget(&dialog);
  panel->setObjectName("pnlProperty");
  LayoutPropertyForm(&dialog, state);
  EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(TwipsToPixels(6500), TwipsToPixels(300)));
  EXPECT_EQ(dialog.frameGeometry().size(), TwipsSize(5200, 3000));
  EXPECT_EQ(panel->geometry(), dialog.rect());
}

TEST_F(FloatingWindows, DialogMovesOffTheDisplayAndDisplayStays) {
  dialog.show();
  const QPoint displayAt = display.frameGeometry().topLeft();
  ShowToolWindow(&dialog, &display);
  const QRect d = dialog.frameGeometry();
  EXPECT_EQ(d.x() + d.width(), display.frameGeometry().x()) << "just left of the display";
  EXPECT_EQ(d.y(), TwipsToPixels(300)) << "top unchanged";
  EXPECT_FALSE(WindowsOverlap(d, display.frameGeometry()));
  ShowToolWindow(&display, &display);
  EXPECT_EQ(display.frameGeometry().topLeft(), displayAt);
}

TEST_F(FloatingWindows, HiddenDialogIsLeftAlone) {
  const QPoint before = dialog.frameGeometry().topLeft();
  ShowToolWindow(&dialog, &display);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.frameGeometry().topLeft(), before);
}

TEST_F(FloatingWindows, HiddenDisplayMovesNothing) {
  dialog.show();
  display.Hide();
  const QPoint before = dialog.frameGeometry().topLeft();
  ShowToolWindow(&dialog, &display);
  EXPECT_EQ(dialog.frameGeometry().topLeft(), before);
}

}  // namespace
}  // namespace kelvrin::ui
