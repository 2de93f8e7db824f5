#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "model/shared_state.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/terminal_display.h"
#include "support/fakes.h"
#include "qt/floating.h"
#include "qt/fonts.h"
#include "qt/qt_text.h"
#include "qt/twips.h"
#include "support/artefacts.h"

namespace kelvrin::ui {
namespace {

// A cleared screen of the model in the screen layout, with one text written.
std::string Screen(int rows, int columns, int row = 0, const std::string& text = "") {
  std::string out;
  for (int r = 1; r <= rows; ++r) {
    std::string line(columns + 1, ' ');
    if (r == row) line.replace(2, text.size(), text);
    out += line + "\r\n";
  }
  return out;
}

TEST(TerminalDisplay, ShowsTheDisplayTextAsTheModelWritesIt) {
  testing::Harness h;
  frmTerminalDisplay window(h.state);
  h.ctx.display = &window;
  SetDisplayText(h.ctx, Screen(4, 16, 2, "PRICE \xC4"));
  ShowDisplay(h.ctx);

  EXPECT_TRUE(window.IsLoaded());
  EXPECT_TRUE(h.state.bTerminalDisplayOpen);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), UiText(Text::TerminalDisplayTitle));
  // The text comes back exactly, line ends and the Windows-1252 byte included.
  const std::string text = window.Text();
  ASSERT_EQ(text.size(), 76u);
  EXPECT_EQ(text.substr(19, 19), std::string("  PRICE \xC4        \r\n"));
  const QStringList lines = window.txtTerminal()->Lines();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QString(17, ' '));
  EXPECT_EQ(lines[1], QString("  PRICE Ä        "));
}

TEST(TerminalDisplay, RefusesToCloseUntilUnloaded) {
  SharedState state;
  frmTerminalDisplay window(state);
  window.SetText("A\r\n");
  window.ShowOnTop();
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.IsLoaded());

  window.Unload();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_FALSE(state.bTerminalDisplayOpen);
  EXPECT_EQ(window.Text(), "");
}

TEST(TerminalDisplay, ToolWindowWithoutCloseButtonShownWithoutFocus) {
  SharedState state;
  QMainWindow main;
  main.setGeometry(60, 60, 700, 500);
  main.show();
  main.activateWindow();
  QApplication::processEvents();
  frmTerminalDisplay window(state, &main);
  window.ShowOnTop();
  QApplication::processEvents();

  EXPECT_TRUE(window.windowFlags() & Qt::Tool);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
  // The offscreen platform activates every window it shows; the attribute
  // is what keeps the focus on a real desktop.
  EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
  // Placed beside the main window: right edges aligned, 400 twips below its top.
  const QRect m = main.frameGeometry(), d = window.frameGeometry();
  EXPECT_EQ(d.x() + d.width(), m.x() + m.width());
  EXPECT_EQ(d.y(), m.y() + TwipsToPixels(400));
  EXPECT_GE(d.width(), TwipsToPixels(3600));
  EXPECT_GE(d.height(), TwipsToPixels(1875));
}

TEST(TerminalDisplay, BoldFixedPitchFont) {
  SharedState state;
  frmTerminalDisplay window(state);
  const QFontInfo info(window.txtTerminal()->font());
  EXPECT_TRUE(IsFixedPitch(window.txtTerminal()->font()));
  EXPECT_TRUE(info.bold());
  EXPECT_EQ(info.pointSize(), 14);
}

TEST(TerminalDisplay, GrowsForALargerModelKeepingItsRightEdge) {
  testing::Harness h;
  h.window.chosen = 2;  // 16 rows of 20 columns
  frmTerminalDisplay window(h.state);
  h.ctx.display = &window;
  window.Load();
  const int right = window.frameGeometry().x() + window.frameGeometry().width();
  SetDisplayText(h.ctx, Screen(16, 20));
  const QSize need = window.txtTerminal()->TextSize();
  EXPECT_GE(window.txtTerminal()->width(), need.width());
  EXPECT_GE(window.txtTerminal()->height(), need.height());
  EXPECT_EQ(window.frameGeometry().x() + window.frameGeometry().width(), right);
}

// Where the display's frame goes beside a main window framed by a window
// manager: right edges together, 400 twips (27 pixels) below the main
// window's top, or below its title bar when that is taller; no wider than
// half the screen, no lower than its bottom.
TEST(TerminalDisplay, FrameBelowTheTitleBarAndInsideTheScreen) {
  const QRect screen(0, 0, 1600, 1000);
  const QRect main(0, 0, 1600, 950);
  const struct {
    const char* name;
    int titleBar;
    QSize needed;
    QRect expected;
  } cases[] = {
      {"smallest model", 20, QSize(243, 148), QRect(1357, 27, 243, 148)},
      {"largest model", 20, QSize(2600, 5870), QRect(800, 27, 800, 973)},
      {"a tall title bar", 40, QSize(243, 148), QRect(1357, 40, 243, 148)},
      {"not framed yet", 0, QSize(243, 148), QRect(1357, 27, 243, 148)},
  };
  for (const auto& c : cases) {
    const FloatingArea area{screen, c.titleBar ? QRect(0, 0, 1600, c.titleBar) : QRect()};
    const QRect frame = DisplayFrame(main, area, c.needed);
    EXPECT_EQ(frame, c.expected) << c.name;
    EXPECT_TRUE(screen.contains(frame)) << c.name;
    EXPECT_FALSE(frame.intersects(area.titleBar)) << c.name;
  }
  // A main window that leaves the screen takes the display with it no
  // further than the screen's edge.
  EXPECT_EQ(DisplayFrame(QRect(300, -10, 1600, 950), {screen, {}}, QSize(243, 148)),
            QRect(1357, 17, 243, 148));
}

