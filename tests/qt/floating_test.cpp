/*
 * Tests where floating tool windows are placed, built on twips converted to pixels at 96 DPI,
 * where 15 twips make a pixel. The first tests call pure geometry functions. LeftOffDisplay picks
 * the side of the display a dialog goes to, and TitleBarOf derives the title bar from a frame and
 * its client area. PlaceOffDisplay applies the side rule within a FloatingArea, and KeepClear
 * pushes a frame below the title bar and inside the screen. The later tests use real widgets:
 * modal windows fitted to the screen by WatchModalWindow, and a fixture whose dialog, laid out
 * from the shared state, overlaps the terminal display until ShowToolWindow moves it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "model/shared_state.h"
#include "simulator/qt/frm_terminal_display.h"
#include "qt/floating.h"
#include "qt/floating_showing.h"
#include "qt/modal_windows.h"
#include "qt/twips.h"

namespace kelvrin::ui {
namespace {

TEST(Twips, FifteenTwipsAPixelAtNinetySixDpi) {
  ASSERT_DOUBLE_EQ(LogicalDpi(), 96.0);
  EXPECT_EQ(TwipsToPixels(1500), 100);
  // 5200 / 15 is 346.67, so the expected 347 shows that the conversion rounds to the nearest pixel
  // rather than truncating.
  EXPECT_EQ(TwipsToPixels(5200), 347);
  EXPECT_DOUBLE_EQ(PixelsToTwips(100), 1500.0);
}

struct OffDisplayCase {
  const char* name;
  QRect window, display;
  std::optional<int> left;
};

TEST(Floating, LeftOffDisplayRule) {
  // 347 by 200 pixels, the 5200 by 3000 twip dialog frame that the later tests also use.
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
  // Each case compares the optional left edge. Nullopt means the windows do not overlap, as in the
  // touching cases, whose edges only meet.
  for (const auto& c : cases) EXPECT_EQ(LeftOffDisplay(c.window, c.display), c.left) << c.name;
}

// A screen of 1600 x 1000 pixels and a main window framed as openbox frames
// it: a title bar of 20 pixels across the top of its frame.
const QRect kScreen(0, 0, 1600, 1000);
// The title bar is the frame's full width, from the frame's top down to the client area's top at y
// 20.
const FloatingArea kOpenbox{kScreen, TitleBarOf(QRect(0, 0, 1600, 950), QRect(1, 20, 1598, 925))};

TEST(Floating, TheTitleBarIsTheFrameAboveTheClientArea) {
  EXPECT_EQ(kOpenbox.titleBar, QRect(0, 0, 1600, 20));
  // Not framed yet: no title bar known.
  EXPECT_TRUE(TitleBarOf(QRect(0, 0, 1600, 950), QRect(0, 0, 1600, 950)).isEmpty());
}

struct PlaceCase {
  const char* name;
  QRect window, display;
  FloatingArea area;
  std::optional<QPoint> at;
};

// Where a dialog (a frame of 347 x 200) goes off the display: the side the
// rule gives while it is on the screen, else the other side, never on the
// title bar or off the screen.
TEST(Floating, ADialogMovedOffTheDisplayStaysOnTheScreen) {
  // The 347 by 200 pixel frame from the twips conversion.
  const QSize d(347, 200);
  // Worked example: in the first case the display's left is 800, so 800 - 347 = 453. In "neither
  // side fits" the left side gives -47 and the right side ends at 543 + 347 = 890, past 600, so
  // the frame is pulled back to 600 - 347 = 253.
  const PlaceCase cases[] = {
      {"left of a display filling the right half", QRect(QPoint(1253, 750), d),
       QRect(800, 27, 800, 973), kOpenbox, QPoint(453, 750)},
      {"right of a display near the left edge", QRect(QPoint(150, 100), d), QRect(100, 27, 243, 148),
       kOpenbox, QPoint(343, 100)},
      {"right when the left would leave the screen", QRect(QPoint(350, 60), d),
       QRect(400, 50, 240, 125), FloatingArea{QRect(100, 0, 1500, 1000), {}}, QPoint(640, 60)},
      {"neither side fits: inside the screen", QRect(QPoint(250, 60), d), QRect(300, 27, 243, 148),
       FloatingArea{QRect(0, 0, 600, 1000), {}}, QPoint(253, 60)},
      {"off the title bar", QRect(QPoint(400, 0), d), QRect(600, 27, 243, 148), kOpenbox,
       QPoint(253, 20)},
      {"nothing known bounds nothing", QRect(QPoint(250, 60), d), QRect(300, 27, 1500, 148),
       FloatingArea{}, QPoint(1800, 60)},
      {"only touching", QRect(QPoint(453, 750), d), QRect(800, 27, 800, 973), kOpenbox, std::nullopt},
  };
  for (const PlaceCase& c : cases) {
    // PlaceOffDisplay gives nullopt where no move is needed, as in the touching case. Only the
    // top-left is compared here; the size is then checked to be unchanged.
    const std::optional<QRect> place = PlaceOffDisplay(c.window, c.display, c.area);
    EXPECT_EQ(place ? std::optional<QPoint>(place->topLeft()) : std::nullopt, c.at) << c.name;
    if (place) {
      EXPECT_EQ(place->size(), d) << c.name;
    }
  }
}

TEST(Floating, KeepClearOfTheTitleBarAndInsideTheScreen) {
  const struct {
    const char* name;
    QRect frame, expected;
  } cases[] = {
      {"inside", QRect(1253, 750, 347, 200), QRect(1253, 750, 347, 200)},
      {"on the title bar", QRect(1253, 7, 243, 148), QRect(1253, 20, 243, 148)},
      {"past the bottom right", QRect(1500, 900, 347, 200), QRect(1253, 800, 347, 200)},
      {"above and left of the screen", QRect(-996, -40, 300, 100), QRect(0, 20, 300, 100)},
      {"larger than the screen", QRect(-996, 27, 2598, 5847), QRect(0, 20, 2598, 5847)},
  };
  // Past the bottom right: 1600 - 347 = 1253 and 1000 - 200 = 800. A frame larger than the screen
  // keeps its size, and only its top-left is set, to the screen's left and the title bar's bottom.
  for (const auto& c : cases) EXPECT_EQ(KeepClear(c.frame, kOpenbox), c.expected) << c.name;
}

// A modal window is placed inside the screen however large it is, and one
// that may be resized is made to fit.
TEST(Floating, AModalWindowIsKeptInsideTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (bool resizable : {false, true}) {
    QWidget window(nullptr, Qt::Dialog);
    window.setWindowModality(Qt::ApplicationModal);
    // The window is 300 by 200 pixels larger than the available screen and is moved 150 by 100
    // past its top-left, so its position must be corrected, and its size too when it is resizable.
    const QSize big = screen.size() + QSize(300, 200);
    if (resizable)
      window.resize(big);
    else
      window.setFixedSize(big);
    window.move(screen.topLeft() - QPoint(150, 100));
    window.show();
    // Handling the Show event is what corrects the window; its frame is then expected at the
    // screen's top-left.
    WatchModalWindow(&window, QEvent::Show);
    EXPECT_EQ(window.frameGeometry().topLeft(), screen.topLeft()) << resizable;
    if (resizable)
      EXPECT_TRUE(screen.contains(window.frameGeometry())) << "made to fit";
    else
      EXPECT_EQ(window.size(), big) << "a fixed size is kept";
    // A move of the user's afterwards is left alone.
    window.move(screen.topLeft() + QPoint(-50, 10));
    // A Move event after showing is not corrected, so the frame stays 50 pixels left of the
    // screen.
    WatchModalWindow(&window, QEvent::Move);
    EXPECT_EQ(window.frameGeometry().topLeft(), screen.topLeft() + QPoint(-50, 10)) << resizable;
  }
}

class FloatingWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    display.Load();
    display.SetText("HELLO\r\n");
    display.ShowOnTop();
    // 6000 twips is 400 pixels. The dialog starts at 6500 twips, 433 pixels, and is 347 wide, so
    // it overlaps the display.
    display.move(TwipsToPixels(6000), 0);
    dialog.setWindowFlags(Qt::Tool);
    state.nDialogLeft = 6500;
    state.nDialogTop = 300;
    // Positions the dialog from the shared state's twip values and sizes its frame to 5200 by 3000
    // twips, using the dialog's own frame margins.
    LayoutPropertyForm(&dialog, state, FrameMargins(&dialog));
  }
  SharedState state;
  frmTerminalDisplay display{state};
  QWidget dialog;
};

TEST_F(FloatingWindows, LayoutGivesSharedPositionAndFixedSize) {
  QWidget* panel = new QWidget(&dialog);
  panel->setObjectName("pnlProperty");
  // The layout runs again once the panel named pnlProperty exists, so the panel is sized to fill
  // the dialog's client area.
  LayoutPropertyForm(&dialog, state, FrameMargins(&dialog));
  EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(TwipsToPixels(6500), TwipsToPixels(300)));
  EXPECT_EQ(dialog.frameGeometry().size(), TwipsSize(5200, 3000));
  EXPECT_EQ(panel->geometry(), dialog.rect());
}

TEST_F(FloatingWindows, DialogMovesOffTheDisplayAndDisplayStays) {
  dialog.show();
  const QPoint displayAt = display.frameGeometry().topLeft();
  // The dialog moves left so that its right edge meets the display's left, and its top is kept.
  ShowToolWindow(&dialog, &display);
  const QRect d = dialog.frameGeometry();
  EXPECT_EQ(d.x() + d.width(), display.frameGeometry().x()) << "just left of the display";
  EXPECT_EQ(d.y(), TwipsToPixels(300)) << "top unchanged";
  EXPECT_FALSE(WindowsOverlap(d, display.frameGeometry()));
  // Passing the display as its own reference must leave it where it was.
  ShowToolWindow(&display, &display);
  EXPECT_EQ(display.frameGeometry().topLeft(), displayAt);
}

TEST_F(FloatingWindows, HiddenDialogIsLeftAlone) {
  const QPoint before = dialog.frameGeometry().topLeft();
  // The dialog was never shown in this test, so it stays hidden and in place.
  ShowToolWindow(&dialog, &display);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.frameGeometry().topLeft(), before);
}

TEST_F(FloatingWindows, HiddenDisplayMovesNothing) {
  dialog.show();
  // With the display hidden there is nothing to move off, so the dialog keeps its place.
  display.Hide();
  const QPoint before = dialog.frameGeometry().topLeft();
  ShowToolWindow(&dialog, &display);
  EXPECT_EQ(dialog.frameGeometry().topLeft(), before);
}

}  // namespace
}  // namespace kelvrin::ui
