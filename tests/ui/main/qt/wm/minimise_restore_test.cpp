// Minimising the main window by the window manager and bringing it back, on
// real windows under openbox: the main window comes back and stays, and the
// floating windows that were shown (the terminal display, a line's dialog,
// the search window) come back with it, every time and by every way back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWindowStateChangeEvent>
#include <ostream>
#include <vector>

#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"
#include "support/real_main_window.h"
#include "support/stocktake_windows.h"
#include "support/window_manager.h"

namespace kelvrin::testing {
namespace {

// Counts the times a window went into the minimised state.
class Minimisations : public QObject {
 public:
  explicit Minimisations(QWidget& window) { window.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange &&
        static_cast<QWidget*>(watched)->isMinimized() &&
        !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
      ++count;
    return false;
  }
};

struct FloatingCase {
  const char* name;
  // Lines down from the first (a remark) to the current line.
  int down;
  // The current line's dialog (null: the line has none).
  const char* dialog;
  // Whether the line shows the terminal display (a line without a preview
  // hides it).
  bool display;
  bool search;
};

void PrintTo(const FloatingCase& c, std::ostream* out) { *out << c.name; }

class MinimiseAndRestore : public ::testing::TestWithParam<FloatingCase> {};

TEST_P(MinimiseAndRestore, BringAllBackEveryTime) {
  const FloatingCase& c = GetParam();
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(app.Start({CopyStocktake(app.dir)}));
  ui::frmMain& main = *app.main;
  ASSERT_NE(main.ActiveProgram(), nullptr);
  auto* grid = main.findChild<QWidget*>(QStringLiteral("grdProgram"));
  ASSERT_NE(grid, nullptr);
  for (int i = 0; i < c.down; ++i) QTest::keyClick(grid, Qt::Key_Down);
  if (c.search) main.Item(QStringLiteral("IDM_EDIT_FIND"))->trigger();

  // What is on the screen before the minimise comes back after it.
  std::vector<const char*> floating;
  if (c.display) floating.push_back("frmTerminalDisplay");
  if (c.dialog) floating.push_back(c.dialog);
  if (c.search) floating.push_back("frmSearchInstruction");
  auto allOnScreen = [&] {
    if (!OnScreen(&main) || main.FloatingWindowsSettling()) return false;
    for (const char* name : floating)
      if (!OnScreen(Shown(name))) return false;
    return true;
  };
  auto missing = [&] {
    std::string names = OnScreen(&main) ? "" : "frmMain ";
    for (const char* name : floating)
      if (!OnScreen(Shown(name))) names += std::string(name) + (Shown(name) ? " (shown, not exposed) " : " ");
    return names;
  };
  ASSERT_TRUE(EventsUntil(allOnScreen))
      << "not on the screen at the start: " << missing() << "; saw:" << x11::WindowsSeen();

  Ticks ticks(main);
  Minimisations minimised(main);

  const struct {
    const char* way;
    bool (*restore)(const QWidget&);
    bool activates;
  } ways[] = {{"activated", RestoreByActivation, true}, {"mapped", RestoreByMap, false}};
  int minimisedByUs = 0;
  for (int round = 0; round < 2; ++round) {
    for (const auto& way : ways) {
      SCOPED_TRACE(::testing::Message() << way.way << ", round " << round + 1);
      ASSERT_TRUE(Minimise(main));
      ++minimisedByUs;
      ASSERT_TRUE(EventsUntil([&] { return main.isMinimized(); })) << "saw:" << x11::WindowsSeen();
      // Minimised, the display and the line's dialog are put away.
      ASSERT_TRUE(EventsUntil([&] {
        return !OnScreen(Shown("frmTerminalDisplay")) && !(c.dialog && OnScreen(Shown(c.dialog)));
      })) << "saw:"
          << x11::WindowsSeen();
      // A tick of the timer, and all it asked of the window manager, leave
      // it minimised.
      ASSERT_TRUE(ticks.Wait(1));
      EXPECT_TRUE(main.isMinimized()) << "the main window came back by itself";

      ASSERT_TRUE(way.restore(main));
      // Either all of it is back, or the main window minimised itself again.
      ASSERT_TRUE(EventsUntil([&] { return allOnScreen() || minimised.count > minimisedByUs; }))
          << "saw:" << x11::WindowsSeen();
      // And it stays so while the timer keeps the floating windows on top.
      ASSERT_TRUE(ticks.Wait(2));
      EXPECT_EQ(minimised.count, minimisedByUs) << "the main window minimised itself again";
      EXPECT_FALSE(main.isMinimized());
      EXPECT_TRUE(OnScreen(&main));
      for (const char* name : floating) {
        EXPECT_TRUE(OnScreen(Shown(name))) << name << " did not come back";
        EXPECT_TRUE(Shown(name) && x11::ShowsWhatItPainted(*Shown(name)))
            << name << " came back unpainted";
      }
      // The floating windows came back without taking the focus from it:
      // the window manager's activation reaches the main window (waited
      // for, as the toolkit may hear of it after the windows are back).
      if (way.activates) {
        EXPECT_TRUE(EventsUntil([&] { return QApplication::activeWindow() == &main; }))
            << "saw:" << x11::WindowsSeen();
      }
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Floating, MinimiseAndRestore,
    ::testing::Values(FloatingCase{"RemarkDialog", 0, "frmFunctionRemark", true, false},
                      FloatingCase{"GoToDialog", 7, "frmFunctionGoto", false, false},
                      FloatingCase{"SearchWindow", 2, "frmFunctionMenu", true, true}),
    [](const ::testing::TestParamInfo<FloatingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
