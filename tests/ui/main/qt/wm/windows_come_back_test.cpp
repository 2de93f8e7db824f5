// What comes back with the main window, on real windows under openbox: a box
// that opens while the main window is minimised brings it back; a restore by
// the window manager while a box is up brings back the line's dialog and the
// display beneath the box; the program window left active when another
// closes shows its line's dialog; and no floating window lies over a
// maximised program window's buttons in the menu bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <vector>

#include "support/real_main_window.h"
#include "support/stocktake_windows.h"
#include "support/window_manager.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The main window's workspace and its active program window.
void ActiveProgramWindow(ui::frmMain& main, QMdiArea*& area, QMdiSubWindow*& active) {
  area = main.findChild<QMdiArea*>(QStringLiteral("mdiArea"));
  ASSERT_NE(area, nullptr);
  active = area->activeSubWindow();
  ASSERT_NE(active, nullptr);
}

// A box of the application's own, modal over the main window, as every
// question and message is; it stays up until the test closes it.
struct Box {
  explicit Box(QWidget& main) : dialog(&main) {
    dialog.setObjectName(QStringLiteral("box"));
    dialog.setModal(true);
    dialog.resize(240, 120);
  }
  QDialog dialog;
};

// The box is on the screen, modal, and above the line's dialog.
void ExpectUpAboveTheDialog(const Box& box) {
  EXPECT_TRUE(OnScreen(&box.dialog));
  EXPECT_EQ(QApplication::activeModalWidget(), &box.dialog) << "the box is no longer modal";
  const std::vector<xcb_window_t> order = x11::Stacking();
  EXPECT_GT(x11::Height(order, &box.dialog), x11::Height(order, Shown(kRemark))) << "the dialog covers the box";
}

TEST(WindowsComeBack, ABoxOpenedWhileMinimisedBringsTheMainWindowBack) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  Ticks ticks(main);
  ASSERT_TRUE(Minimise(main));
  ASSERT_TRUE(EventsUntil([&] { return main.isMinimized() && !OnScreen(Shown(kDisplay)); }))
      << "saw:" << x11::WindowsSeen();

  Box box(main);
  box.dialog.show();
  ASSERT_TRUE(EventsUntil([&] {
    return OnScreen(&box.dialog) && OnScreen(&main) && OnScreen(Shown(kDisplay)) && OnScreen(Shown(kRemark));
  })) << "the main window stayed minimised behind the box: box "
      << OnScreen(&box.dialog) << ", main " << OnScreen(&main) << " (minimised "
      << main.isMinimized() << "), display " << OnScreen(Shown(kDisplay)) << ", dialog "
      << OnScreen(Shown(kRemark)) << "; saw:" << x11::WindowsSeen();
  // And so it stays while the box is up.
  ASSERT_TRUE(ticks.Wait(2));
  EXPECT_FALSE(main.isMinimized());
  EXPECT_TRUE(OnScreen(&main));
  ExpectUpAboveTheDialog(box);
  box.dialog.hide();
}

TEST(WindowsComeBack, ARestoreWhileABoxIsUpBringsBackTheLinesDialogBeneathIt) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  Ticks ticks(main);
  Box box(main);
  box.dialog.show();
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(&box.dialog); })) << "saw:" << x11::WindowsSeen();

  const struct {
    const char* way;
    bool (*restore)(const QWidget&);
  } ways[] = {{"activated", RestoreByActivation}, {"mapped", RestoreByMap}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    ASSERT_TRUE(Minimise(main));
    ASSERT_TRUE(EventsUntil([&] { return main.isMinimized() && !OnScreen(Shown(kRemark)); }))
        << "saw:" << x11::WindowsSeen();
    ASSERT_TRUE(way.restore(main));
    ASSERT_TRUE(EventsUntil([&] {
      return OnScreen(&main) && OnScreen(Shown(kDisplay)) && OnScreen(Shown(kRemark));
    })) << "the line's dialog did not come back while the box is up"
        << "; saw:" << x11::WindowsSeen();
    ASSERT_TRUE(ticks.Wait(2));
    EXPECT_TRUE(OnScreen(&main));
    EXPECT_TRUE(OnScreen(Shown(kRemark)));
    ExpectUpAboveTheDialog(box);
    if (HasFailure()) break;
  }
  box.dialog.hide();
}

TEST(WindowsComeBack, TheWindowLeftActiveWhenAnotherClosesShowsItsLinesDialog) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  Ticks ticks(main);
  QMdiArea* area = nullptr;
  QMdiSubWindow* stocktake = nullptr;
  ASSERT_NO_FATAL_FAILURE(ActiveProgramWindow(main, area, stocktake));

  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    main.Item(QStringLiteral("IDM_FILE_NEW"))->trigger();
    ASSERT_TRUE(EventsUntil([&] {
      return area->subWindowList().size() == 2 && area->activeSubWindow() != stocktake;
    })) << "saw:"
        << x11::WindowsSeen();
    QMdiSubWindow* added = area->activeSubWindow();
    if (maximised) {
      added->showMaximized();
      ASSERT_TRUE(EventsUntil([&] { return added->isMaximized(); }))
          << "saw:" << x11::WindowsSeen();
    }
    // Its close box (the menu bar's when maximised).
    added->close();
    ASSERT_TRUE(EventsUntil([&] { return area->subWindowList().size() == 1; }))
        << "saw:" << x11::WindowsSeen();
    ASSERT_TRUE(EventsUntil([&] { return OnScreen(Shown(kRemark)); }))
        << "no dialog for the line"
        << "; saw:" << x11::WindowsSeen();
    ASSERT_TRUE(ticks.Wait(2));
    EXPECT_EQ(area->activeSubWindow(), stocktake);
    EXPECT_TRUE(OnScreen(Shown(kRemark))) << "the dialog went again";
    if (HasFailure()) return;
    if (stocktake->isMaximized()) stocktake->showNormal();
  }
}

TEST(WindowsComeBack, NoFloatingWindowCoversAMaximisedProgramWindowsButtons) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  Ticks ticks(main);
  QMdiArea* area = nullptr;
  QMdiSubWindow* sub = nullptr;
  ASSERT_NO_FATAL_FAILURE(ActiveProgramWindow(main, area, sub));
  sub->showMaximized();
  QMenuBar* bar = main.menuBar();
  QWidget* buttons = nullptr;
  ASSERT_TRUE(EventsUntil([&] {
    buttons = bar->cornerWidget(Qt::TopRightCorner);
    return sub->isMaximized() && buttons && buttons->isVisible();
  })) << "the maximised window's buttons are not in the menu bar"
      << "; saw:" << x11::WindowsSeen();
  const QRect strip(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  auto clear = [&] {
    for (const char* name : {kDisplay, kRemark})
      if (!Shown(name) || Shown(name)->frameGeometry().intersects(strip)) return false;
    return true;
  };
  ASSERT_TRUE(EventsUntil(clear)) << "a floating window lies over the menu bar: display "
                                  << (Shown(kDisplay) ? Shown(kDisplay)->frameGeometry().y() : -1)
                                  << ", menu bar's foot " << strip.bottom()
                                  << "; saw:" << x11::WindowsSeen();
  ASSERT_TRUE(ticks.Wait(2));
  EXPECT_TRUE(clear());
  EXPECT_TRUE(OnScreen(Shown(kDisplay)));
}

}  // namespace
}  // namespace kelvrin::testing
