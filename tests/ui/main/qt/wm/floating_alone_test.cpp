// A floating window minimised by the window manager and activated straight
// after (a taskbar's click, another program's request), on real windows under
// openbox: whatever the order in which the window manager and the program
// take the two, the family ends in one state: all of it on the screen and
// painted, or all of it minimised and brought back whole by the next
// activation of the main window; never a floating window alone over the
// minimised main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "support/real_main_window.h"
#include "support/stocktake_windows.h"
#include "support/window_manager.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

enum class Floating { Display, LineDialog, Search };

struct AloneCase {
  const char* name;
  Floating window;
  // Between the minimise and the activation: none (sent together), or this
  // many milliseconds of the program's own events.
  int apartMs;
};

void PrintTo(const AloneCase& c, std::ostream* out) { *out << c.name; }

// The windows of the family other than the main window that the window
// manager shows (WM_STATE Normal), by name.
std::string ShownByWindowManager(const QWidget& main) {
  std::string names;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &main && w->internalWinId() && x11::WmState(*w) == x11::kNormal)
      names += w->objectName().toStdString() + (w->isVisible() ? " " : " (hidden by the program) ");
  return names;
}

// The main window and the floating windows up with it, in one of the two
// states the family may end in.
struct Family {
  // All of it on the screen, and what it painted on the screen.
  bool AllBack() const {
    if (!OnScreen(&main) || main.FloatingWindowsSettling()) return false;
    for (const char* name : floating)
      if (!OnScreen(Shown(name)) || !x11::ShowsWhatItPainted(*Shown(name))) return false;
    return true;
  }
  // All of it minimised: the window manager shows none of it.
  bool AllAway() const {
    return x11::WmState(main) == x11::kIconic && ShownByWindowManager(main).empty();
  }
  std::string Describe() const {
    return "shown by the window manager besides the main window: " + ShownByWindowManager(main) +
           "; saw:" + x11::WindowsSeen();
  }
  // The family comes to one state or the other and stays in it while the
  // timer ticks; put away, the next activation of the main window brings
  // it back whole. `away` says which.
  void EndsInOneState(Ticks& ticks, bool& away) const {
    ASSERT_TRUE(x11::Settle());
    ASSERT_TRUE(EventsUntil([&] { return AllBack() || AllAway(); })) << Describe();
    away = AllAway();
    ASSERT_TRUE(ticks.Wait(2));
    EXPECT_TRUE(away ? AllAway() : AllBack())
        << (away ? "put away, then " : "back, then ") << Describe();
    if (!away) return;
    ASSERT_TRUE(RestoreByActivation(main));
    ASSERT_TRUE(EventsUntil([&] { return AllBack(); })) << "not brought back: " << Describe();
    ASSERT_TRUE(ticks.Wait(2));
    EXPECT_TRUE(AllBack()) << Describe();
  }

  ui::frmMain& main;
  std::vector<const char*> floating;
};

class MinimisedAndActivated : public ::testing::TestWithParam<AloneCase> {};

TEST_P(MinimisedAndActivated, NeverShowsAlone) {
  const AloneCase& c = GetParam();
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  Ticks ticks(main);

  // What is up: the first line's dialog and the display; a beep's dialog
  // alone (a beep has no preview); or the search window besides.
  std::vector<const char*> floating{kDisplay, kRemark};
  const char* target = kDisplay;
  if (c.window == Floating::LineDialog) {
    main.Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
    floating = {"frmFunctionBeep"};
    target = "frmFunctionBeep";
  } else if (c.window == Floating::Search) {
    main.Item(QStringLiteral("IDM_EDIT_FIND"))->trigger();
    floating.push_back("frmSearchInstruction");
    target = "frmSearchInstruction";
  }
  const Family family{main, floating};
  // Several times over on one program: the order in which the window
  // manager and the program take the two differs from time to time.
  int putAway = 0;
  for (int round = 1; round <= 4 && !HasFailure(); ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ASSERT_TRUE(EventsUntil([&] { return family.AllBack(); }))
        << "not all up at the start: " << family.Describe();
    ASSERT_TRUE(x11::Settle());
    QWidget* window = Shown(target);
    ASSERT_NE(window, nullptr);

    // As a taskbar sends them: the minimise, then the activation.
    x11::MinimiseNow(*window);
    if (c.apartMs > 0) {
      const QDeadlineTimer apart(c.apartMs);
      ASSERT_TRUE(EventsUntil([&] { return apart.hasExpired(); }));
    }
    x11::Activate(*window);
    bool away = false;
    ASSERT_NO_FATAL_FAILURE(family.EndsInOneState(ticks, away));
    putAway += away;
  }
  RecordProperty("put away and restored", putAway);
}