// The smallest and the largest display a model may have, on the real window
// beside a main window: the whole screen shows, or the window stops at the
// screen's edges and the screen text scrolls in it.
TEST(TerminalDisplay, TheLargestModelScrollsInsideTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QMainWindow main;
  main.setGeometry(screen.adjusted(20, 20, -20, -20));
  main.show();
  for (const auto& [rows, columns] : {std::pair{1, 1}, std::pair{224, 223}}) {
    SharedState state;
    frmTerminalDisplay window(state, &main);
    window.SetText(Screen(rows, columns, 1, rows > 1 ? "LARGEST" : ""));
    window.ShowOnTop();
    QApplication::processEvents();
    const QRect frame = window.frameGeometry();
    const bool large = rows > 1;
    EXPECT_TRUE(screen.contains(frame)) << rows;
    EXPECT_EQ(frame.right(), main.frameGeometry().right()) << rows;
    EXPECT_EQ(frame.top(), main.frameGeometry().top() + TwipsToPixels(400)) << rows;
    EXPECT_LE(frame.width(), std::max(screen.width() / 2, TwipsToPixels(3600))) << rows;
    // The text box keeps the room the whole screen text needs.
    EXPECT_GE(window.txtTerminal()->width(), window.txtTerminal()->TextSize().width()) << rows;
    EXPECT_GE(window.txtTerminal()->height(), window.txtTerminal()->TextSize().height()) << rows;
    EXPECT_EQ(window.View()->horizontalScrollBar()->maximum() > 0, large) << rows;
    EXPECT_EQ(window.View()->verticalScrollBar()->maximum() > 0, large) << rows;
    if (large) {
      EXPECT_EQ(frame.bottom(), screen.bottom());
      window.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("terminal_display_largest.png")));
    }
  }
}

// Placed before its first showing, when the window manager has not framed it
// yet, the display still puts its frame, not its client area, where the frame
// belongs: a client area placed there would lift the frame onto the main
// window's title bar.
TEST(TerminalDisplay, PlacedBeforeItIsFramedItsFrameGoesBelowTheMainWindowsTop) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QMainWindow main;
  main.setGeometry(screen.adjusted(20, 40, -20, -20));
  main.show();
  QApplication::processEvents();
  ASSERT_FALSE(FrameMargins(&main).isNull()) << "the platform draws no frames";
  SharedState state;
  frmTerminalDisplay window(state, &main);
  window.Load();
  ASSERT_FALSE(window.isVisible());
  // Some window managers keep a new window's client area where it was asked
  // for and draw the frame around it: the client area already lies inside
  // the frame that is to come, as wide as the main window's.
  const QMargins frame = FrameMargins(&main);
  EXPECT_EQ(window.geometry().top(), main.frameGeometry().top() + TwipsToPixels(400) + frame.top());
  EXPECT_EQ(window.geometry().right(), main.frameGeometry().right() - frame.right());
  window.ShowOnTop();
  QApplication::processEvents();
  EXPECT_EQ(window.frameGeometry().top(), main.frameGeometry().top() + TwipsToPixels(400));
  EXPECT_EQ(window.frameGeometry().right(), main.frameGeometry().right());
}

// Written in place, the window shows after the next turn of the event loop
// exactly what a window handed the same text whole shows.
TEST(TerminalDisplay, WrittenInPlaceShowsWhatTheWholeTextShows) {
  testing::Harness h;
  frmTerminalDisplay window(h.state);
  h.ctx.display = &window;
  TerminalConfiguration& t = h.window.xTerminalConfiguration();
  RPrint(h.ctx, t, 1, 1, "", true);
  QApplication::processEvents();
  // Several writes in one turn, on several rows, one of them wrapping.
  RPrint(h.ctx, t, 3, 2, "PRICE \xC4", false);
  RPrint(h.ctx, t, 14, 3, "WRAPPED", false);
  RPrint(h.ctx, t, 1, 1, "A", false);
  QApplication::processEvents();
  EXPECT_EQ(window.txtTerminal()->Lines(), DisplayLines(window.Text()));
  EXPECT_EQ(window.txtTerminal()->Lines()[1], QString("  PRICE \u00C4        "));

  frmTerminalDisplay whole(h.state);
  whole.SetText(window.Text());
  window.ShowOnTop();
  whole.ShowOnTop();
  QApplication::processEvents();
  const QImage inPlace = window.grab().toImage(), given = whole.grab().toImage();
  inPlace.save(QString::fromStdString(kelvrin::testing::ArtefactPath("terminal_display_in_place.png")));
  EXPECT_EQ(inPlace, given);

  // A frame moves the line ends: shown at once, as a new text is.
  MPrint(h.ctx, t, "one", "two", "three");
  EXPECT_EQ(window.txtTerminal()->Lines(), DisplayLines(window.Text()));
}

}  // namespace
}  // namespace kelvrin::ui
