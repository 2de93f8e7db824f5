// Where the boxes open on real windows under openbox: a transfer's box,
// raised while its progress window is up or just after it closed, opens
// centred over the main window every time; a window larger than the screen
// keeps its title bar on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <optional>

#include "link/qt/link_windows.h"
#include "model/platform.h"
#include "qt/box_routines.h"
#include "qt/qt_ui.h"
#include "ui/main/qt/frm_main.h"
#include "ui/qt/app_environment.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "support/window_manager.h"

namespace kelvrin::testing {
namespace {

// Answers the next modal window once the window manager shows it, noting
// where its client area lies then (the toolkit's own idea of the frame
// around a dialog lags behind now and then, its client area does not) and
// whether anything but the toolkit's own placing as it showed moved it. A
// window never shown is closed after a minute, and noted as never shown.
ScriptedUser::Answer NoteWhereItOpened(std::optional<QRect>& client, bool& moved) {
  auto cap = std::make_shared<std::optional<QDeadlineTimer>>();
  return [&client, &moved, cap](QWidget& modal) {
    if (!*cap) *cap = QDeadlineTimer(60000);
    if (!OnScreen(&modal) && !(*cap)->hasExpired()) return false;
    if (OnScreen(&modal)) client = modal.geometry();
    moved = modal.testAttribute(Qt::WA_Moved);
    static_cast<QDialog&>(modal).reject();
    return true;
  };
}

TEST(Boxes, ATransfersBoxOpensCentredOverTheMainWindowEveryTime) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(app.Start());
  // This test answers the boxes itself.
  app.watcher.stop();
  ui::frmMain& main = *app.main;
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(&main); }));
  ui::QtUi& ui = *main.Environment().ui;

  // A box opened over a window that closes a moment before was put in the
  // screen's top-left corner now and then: many times each way.
  for (bool progressUp : {true, false}) {
    for (int round = 0; round < 40; ++round) {
      SCOPED_TRACE(::testing::Message() << (progressUp ? "over the progress window" : "after it closed")
                                        << ", box " << round + 1);
      link::ProgressWindow progress(&main);
      progress.SetTitle("Sending the program");
      progress.setParProgress("File:\r\nstocktake.app", 10, 1, false);
      progress.ActivateProgress();
      for (int i = 0; i < 10; ++i) progress.StepIt();
      if (!progressUp) progress.DeactivateProgress();
      std::optional<QRect> box;
      bool moved = false;
      ScriptedUser user({NoteWhereItOpened(box, moved)});
      ui.MessageBox("The program was not sent to the terminal.", MsgIcon::Critical);
      ASSERT_TRUE(box.has_value()) << "the box never showed";
      EXPECT_FALSE(moved) << "the box was moved from where it opened";
      // Over the main window's middle as the toolkit centres a dialog: moved
      // up and left by the frame it expects, at most 10 pixels to the side
      // and a 40-pixel title bar up when it knows none yet.
      const QPoint off = main.geometry().center() - box->center();
      EXPECT_TRUE(off.x() >= -1 && off.x() <= 10 && off.y() >= 0 && off.y() <= 40)
          << "box at " << box->x() << "," << box->y() << ", its middle " << off.x() << " left and "
          << off.y() << " above the main window's";
      if (HasFailure()) return;
    }
  }
}

// A window the program centres on the screen but larger than it: its frame
// starts inside the screen, the title bar on it.
TEST(Boxes, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(app.Start());
  app.watcher.stop();
  ui::frmMain& main = *app.main;
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(&main); }));
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  QDialog big(&main);
  big.setFixedSize(available.size() + QSize(200, 100));
  ui::CenterForm(&big);
  std::optional<QRect> client;
  std::optional<QMargins> frame;
  bool moved = false;
  const ScriptedUser::Answer note = NoteWhereItOpened(client, moved);
  const QDeadlineTimer cap(60000);
  // Once the window manager has framed it and says with what frame.
  ScriptedUser user({[&](QWidget& modal) {
    if (OnScreen(&modal) && !frame) frame = FrameExtents(modal);
    if (!frame && !cap.hasExpired()) return false;
    return note(modal);
  }});
  big.exec();
  ASSERT_TRUE(client.has_value() && frame.has_value()) << "the window never showed";
  EXPECT_GE(client->top() - frame->top(), available.top()) << "its title bar is off the screen";
  EXPECT_GE(client->left() - frame->left(), available.left());
}

}  // namespace
}  // namespace kelvrin::testing