INSTANTIATE_TEST_SUITE_P(Floating, MinimisedAndActivated,
                         ::testing::Values(AloneCase{"DisplayAtOnce", Floating::Display, 0},
                                           AloneCase{"DisplayApart", Floating::Display, 50},
                                           AloneCase{"LineDialogAtOnce", Floating::LineDialog, 0},
                                           AloneCase{"LineDialogApart", Floating::LineDialog, 50},
                                           AloneCase{"SearchWindowAtOnce", Floating::Search, 0},
                                           AloneCase{"SearchWindowApart", Floating::Search, 50}),
                         [](const ::testing::TestParamInfo<AloneCase>& info) {
                           return std::string(info.param.name);
                         });

// Sends the window manager's minimise of the main window as a window of
// that name shows, after the program's own look at it and before it is on
// the screen: the window manager minimises the family first, then takes
// the new window.
class MinimiseAsItShows : public QObject {
 public:
  MinimiseAsItShows(const QWidget& main, const char* name) : main_(main), name_(name) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!sent && event->type() == QEvent::Show && !event->spontaneous() &&
        watched->objectName() == QLatin1String(name_)) {
      sent = true;
      x11::MinimiseNow(main_);
    }
    return false;
  }
  bool sent = false;

 private:
  const QWidget& main_;
  const char* name_;
};

class ShownAsMinimised : public ::testing::TestWithParam<const char*> {};

TEST_P(ShownAsMinimised, NeverShowsAlone) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  Ticks ticks(main);
  // A beep after the first line: its dialog alone is up (a beep has no
  // preview).
  main.Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(Shown("frmFunctionBeep")) && !Shown(kDisplay); }))
      << "saw:" << x11::WindowsSeen();
  ASSERT_TRUE(ticks.Wait(1));

  // Back to the first line, the display and its dialog showing as the
  // minimise comes.
  MinimiseAsItShows minimise(main, GetParam());
  auto* grid = main.findChild<QWidget*>(QStringLiteral("grdProgram"));
  ASSERT_NE(grid, nullptr);
  QTest::keyClick(grid, Qt::Key_Up);
  ASSERT_TRUE(minimise.sent) << GetParam() << " did not show";

  const Family family{main, {kDisplay, kRemark}};
  bool away = false;
  ASSERT_NO_FATAL_FAILURE(family.EndsInOneState(ticks, away));
}

INSTANTIATE_TEST_SUITE_P(Floating, ShownAsMinimised, ::testing::Values(kDisplay, kRemark),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param == kDisplay ? "Display" : "LineDialog");
                         });

// The window manager shows a window of the family alone over the minimised
// main window (its mapping slipped in before the program's unmapping, or
// it took a map of its own for the window alone): one the program hid goes
// again, as nothing would paint it; one the program shows brings the family
// back with it.
class AloneOverTheMinimised : public ::testing::TestWithParam<bool> {};

TEST_P(AloneOverTheMinimised, GoesOrBringsTheFamilyBack) {
  const bool hiddenByTheProgram = GetParam();
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  Ticks ticks(main);
  if (!hiddenByTheProgram) main.Item(QStringLiteral("IDM_EDIT_FIND"))->trigger();
  const std::vector<const char*> floating =
      hiddenByTheProgram ? std::vector<const char*>{kDisplay, kRemark}
                         : std::vector<const char*>{kDisplay, kRemark, "frmSearchInstruction"};
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(Shown(floating.back())); }))
      << "saw:" << x11::WindowsSeen();
  // The display the program hides as the main window is minimised; the
  // search window it leaves to the window manager, which minimises it with
  // the main window.
  QWidget* window = Named(hiddenByTheProgram ? kDisplay : "frmSearchInstruction");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Minimise(main));
  ASSERT_TRUE(EventsUntil([&] {
    return main.isMinimized() && x11::WmState(main) == x11::kIconic && !Shown(kDisplay) &&
           x11::WmState(*window) != x11::kNormal;
  })) << "saw:"
      << x11::WindowsSeen();
  if (hiddenByTheProgram) {
    // Mapped as the window manager would map it.
    xcb_map_window(x11::Connection(), static_cast<xcb_window_t>(window->winId()));
    xcb_flush(x11::Connection());
  } else {
    // Shown anew by the program, as a window is while a minimise is on its
    // way to the program.
    window->hide();
    ASSERT_TRUE(EventsUntil([&] {
      return x11::WmState(*window) != x11::kIconic && !x11::Viewable(*window);
    })) << "saw:"
        << x11::WindowsSeen();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
  }
  ASSERT_TRUE(x11::Settle());
  ASSERT_EQ(x11::WmState(*window), x11::kNormal) << "the window manager did not show it";
  ASSERT_EQ(x11::WmState(main), x11::kIconic);

  // The window goes again, or brings the family back with it.
  const Family family{main, floating};
  bool away = false;
  ASSERT_NO_FATAL_FAILURE(family.EndsInOneState(ticks, away));
  EXPECT_EQ(away, hiddenByTheProgram);
}

INSTANTIATE_TEST_SUITE_P(Floating, AloneOverTheMinimised, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "HiddenByTheProgram"
                                                         : "ShownByTheProgram");
                         });

}  // namespace
}  // namespace kelvrin::testing
