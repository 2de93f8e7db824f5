// A box and a minimise of the main window in the same moment, on real
// windows under openbox: whichever the window manager takes first, the box
// and the main window end in one state, both shown, or both minimised and
// brought back together by the next activation; never the box alone over a
// minimised main window, which the window manager would then not restore
// until the box is answered.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/application.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "support/stocktake_windows.h"
#include "support/window_manager.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// What opens the box.
enum class Opens { Signal, Compile, About };
// When the minimise is sent: just before or just after the box is asked for
// (the program has not run its events in between), or as the box shows,
// once the program has looked at the main window and before the box is on
// the screen.
enum class When { Before, After, AsTheBoxShows };

struct Case {
  const char* name;
  Opens opens;
  When when;
  // The box opened and the minimise sent this many times over, on one
  // program: the order in which the two are taken differs from time to time.
  int rounds = 1;
};

const Case kCases[] = {
    {"SignalThenMinimise", Opens::Signal, When::After, 8},
    {"MinimiseThenSignal", Opens::Signal, When::Before, 8},
    {"SignalAsTheBoxShows", Opens::Signal, When::AsTheBoxShows},
    {"CompileThenMinimise", Opens::Compile, When::After},
    {"CompileAsTheBoxShows", Opens::Compile, When::AsTheBoxShows},
    {"AboutThenMinimise", Opens::About, When::After},
    {"MinimiseThenAbout", Opens::About, When::Before},
};

// Sends the minimise as the first modal window shows: its Show event, after
// the main window's own look at it (this filter is installed before the
// main window's, so it is asked after it), before the window is mapped.
class MinimiseAsABoxShows : public QObject {
 public:
  MinimiseAsABoxShows() { qApp->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (main && !sent && event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow() && w->isModal()) {
        sent = true;
        x11::MinimiseNow(*main);
      }
    }
    return false;
  }
  const QWidget* main = nullptr;
  bool sent = false;
};

// The name of the current line's property dialog on the screen.
QByteArray ShownLineDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName().startsWith(QLatin1String("frmFunction")) && OnScreen(w)) return w->objectName().toLatin1();
  return {};
}

