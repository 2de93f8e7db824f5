// The link's windows while it waits for a terminal: the application's clock
// lets them paint, the animation window shows its labels while a silent
// terminal is awaited, and no message box of a transfer is covered by the
// progress window.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "link/qt/link_fixture.h"
#include "link/qt/link_windows.h"
#include "link/qt/qt_link_clock.h"
#include "model/texts.h"
#include "support/artefacts.h"

namespace kelvrin::testing {
namespace {

using link::LinkOutcome;

// A line with nothing to read, or with what a test put there.
class QuietLine : public link::SerialLine {
 public:
  bool Open(const std::string&, const link::LineSettings&, std::string&) override { return true; }
  bool IsOpen() const override { return true; }
  void Close() override {}
  bool Write(const std::string&, int) override { return true; }
  std::string Read(int) override { return std::exchange(pending, {}); }
  void DiscardInput() override { pending.clear(); }
  std::string pending;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

TEST(QtLinkClock, WindowEventsRunWhileItWaits) {
  link::QtLinkClock clock;
  QuietLine line;
  // Each wait gives a turn to what is pending when it starts.
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "waiting for a reply" : "pausing");
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    if (kind == 0)
      EXPECT_EQ(clock.ReadUntil(line, clock.NowMs() + 1), "");
    else
      clock.WaitUntil(clock.NowMs() + 1);
    EXPECT_TRUE(ran);
  }
  // What has arrived is taken at once, whatever the deadline.
  line.pending = "<ACK>";
  EXPECT_EQ(clock.ReadUntil(line, clock.NowMs() + 3'600'000), "<ACK>");
}

// The fake windows, but for the real progress or animation window.
class RealWindows : public FakeLinkWindows {
 public:
  RealWindows(link::QtLinkWindows& real, bool progress, bool animation)
      : real_(real), progress_(progress), animation_(animation) {}
  std::unique_ptr<link::ProgressView> NewProgress() override {
    return progress_ ? real_.NewProgress() : FakeLinkWindows::NewProgress();
  }
  std::unique_ptr<link::AnimationView> NewAnimation() override {
    return animation_ ? real_.NewAnimation() : FakeLinkWindows::NewAnimation();
  }

 private:
  link::QtLinkWindows& real_;
  bool progress_, animation_;
};

class WaitingTest : public LinkTest {
 protected:
  // The real windows of the link on top of nothing.
  link::QtLinkWindows real{state, nullptr};
};

// The animation window shows its labels and paints while a silent terminal
// is waited for: the waits give the windows their turn, as the application's
// clock does.
TEST_F(WaitingTest, AnimationWindowPaintsWhileASilentTerminalIsAwaited) {
  Respond([](int, const std::string&) { return Answer::Silent(); });
  std::string file = config.Path() + "/term.hex";
  WriteFile(file, HexRecord(0, 0, "ABCD") + "\r\n" + HexRecord(0, 1, "") + "\r\n");

  struct Seen {
    bool shown = false;
    QString message, someMinute;
    int paints = 0;
  } seen;
  std::unique_ptr<PaintCounter> messagePaints;
  bool shot = false;
  terminal.whileWaiting = [&] {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* w = qobject_cast<link::AnimationWindow*>(top);
      if (!w || !w->isVisible()) continue;
      if (!messagePaints) messagePaints = std::make_unique<PaintCounter>(w->lblMessage);
      seen.shown = true;
      seen.message = w->lblMessage->text();
      seen.someMinute = w->someMinuteLabel->text();
      seen.paints = messagePaints->paints;
      if (!shot && terminal.Now() > 0) {
        shot = w->grab().save(QString::fromStdString(ArtefactPath("link_initialising_silent.png")));
      }
    }
  };
  // The real animation window, the port dialog answered at once.
  RealWindows w(real, false, true);
  w.file = file;
  Context c{window, ui, state, nullptr};
  link::TerminalLink tl{*control, w, settings};
  EXPECT_EQ(link::InitialiseTerminal(c, tl), LinkOutcome::Failed);
  EXPECT_EQ(terminal.Received().size(), 11u);  // the first record, every send unanswered
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.message, ui::UiText(Text::InitialisingTerminal));
  EXPECT_EQ(seen.someMinute, ui::UiText(Text::MayTakeMinutes));
  EXPECT_GT(seen.paints, 0);
  EXPECT_TRUE(shot);
  // Gone before the failure is reported.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<link::AnimationWindow*>(top)) {
      EXPECT_FALSE(top->isVisible());
    }
  }
}