// One box and one minimise at once, ended as the person would: the box and
// the main window in one state, brought back by an activation when both
// went, the box answered (a question by Cancel). `restored` says whether an
// activation was needed.
void OneRound(const Case& c, ui::frmMain& main, Ticks& ticks, MinimiseAsABoxShows& asItShows,
              bool& restored) {
  asItShows.sent = false;
  // What shows with the program: its line's dialog, and the display unless
  // the line has no preview (a beep).
  ASSERT_TRUE(EventsUntil([&] { return !ShownLineDialog().isEmpty(); }))
      << "saw:" << x11::WindowsSeen();
  const QByteArray dialog = ShownLineDialog();
  ASSERT_FALSE(dialog.isEmpty());
  const bool display = OnScreen(Shown(kDisplay));

  // The box, once up: looked at once the window manager has done all that
  // was sent before; the box and the main window then come to one state,
  // stay in it, and a minimised pair comes back whole by an activation.
  enum Phase { Sent, Settling, Staying, Restoring, Answered } phase = Sent;
  int stayUntil = 0;
  int mainState = 0, boxState = 0;
  restored = false;
  QString asked;
  // The box's own loop runs the test from here on: a minute is a cap far
  // beyond what a loaded machine needs, after which the box is answered so
  // that the test ends, failed.
  const QDeadlineTimer cap(60000);
  ScriptedUser user({[&](QWidget& box) {
    if (cap.hasExpired()) {
      ADD_FAILURE() << "the box and the main window did not end the same: phase " << phase << ", main "
                    << mainState << ", box " << boxState << " (1 shown, 3 minimised); on the screen: main "
                    << OnScreen(&main) << ", box " << OnScreen(&box) << ", display " << OnScreen(Shown(kDisplay))
                    << " (was " << display << "), " << dialog.constData() << " "
                    << OnScreen(Shown(dialog.constData()));
      static_cast<QDialog&>(box).reject();
      return true;
    }
    const auto together = [&] {
      mainState = x11::WmState(main);
      boxState = x11::WmState(box);
      return (mainState == x11::kIconic && boxState == x11::kIconic) ||
             (mainState == x11::kNormal && boxState == x11::kNormal && OnScreen(&main) &&
              OnScreen(&box));
    };
    switch (phase) {
      case Sent:
        EXPECT_TRUE(x11::ThroughWindowManager());
        phase = Settling;
        return false;
      case Settling:
        if (!together()) return false;
        stayUntil = ticks.count + 2;
        phase = Staying;
        return false;
      case Staying:
        if (ticks.count < stayUntil) return false;
        // Looked at once the window manager has done what the ticks asked
        // of it and the program has taken its word.
        EXPECT_TRUE(x11::Settle());
        EXPECT_TRUE(together()) << "main " << mainState << ", box " << boxState;
        if (mainState == x11::kIconic) {
          restored = true;
          x11::Activate(main);
        }
        phase = Restoring;
        return false;
      case Restoring: {
        if (!OnScreen(&main) || !OnScreen(&box) || OnScreen(Shown(kDisplay)) != display ||
            !OnScreen(Shown(dialog.constData())))
          return false;
        EXPECT_EQ(QApplication::activeModalWidget(), &box) << "the box is no longer modal";
        const std::vector<xcb_window_t> order = x11::Stacking();
        EXPECT_GT(x11::Height(order, &box), x11::Height(order, Shown(dialog.constData())))
            << "the line's dialog covers the box";
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
          asked = message->text();
          QAbstractButton* b = message->button(QMessageBox::Cancel);
          (b ? b : message->button(QMessageBox::Ok))->click();
        } else if (auto* d = qobject_cast<QDialog*>(&box)) {
          d->reject();
        }
        phase = Answered;
        return true;
      }
      case Answered: break;
    }
    return true;
  }});

  if (c.when == When::AsTheBoxShows) asItShows.main = &main;
  if (c.when == When::Before) x11::MinimiseNow(main);
  switch (c.opens) {
    case Opens::Signal: ASSERT_EQ(::raise(SIGTERM), 0); break;
    case Opens::Compile:
      QMetaObject::invokeMethod(main.Item(QStringLiteral("IDM_COMPILE")), &QAction::trigger, Qt::QueuedConnection);
      break;
    case Opens::About:
      QMetaObject::invokeMethod(main.Item(QStringLiteral("IDM_HELP_ABOUT")), &QAction::trigger,
                                Qt::QueuedConnection);
      break;
  }
  if (c.when == When::After) x11::MinimiseNow(main);

  ASSERT_TRUE(EventsUntil([&] { return user.Done() == 1; }))
      << "the box and the main window did not end the same: phase " << phase << ", main "
      << mainState << ", box " << boxState << " (1 shown, 3 minimised)"
      << "; saw:" << x11::WindowsSeen();
  if (c.when == When::AsTheBoxShows) {
    EXPECT_TRUE(asItShows.sent);
  }
  // Answered, the program goes on with its window up.
  ASSERT_TRUE(EventsUntil([&] { return !QApplication::activeModalWidget() && OnScreen(&main); }))
      << "saw:" << x11::WindowsSeen();
  EXPECT_TRUE(main.isVisible());
  if (c.opens == Opens::Signal) {
    EXPECT_TRUE(asked.startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked);
  }
}

class BoxAndMinimise : public ::testing::TestWithParam<Case> {};

TEST_P(BoxAndMinimise, EndTheSame) {
  const Case& c = GetParam();
  MinimiseAsABoxShows asItShows;
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  app.watcher.stop();
  ui::frmMain& main = *app.main;
  Ticks ticks(main);
  std::unique_ptr<app::CloseOnSignals> onSignals;
  if (c.opens == Opens::Signal) {
    // A change, so that the signal's close asks whether to save it.
    main.Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
    ASSERT_TRUE(EventsUntil([&] { return OnScreen(Shown("frmFunctionBeep")); }))
        << "saw:" << x11::WindowsSeen();
    onSignals = app::CloseMainWindowOnSignals(main);
  }
  int restored = 0;
  for (int round = 1; round <= c.rounds && !HasFailure(); ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    bool activated = false;
    OneRound(c, main, ticks, asItShows, activated);
    restored += activated;
  }
  if (onSignals) main.ActiveProgram()->Window().xProgram().bModified = false;
  RecordProperty("restored by activation", restored);
}

INSTANTIATE_TEST_SUITE_P(AtOnce, BoxAndMinimise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