// Every box of a failed transfer shows with the progress window out of the
// way.
TEST_F(WaitingTest, NoBoxOfATransferIsCoveredByTheProgressWindow) {
  class WatchingUi : public FakeUi {
   public:
    MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                         const std::string& title, std::optional<MsgResult> defaultButton) override {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<link::ProgressWindow*>(top) && top->isVisible()) ++covered;
      return FakeUi::MessageBox(text, icon, buttons, title, defaultButton);
    }
    int covered = 0;
  };
  // Frames that fail while being built, after the first went out.
  class Breaking : public link::CommandSource {
   public:
    bool Prepare(int32_t& frames) override {
      frames = 3;
      return true;
    }
    bool Frames(const std::function<bool(std::string_view)>& send) override {
      if (!send(Cmd("S5121111"))) return false;
      throw std::runtime_error("the data file changed");
    }
  };
  struct Case {
    const char* name;
    SimulatedTerminal::Script script;
    size_t boxes;
  };
  const std::vector<Case> cases = {
      {"refused", [](int, const std::string&) { return Answer::Reply("<NAK>"); }, 2},
      {"silent", [](int, const std::string&) { return Answer::Silent(); }, 1},
      {"broken", nullptr, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Respond(k.script);
    WatchingUi u;
    RealWindows w(real, true, false);
    Context c{window, u, state, nullptr};
    link::TerminalLink tl{*control, w, settings};
    Breaking breaking;
    link::TextCommands text(Cmd("S5121111") + Cmd("I    Orvalinte   "));
    link::CommandSource& commands =
        std::string(k.name) == "broken" ? static_cast<link::CommandSource&>(breaking) : text;
    EXPECT_EQ(link::SendCompiledProgram(c, tl, caption, commands), LinkOutcome::Failed);
    EXPECT_EQ(u.messages.size(), k.boxes);
    EXPECT_EQ(u.covered, 0);
    EXPECT_EQ(u.messages.back().text.rfind(LoadStringResource(Text::ProgramNotSent), 0), 0u);
  }
}

// A terminal silent to its first sends, then answering each message after
// 150 ms: after the last frame the line is listened out for twice that.
// Meanwhile the progress window stays up, its bar full, and says what the
// status bar says: that the program waits for the terminal's last answers,
// in a line wide enough to read whole.
TEST_F(WaitingTest, ProgressWindowSaysThatTheLastAnswersAreAwaited) {
  auto silences = std::make_shared<int>(0);
  Respond([silences](int, const std::string&) {
    return (*silences)++ < 3 ? Answer::Silent() : Answer::Late(150);
  });
  struct Seen {
    int waits = 0;
    bool shown = false;
    QString said;
    bool whole = false;
    int value = -1, maximum = -2;
  } seen;
  terminal.whileWaiting = [&] {
    QApplication::processEvents();
    if (ui.status.empty() || ui.status.back() != LoadStringResource(Text::AwaitingLastAnswers))
      return;
    ++seen.waits;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* p = qobject_cast<link::ProgressWindow*>(top);
      if (!p || !p->isVisible()) continue;
      seen.shown = true;
      seen.said = p->performedLabel->text();
      seen.whole = p->performedLabel->width() >= p->performedLabel->sizeHint().width() &&
                   p->performedLabel->geometry().right() < p->width();
      seen.value = p->ProgressBar->value();
      seen.maximum = p->ProgressBar->maximum();
      p->grab().save(QString::fromStdString(ArtefactPath("link_awaiting_last_answers.png")));
    }
  };
  RealWindows w(real, true, false);
  Context c{window, ui, state, nullptr};
  link::TerminalLink tl{*control, w, settings};
  link::TextCommands text(Cmd("S5121111") + Cmd("I    Orvalinte   ") + Cmd("2C|"));
  EXPECT_EQ(link::SendCompiledProgram(c, tl, caption, text), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received().back(), link::kClosingCommand);
  EXPECT_GT(seen.waits, 0);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.value, 3);
  EXPECT_EQ(seen.maximum, 3);
  EXPECT_EQ(seen.said, ui::UiText(Text::AwaitingLastAnswers));
  EXPECT_TRUE(seen.whole);
  // The end steps empty the status bar, the progress window gone.
  EXPECT_EQ(ui.status.back(), "");
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<link::ProgressWindow*>(top)) {
      EXPECT_FALSE(top->isVisible());
    }
  }
}

// The application's own clock on a real pseudo-terminal: a whole transfer.
// The terminal answers at once; the time-out is a second and a late answer
// is still taken within two, so only a machine stalled that long could tell.
TEST(QtLinkClock, CarriesATransferOnARealLine) {
  SimulatedTerminal terminal;
  terminal.Start(nullptr);
  link::Quadrel control(std::make_unique<link::QtSerialLine>(),
                        [&](int16_t) { return terminal.Device(); }, [] { return 0; }, {},
                        std::make_unique<link::QtLinkClock>());
  control.ReplyTimeoutMs = 1000;
  FakeUi ui;
  FakeWindow window;
  SharedState state;
  Settings settings;
  FakeLinkWindows windows;
  Context c{window, ui, state, nullptr};
  link::TerminalLink tl{control, windows, settings};
  const std::string text = Cmd("S5121111") + Cmd("I    Orvalinte   ") + Cmd("2C|");
  EXPECT_EQ(link::SendCompiledProgram(c, tl, "x.app", [&] { return text; }), LinkOutcome::Done);
  EXPECT_TRUE(terminal.WaitFor(5, 60000));
  terminal.Stop();
  EXPECT_EQ(terminal.Received().size(), 5u);
  EXPECT_EQ(terminal.Received().back(), link::kClosingCommand);
}

}  // namespace
}  // namespace kelvrin::testing
