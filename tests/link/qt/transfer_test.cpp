// Program transfer against a terminal simulated on a pseudo-terminal.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "compiler/compiler.h"
#include "link/link_settings.h"
#include "link/qt/link_fixture.h"
#include "model/ansi.h"
#include "model/texts.h"

namespace kelvrin::testing {
namespace {

using link::LinkOutcome;

// A small compiled text: serial set-up, start-up message, a table, a header
// and two micro-instructions.
const std::vector<std::string> kFrames = {
    Cmd("S5121111"),        Cmd("I    Orvalinte   "), Cmd("R3ARTICLES  0010"),
    Cmd("F1CODE      013"), Cmd("R5000002"),          Cmd("20\"HELLO\"|"),
    Cmd("2J000000000001|"),
};

std::string Join(const std::vector<std::string>& frames) {
  std::string text;
  for (auto& f : frames) text += f;
  return text;
}

// What the terminal must receive when it takes everything: the clock, every
// frame, the closing command.
std::vector<std::string> Everything(const std::string& clock) {
  std::vector<std::string> all{clock};
  all.insert(all.end(), kFrames.begin(), kFrames.end());
  all.push_back(link::kClosingCommand);
  return all;
}

// Leaves the first `times` sends of `frame` unanswered, acknowledges the rest.
SimulatedTerminal::Script SilentFirst(const std::string& frame, int times) {
  auto silences = std::make_shared<int>(0);
  return [=](int, const std::string& m) {
    if (m == frame && (*silences)++ < times) return Answer::Silent();
    return Answer::Ack();
  };
}

std::vector<std::string> Repeat(const std::string& s, int n) {
  return std::vector<std::string>(static_cast<size_t>(n), s);
}

TEST_F(LinkTest, AllAcknowledgedSendsClockEveryFrameAndClosing) {
  Respond();
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received(), Everything(Clock()));
  EXPECT_EQ(Clock(), Cmd("Z261214090507"));
  EXPECT_TRUE(ui.messages.empty());
  // Progress: the file title, one step per frame, closed at the end.
  EXPECT_EQ(windows.progress.title, LoadStringResource(Text::SendingProgram));
  EXPECT_EQ(windows.progress.message, "File:\r\nstock.app");
  EXPECT_EQ(windows.progress.maxCount, 7);
  EXPECT_EQ(windows.progress.step, 1);
  EXPECT_FALSE(windows.progress.enableCancel);
  EXPECT_EQ(windows.progress.steps, 7);
  EXPECT_TRUE(windows.progress.deactivated);
  // Status bar: the wait for the terminal's first answer, the transfer text,
  // emptied at the end; the port is released.
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(Text::AwaitingTerminal),
                                                 LoadStringResource(Text::SendingProgram), ""}));
  EXPECT_FALSE(ui.hourglass);
  EXPECT_FALSE(state.bTransferRunning);
  // The first transfer set up the channel.
  EXPECT_EQ(control->ChannelCount(), 1);
  EXPECT_EQ(control->LinkSetting1, 6);
  EXPECT_EQ(control->LinkSetting2, 1);
  EXPECT_EQ(control->LinkSetting3, 3);
  EXPECT_EQ(control->Setup, -1);

  // A second transfer reuses the channel and its set-up.
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_EQ(control->ChannelCount(), 1);
  EXPECT_EQ(control->Setup, -1);
  EXPECT_EQ(terminal.Received().size(), 2 * Everything(Clock()).size());
}

TEST_F(LinkTest, CharactersBehindTheLastEscGoOneByOne) {
  Respond();
  EXPECT_EQ(Send(kFrames[0] + "ab"), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received(),
            (std::vector<std::string>{Clock(), kFrames[0], "a", "b", link::kClosingCommand}));
  EXPECT_EQ(windows.progress.maxCount, 3);
}

TEST_F(LinkTest, SilentFrameIsResentUntilAcknowledged) {
  // Frame 3 (message 3, after the clock) gets no answer three times.
  Respond(SilentFirst(kFrames[2], 3));
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  std::vector<std::string> expected = Everything(Clock());
  expected.insert(expected.begin() + 3, 3, kFrames[2]);
  EXPECT_EQ(terminal.Received(), expected);
  EXPECT_EQ(ui.status, (std::vector<std::string>{
                           LoadStringResource(Text::AwaitingTerminal),
                           LoadStringResource(Text::SendingProgram), "*** ERROR TIMEOUT *** -> 0",
                           "*** ERROR TIMEOUT *** -> 1", "*** ERROR TIMEOUT *** -> 2", ""}));
  // Each time-out is followed by as long again in which a late answer would
  // be taken before the frame goes again. The outage ended: the frames after
  // it were answered at once, so the line is listened out only for the
  // least time before the closing command, too short a wait to be told of.
  EXPECT_EQ(Times(), (std::vector<int64_t>{0, 0, 0, 0, 2 * T, 4 * T, 6 * T, 6 * T, 6 * T, 6 * T,
                                           6 * T, 6 * T + link::Quadrel::kLeastLastListenMs}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LinkTest, TenTimeOutsThenAcknowledgedStillGoesOn) {
  Respond(SilentFirst(kFrames[0], 10));
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_EQ(ui.status[ui.status.size() - 2], "*** ERROR TIMEOUT *** -> 9");
  EXPECT_EQ(terminal.Received().back(), link::kClosingCommand);
}

// The messages of a transfer that failed on the terminal's answers.
std::string TooLateText(int timeoutMs, const std::string& settingsFile) {
  return LoadStringResource(Text::AnswersCameLate) + std::to_string(timeoutMs) + "\n" +
         LoadStringResource(Text::SettingsFileIs) + settingsFile;
}

// A text of `n` frames.
std::vector<std::string> Lines(int n) {
  std::vector<std::string> frames;
  for (int i = 0; i < n; ++i) frames.push_back(Cmd("20\"LINE " + std::to_string(100 + i) + "\"|"));
  return frames;
}

// After the last frame the line is listened out for twice the terminal's
// pace, at least the least listen and at most the time-out, and any answer
// then fails the transfer: an answer too many, wherever it came (taken for
// the next frame's, it leaves every later answer one frame early and the last
// frame's own still to come, a refusal among them), or a refusal or an error
// behind the last acknowledgement. The closing command goes only after a
// quiet listen, and the transfer is done only once it went: a refusal that
// lands as the listen ends, heard before the closing command goes, fails the
// transfer too. The closing command's answer is not examined, but a refusal
// or an error in its place was perhaps a frame's: its own answer is then
// listened for as long as any command is granted its answer (the reply
// time-out and as long again for a late one), and when it comes, fails the
// transfer. A healthy terminal costs the listen and nothing else, and the
// window says that the program waits only when the listen is longer than the
// least.
TEST_F(LinkTest, LastAnswersAtTheTerminalsPaceShowEveryRefusalSurplusOrError) {
  const std::vector<std::string> frames = Lines(24);
  const std::string& last = frames.back();
  const std::string ack = "<ACK>", nak = "<NAK>", err = "<ERR>";
  const int64_t least = link::Quadrel::kLeastLastListenMs;
  struct Case {
    const char* name;
    int pace = 0;  // every message is answered this long after the one before it
    int twice = 0;  // the frame (1 the first) answered twice, 10 ms apart
    int late = 0;   // the frame answered T + 500 after it went
    std::string lastAnswer = "<ACK>";
    int lastPace = -1;  // the last frame answered this long after the answer before it
    int afterGap = 0;  // a further answer this long after the last frame's
    std::string after = "";
    std::string closingAnswer = "<ACK>";
    int closingPace = -1;  // the closing command answered this long after the answer before it
    int work = 0;          // the control's own work before each wait, in ms
    LinkOutcome outcome = LinkOutcome::Failed;
    int64_t listen = 0;  // done: from the last frame's answer to the closing command
    size_t went = 24;    // failed: the frames that went
    bool closed = false;  // failed: whether the closing command went
    std::string surplus = "<ACK>";  // failed: the answer no command was waiting for
  };
  const std::vector<Case> cases = {
      {.name = "healthy, at once", .outcome = LinkOutcome::Done, .listen = least},
      {.name = "healthy, 50 ms", .pace = 50, .outcome = LinkOutcome::Done, .listen = least},
      {.name = "healthy, 150 ms", .pace = 150, .outcome = LinkOutcome::Done, .listen = 300},
      {.name = "healthy, slower than half the time-out",
       .pace = 1500, .outcome = LinkOutcome::Done, .listen = T},
      // Its own answer for all the program can tell: nothing else comes in
      // the time any command is given to answer.
      {.name = "the closing command refused",
       .pace = 50, .closingAnswer = nak, .outcome = LinkOutcome::Done, .listen = least},
      // An acknowledgement after the listen is the closing command's or
      // stands for it: nothing was refused.
      {.name = "the last frame acknowledged twice, 300 ms apart",
       .afterGap = 300, .after = ack, .outcome = LinkOutcome::Done, .listen = least},
      // Heard at once behind the answer it follows.
      {.name = "a surplus at once", .twice = 5, .went = 6},
      {.name = "a surplus early", .pace = 50, .twice = 2},
      {.name = "a surplus mid-way", .pace = 50, .twice = 12},
      {.name = "a surplus just before the end", .pace = 50, .twice = 23},
      {.name = "a surplus, the last frame refused",
       .pace = 50, .twice = 5, .lastAnswer = nak, .surplus = nak},
      {.name = "a late answer, the last frame answered twice",
       .late = 20, .afterGap = 300, .after = ack},
      {.name = "a refusal 50 ms after the last", .pace = 50, .afterGap = 50, .after = nak,
       .surplus = nak},
      {.name = "an error 100 ms after the last", .pace = 50, .afterGap = 100, .after = err,
       .surplus = err},
      {.name = "a refusal 300 ms after the last", .pace = 150, .afterGap = 300, .after = nak,
       .surplus = nak},
      {.name = "an error 300 ms after the last", .pace = 150, .afterGap = 300, .after = err,
       .surplus = err},
      // Later than the listen: the closing command takes it, its own answer
      // following.
      {.name = "a refusal after the listen", .pace = 150, .afterGap = 400, .after = nak,
       .closed = true, .surplus = nak},
      // Answers 200 ms apart, one behind after a surplus, the last frame's
      // refusal 700 ms late, taken for the closing command's answer, and
      // that command's own answer 1.4 s later still.
      {.name = "a slow terminal after a surplus", .pace = 200, .twice = 5, .lastAnswer = nak,
       .lastPace = 700, .closingPace = 1400, .closed = true, .surplus = nak},
      // A terminal that answers at once refuses the last frame after the
      // listen; the closing command takes the refusal, and its own answer
      // comes later than its time-out but within its late time, as any
      // other command's may: up to the very end of that time, not a moment
      // longer.
      {.name = "a refusal after the listen, the closing command answered after its time-out",
       .afterGap = 150, .after = nak, .closingPace = static_cast<int>(T) + 100, .closed = true,
       .surplus = nak},
      {.name = "a refusal after the listen, the closing command answered at the end of its late time",
       .afterGap = 150, .after = nak, .closingPace = static_cast<int>(2 * T), .closed = true,
       .surplus = nak},
      {.name = "a refusal after the listen, the closing command answered later than any command",
       .afterGap = 150, .after = nak, .closingPace = static_cast<int>(2 * T) + 1,
       .outcome = LinkOutcome::Done, .listen = least},
      // A refusal of a terminal that answers at once, the control taking a
      // millisecond before each wait: heard in the listen's last moment,
      // after the listen but before the closing command goes, and as the
      // closing command's answer.
      {.name = "a refusal as the listen ends", .afterGap = 101, .after = nak, .work = 1,
       .surplus = nak},
      {.name = "a refusal between the listen and the closing command", .afterGap = 102,
       .after = nak, .work = 1, .surplus = nak},
      {.name = "a refusal as the closing command goes", .afterGap = 103, .after = nak,
       .work = 1, .closed = true, .surplus = nak},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    // A lambda takes the terminal by its own name: clang 14 cannot capture a
    // structured binding.
    if (c.work > 0) term.whileWaiting = [&terminal = term, &c] { terminal.Elapse(c.work); };
    term.Respond([&](int index, const std::string& m) {
      int pace = c.pace;
      if (c.late > 0 && index == c.late)
        pace = static_cast<int>(T + 500);
      else if (m == last && c.lastPace >= 0)
        pace = c.lastPace;
      else if (m == link::kClosingCommand && c.closingPace >= 0)
        pace = c.closingPace;
      Answer a = Answer::Late(pace, m == last                    ? c.lastAnswer
                                    : m == link::kClosingCommand ? c.closingAnswer
                                                                 : ack);
      if (c.twice > 0 && index == c.twice) a.writes.push_back({10, ack});
      if (m == last && c.afterGap > 0) a.writes.push_back({c.afterGap, c.after});
      return a;
    });
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [&] { return Join(frames); }), c.outcome);
    std::vector<std::string> expected{ClockNow(u)};
    expected.insert(expected.end(), frames.begin(),
                    frames.begin() + static_cast<long>(c.outcome == LinkOutcome::Done ? 24 : c.went));
    if (c.outcome == LinkOutcome::Done || c.closed) expected.push_back(link::kClosingCommand);
    EXPECT_EQ(term.Received(), expected);
    if (c.outcome == LinkOutcome::Done) {
      // Each message went the moment the one before it was answered, the
      // closing command once the listen was over.
      const std::vector<int64_t> times = term.Times();
      for (size_t i = 1; i + 1 < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], c.pace);
      EXPECT_EQ(times.back() - times[times.size() - 2] - c.pace, c.listen);
      // The transfer ends with the closing command's answer; a refusal is
      // given the time-out and the late time for another answer to show it
      // a frame's.
      if (c.after.empty()) {
        EXPECT_EQ(term.Now() - times.back(), c.pace + (c.closingAnswer == ack ? 0 : 2 * T));
      }
      EXPECT_TRUE(u.messages.empty());
      std::vector<std::string> status{LoadStringResource(Text::AwaitingTerminal),
                                      LoadStringResource(Text::SendingProgram), ""};
      // What the closing command took for its answer: a further answer later
      // than the listen, or its own.
      const std::string closingTook =
          !c.after.empty() && c.afterGap > c.listen ? c.after : c.closingAnswer;
      if (closingTook != ack)
        status.insert(status.end() - 1, LoadStringResource(Text::AwaitingLastAnswers));
      if (c.listen > least)
        status.insert(status.begin() + 2, LoadStringResource(Text::AwaitingLastAnswers));
      EXPECT_EQ(u.status, status);
      // The progress window said so too, once every frame was through.
      EXPECT_EQ(w.progress.waiting,
                c.listen > least ? LoadStringResource(Text::AwaitingLastAnswers) : "");
      EXPECT_EQ(w.progress.stepsBeforeWaiting, c.listen > least ? 24 : -1);
      continue;
    }
    EXPECT_EQ(u.status[u.status.size() - 2], "*** ERROR DirectIO *** -> 23");
    EXPECT_EQ(TextsOf(u), std::vector<std::string>{
                              LoadStringResource(Text::ProgramNotSent) + "\n\n" +
                              LoadStringResource(Text::SurplusAnswerFromTerminal) + "\n" +
                              LoadStringResource(Text::SurplusAnswerWas) + c.surplus +
                              (c.late ? "\n" + TooLateText(static_cast<int>(T), "") : "")});
    EXPECT_TRUE(w.progress.deactivated);
  }
}

// After a terminal slow enough, an answer late or a command sent again, the
// line is listened out longer than the least before the closing command, the
// status bar saying that the program waits for the terminal's last answers.
// The wait is twice the terminal's recent pace between its answers, measured
// from the first send after an answer: a silence before the first answer
// does not count, nor does an outage after which the terminal kept its pace
// again, nor a late answer long before the end; an outage at the last frame,
// which nothing shows to have ended, counts, up to as long as one command is
// waited for in all.
TEST_F(LinkTest, LateOrResentTransferListensAtTheTerminalsRecentPace) {
  constexpr int kPace = 300;  // the terminal answers each message after this
  const std::vector<std::string> frames = Lines(24);
  // The messages silent to the first `silent` sends of frame `frame` (1 the
  // first; of every message for 0); frame `late`, when given, answered
  // after T + 500 instead.
  struct Case {
    const char* name;
    size_t frame;
    int silent;
    size_t late;
    int64_t listen;
  };
  const size_t recent = link::Quadrel::kRecentAnswers;
  const std::vector<Case> cases = {
      {"silent to its first 3 sends", 0, 3, 0, 2 * kPace},
      {"silent to its first 10 sends", 0, 10, 0, 2 * kPace},
      {"an outage, then its pace again", 3, 3, 0, 2 * kPace},
      {"one answer late among the last", 0, 0, 24 - recent + 1, 2 * (T + 500)},
      {"one answer late before the last", 0, 0, 24 - recent, 2 * kPace},
      // Two sends given up, each after twice the time-out.
      {"an outage at the last frame", 24, 2, 0, 2 * (4 * T + kPace)},
      {"an outage at the last frame of ten sends", 24, 10, 0, 11 * 2 * T},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    auto silences = std::make_shared<int>(0);
    term.Respond([&, silences](int, const std::string& m) {
      if ((c.frame == 0 || m == frames[c.frame - 1]) && (*silences)++ < c.silent)
        return Answer::Silent();
      return Answer::Late(static_cast<int>(c.late > 0 && m == frames[c.late - 1] ? T + 500 : kPace));
    });
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [&] { return Join(frames); }),
              LinkOutcome::Done);
    const std::vector<std::string> received = term.Received();
    ASSERT_EQ(received.back(), link::kClosingCommand);
    ASSERT_EQ(received[received.size() - 2], frames.back());
    // The last frame's answer came kPace after it went.
    const std::vector<int64_t> times = term.Times();
    EXPECT_EQ(times.back() - (times[times.size() - 2] + kPace), c.listen);
    EXPECT_EQ(u.status[u.status.size() - 2], LoadStringResource(Text::AwaitingLastAnswers));
    EXPECT_TRUE(u.messages.empty());
  }
}

TEST_F(LinkTest, AlwaysSilentFrameIsSentElevenTimesThenNothingMore) {
  Respond([](int, const std::string& m) {
    return m == kFrames[1] ? Answer::Silent() : Answer::Ack();
  });
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Failed);
  std::vector<std::string> expected{Clock(), kFrames[0]};
  for (auto& s : Repeat(kFrames[1], 11)) expected.push_back(s);
  EXPECT_EQ(terminal.Received(), expected);
  std::vector<std::string> status{LoadStringResource(Text::AwaitingTerminal),
                                  LoadStringResource(Text::SendingProgram)};
  for (int t = 0; t <= 10; ++t) status.push_back("*** ERROR TIMEOUT *** -> " + std::to_string(t));
  status.push_back("");
  EXPECT_EQ(ui.status, status);
  EXPECT_EQ(Texts(), std::vector<std::string>{LoadStringResource(Text::ProgramNotSent)});
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(windows.progress.deactivated);
  EXPECT_EQ(windows.progress.steps, 1);
}

TEST_F(LinkTest, WrongReplyIsRefusedAndNothingMoreIsSent) {
  struct Case {
    std::string reply, shown;
  };
  const std::vector<Case> cases = {
      {"<NAK>", "<NAK>"},
      {"<ack>", "<ack>"},
      {"<ACK>x", "<ACK>x"},
      {"<ACK>\r\n", "<ACK><0D><0A>"},
      {"ERR\x01", "ERR<01>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Settings settings;
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    term.Respond([&](int, const std::string& m) {
      return m == kFrames[1] ? Answer::Reply(c.reply) : Answer::Ack();
    });
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }),
              LinkOutcome::Failed);
    EXPECT_EQ(term.Received(), (std::vector<std::string>{ClockNow(u), kFrames[0], kFrames[1]}));
    ASSERT_EQ(u.messages.size(), 2u);
    EXPECT_EQ(u.messages[0].text, LoadStringResource(Text::TerminalRefusedCommand) + "\r\n" + LoadStringResource(Text::CheckTerminalReady) +
                                      "\r\n" + LoadStringResource(Text::CheckCable) + "\r\n" +
                                      LoadStringResource(Text::CheckPortSettings));
    EXPECT_EQ(u.messages[1].text, LoadStringResource(Text::ProgramNotSent));
    EXPECT_EQ(u.status[u.status.size() - 2], "*** ERROR DirectIOText *** -> " + c.shown);
  }
}

TEST_F(LinkTest, MissingDeviceShowsThePortMessageAndSendsNothing) {
  Respond();
  windows.port = 1;
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::PortUnavailable);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind(LoadStringResource(Text::SerialPortNotOpened), 0), 0u);
  EXPECT_NE(ui.messages[0].text.find("no-such-tty"), std::string::npos);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(terminal.Received().empty());
  EXPECT_FALSE(windows.progress.activated);
  EXPECT_EQ(ui.status, std::vector<std::string>{""});
  // A port with no device at all: the same message.
  windows.port = 5;
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::PortUnavailable);
  EXPECT_TRUE(terminal.Received().empty());
}

// The terminal answers a send after its time-out, but before the command
// would go again. That answer is the command's own, whatever it says: a
// refusal is not hidden behind a resend's acknowledgement, and an
// acknowledgement needs no second send (which the terminal would take twice).
// Nothing else goes out before it came or its late time ran out.
TEST_F(LinkTest, AnswerLaterThanTheTimeOutIsItsOwnCommands) {
  struct Case {
    const char* name;
    std::string late;        // the message whose first send is answered late
    std::string lateAnswer;  // what comes then, T + 500 after it was sent
    LinkOutcome outcome;
    std::vector<std::string> received;  // after the clock
    std::vector<int64_t> times;         // of every message, the clock's first
  };
  const std::string clock = ClockNow(ui);
  std::vector<std::string> all(kFrames.begin(), kFrames.end());
  all.push_back(link::kClosingCommand);
  const int64_t L = T + 500;
  const std::vector<Case> cases = {
      // The clock command's answer is never examined; the serial set-up goes
      // once it is in. The terminal answered nothing before it, so its
      // lateness is no pace: the line is listened out for the least time.
      {"clock", clock, "<NAK>", LinkOutcome::Done, all,
       {0, L, L, L, L, L, L, L, L + link::Quadrel::kLeastLastListenMs}},
      // A late refusal of the serial set-up refuses it.
      {"set-up", kFrames[0], "<NAK>", LinkOutcome::Failed, {kFrames[0]}, {0, 0}},
      // A late acknowledgement of the start-up message lets the next frame
      // go; the line is listened out twice as long as it took.
      {"start-up", kFrames[1], "<ACK>", LinkOutcome::Done, all,
       {0, 0, 0, L, L, L, L, L, L + 2 * L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    term.Respond([&](int, const std::string& m) {
      return m == c.late ? Answer::Late(static_cast<int>(L), c.lateAnswer) : Answer::Ack();
    });
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }), c.outcome);
    std::vector<std::string> expected{clock};
    expected.insert(expected.end(), c.received.begin(), c.received.end());
    EXPECT_EQ(term.Received(), expected);
    EXPECT_EQ(term.Times(), c.times);
    if (c.outcome == LinkOutcome::Failed) {
      EXPECT_EQ(u.status[u.status.size() - 2], "*** ERROR DirectIOText *** -> <NAK>");
      ASSERT_EQ(u.messages.size(), 2u);
      // Its own, but late: the message tells of the time-out too.
      EXPECT_EQ(u.messages[1].text, LoadStringResource(Text::ProgramNotSent) + "\n\n" +
                                        TooLateText(static_cast<int>(T), settings.FilePath));
    }
  }
}

// A terminal later than the time-out every time, but within twice it: every
// command is answered in its late time, goes once, and the transfer is done.
TEST_F(LinkTest, TerminalWithinTwiceTheTimeOutIsServedWithoutResends) {
  Respond([](int, const std::string&) { return Answer::Late(static_cast<int>(T + 500)); });
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received(), Everything(Clock()));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.status[1], "*** ERROR TIMEOUT *** -> 0");
}

// Answers later than twice the time-out can no longer be told from the
// answers to the commands sent after them. They are counted: the terminal
// gives one answer more than the commands that went (each went twice, and
// it answered both), and that answer, heard before the closing command,
// fails the transfer. Whatever the terminal said to the last frame, no
// transfer passes; the message names the setting that would let the program
// wait long enough.
TEST_F(LinkTest, AnswersLaterThanTwiceTheTimeOutNeverPassForASuccess) {
  const std::string last = kFrames.back();
  for (const int64_t L : {2 * T + 100, 2 * T + 800, 3 * T, 7 * T / 2, 5 * T}) {
    for (const bool refuseLast : {true, false}) {
      SCOPED_TRACE("late " + std::to_string(L) + (refuseLast ? ", last refused" : ""));
      Settings settings;
      settings.FilePath = config.Path() + "/KELVRIN.INI";
      CaseLink k(window, settings);
      auto& [term, u, w, st, q, ctx, tl] = k;
      term.Respond([&](int, const std::string& m) {
        return Answer::Late(static_cast<int>(L), refuseLast && m == last ? "<NAK>" : "<ACK>");
      });
      EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }),
                LinkOutcome::Failed);
      EXPECT_NE(term.Received().back(), link::kClosingCommand);
      ASSERT_FALSE(u.messages.empty());
      const std::string& text = u.messages.back().text;
      EXPECT_EQ(text.rfind(LoadStringResource(Text::ProgramNotSent), 0), 0u);
      EXPECT_NE(text.find(TooLateText(static_cast<int>(T), settings.FilePath)), std::string::npos);
    }
  }

  // In full, 2.4 times the time-out, the last frame refused: the clock
  // command's answer, given up after twice the time-out, comes while the
  // serial set-up waits and cannot be told from its answer; from then on each
  // frame goes twice, the terminal's answers behind by one, and the one too
  // many is heard after the last frame.
  const int64_t L = 2 * T + 800;
  Respond([&](int, const std::string& m) {
    return Answer::Late(static_cast<int>(L), m == last ? "<NAK>" : "<ACK>");
  });
  settings.FilePath = config.Path() + "/KELVRIN.INI";
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Failed);
  std::vector<std::string> expected{Clock(), kFrames[0]};
  for (size_t i = 1; i < kFrames.size(); ++i) expected.insert(expected.end(), 2, kFrames[i]);
  EXPECT_EQ(terminal.Received(), expected);
  EXPECT_EQ(ui.status[ui.status.size() - 2], "*** ERROR DirectIO *** -> 23");
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         LoadStringResource(Text::ProgramNotSent) + "\n\n" +
                         LoadStringResource(Text::SurplusAnswerFromTerminal) + "\n" +
                         LoadStringResource(Text::SurplusAnswerWas) + "<ACK>\n" +
                         TooLateText(static_cast<int>(T), settings.FilePath)});
}

// The reply time-out is the settings file's, read each time a port is
// chosen: a terminal answering 2 to 4.5 seconds late, too late for the
// time-out of 2000, is told to raise it; raised to 5000 in the file, the same
// control serves it, every frame going once.
TEST_F(LinkTest, SlowTerminalIsServedWithTheReplyTimeOutRaisedInTheSettingsFile) {
  auto writeSettings = [&](const std::string& timeout) {
    WriteFile(settings.FilePath, "[Ports]\nPort1=" + terminal.Device() + "\nReplyTimeout=" +
                                     timeout + "\n");
  };
  writeSettings("2000");
  control = link::QuadrelFromSettings(settings.FilePath,
                                      terminal.Line(std::make_unique<link::QtSerialLine>()),
                                      terminal.Clock());
  // From 2 to 4.5 seconds, never the same twice running.
  Respond([](int i, const std::string&) { return Answer::Late(2000 + (i * 700) % 2600); });
  windows.port = 0;
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Failed);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_NE(ui.messages.back().text.find(TooLateText(2000, settings.FilePath)), std::string::npos);

  writeSettings("5000");
  // The terminal works off the answers it still owed the failed transfer.
  control->Pause(600000);
  const size_t before = terminal.Received().size();
  ui.messages.clear();
  ui.status.clear();
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_EQ(control->ReplyTimeoutMs, 5000);
  const std::vector<std::string> received = terminal.Received();
  EXPECT_EQ(std::vector<std::string>(received.begin() + static_cast<long>(before), received.end()),
            Everything(Clock()));
  EXPECT_TRUE(ui.messages.empty());
  // Its answers take up to 4.5 seconds: the line is listened out as long as
  // the time-out.
  EXPECT_EQ(ui.status,
            (std::vector<std::string>{LoadStringResource(Text::AwaitingTerminal),
                                      LoadStringResource(Text::SendingProgram),
                                      LoadStringResource(Text::AwaitingLastAnswers), ""}));
}

// A text that comes out longer or shorter than it was counted is not the
// one prepared: nothing goes beyond the count, the bar never passes it, and
// either is a failure, never a success.
TEST_F(LinkTest, FramesBeyondOrShortOfTheCountFailTheTransfer) {
  class Miscounted : public link::CommandSource {
   public:
    Miscounted(int32_t counted, size_t given) : counted_(counted), given_(given) {}
    bool Prepare(int32_t& frames) override {
      frames = counted_;
      return true;
    }
    bool Frames(const std::function<bool(std::string_view)>& send) override {
      for (size_t i = 0; i < given_; ++i)
        if (!send(kFrames[i])) return false;
      return true;
    }

   private:
    int32_t counted_;
    size_t given_;
  };
  struct Case {
    const char* name;
    size_t given;
    size_t sent;
  };
  for (const Case& c : {Case{"longer", 5, 3}, Case{"shorter", 2, 2}}) {
    SCOPED_TRACE(c.name);
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    Miscounted commands(3, c.given);
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, caption, commands), LinkOutcome::Failed);
    std::vector<std::string> expected{ClockNow(u)};
    expected.insert(expected.end(), kFrames.begin(), kFrames.begin() + static_cast<long>(c.sent));
    EXPECT_EQ(term.Received(), expected);
    EXPECT_EQ(w.progress.maxCount, 3);
    EXPECT_EQ(w.progress.steps, static_cast<int>(c.sent));
    EXPECT_EQ(TextsOf(u), std::vector<std::string>{LoadStringResource(Text::ProgramNotSent)});
  }
}

TEST_F(LinkTest, RefusedProgramSendsNothing) {
  Respond();
  EXPECT_EQ(Send(""), LinkOutcome::ProgramRefused);
  EXPECT_TRUE(terminal.Received().empty());
  EXPECT_FALSE(windows.progress.activated);
  // A compiler failure is reported and sends nothing either.
  Context c{window, ui, state, nullptr};
  link::TerminalLink tl{*control, windows, settings};
  EXPECT_EQ(link::SendCompiledProgram(c, tl, caption,
                                      []() -> std::string { throw std::runtime_error("bad"); }),
            LinkOutcome::ProgramRefused);
  EXPECT_EQ(Texts(), std::vector<std::string>{LoadStringResource(Text::ProgramNotSent) + "\n\nbad"});
  EXPECT_TRUE(terminal.Received().empty());
  EXPECT_FALSE(state.bTransferRunning);
}

TEST_F(LinkTest, CancelledPortDialogOrRunningTransferDoNothing) {
  Respond();
  windows.cancel = true;
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Cancelled);
  EXPECT_TRUE(ui.status.empty());
  windows.cancel = false;
  state.bTransferRunning = true;
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Busy);
  EXPECT_EQ(Initialise(), LinkOutcome::Busy);
  EXPECT_EQ(windows.portDialogs, 1);
  EXPECT_TRUE(terminal.Received().empty());
}

// For the transfer's length, however it ends, the flag is set and the
// program window disabled (as a run disables it), so that nothing changes
// the program the text is built from; both are undone at the end.
TEST_F(LinkTest, TransferRunningFlagIsSetAndTheProgramDisabledWhileSending) {
  struct Case {
    const char* name;
    std::string text;
    Answer answer;
    LinkOutcome outcome;
  };
  const Case cases[] = {
      {"sent", Join(kFrames), Answer::Ack(), LinkOutcome::Done},
      {"refused by the terminal", Join(kFrames), Answer::Reply("<NAK>"), LinkOutcome::Failed},
      {"refused by the compiler", "", Answer::Ack(), LinkOutcome::ProgramRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool running = false, disabled = false;
    auto look = [&] {
      running = running || state.bTransferRunning;
      disabled = disabled || !window.enabled;
    };
    ui.onEvents = look;
    ui.onMessage = look;
    Respond([&](int index, const std::string&) { return index == 0 ? Answer::Ack() : c.answer; });
    EXPECT_EQ(Send(c.text), c.outcome);
    EXPECT_TRUE(running);
    EXPECT_TRUE(disabled);
    EXPECT_FALSE(state.bTransferRunning);
    EXPECT_TRUE(window.enabled);
  }
}

TEST_F(LinkTest, ControlHonoursTheReadDelay) {
  // The terminal sends a stray byte 20 ms after its acknowledgement. With
  // the read delay the control still hears it and the reply is refused;
  // without it the reply is taken as it stands, and the stray byte is
  // dropped before the next command.
  Respond([](int, const std::string&) {
    return Answer{{{0, "<ACK>"}, {20, "!"}}};
  });
  readDelay = 50;
  control->SetPort(0);
  EXPECT_EQ(control->ReadDelayMs(), 50);
  EXPECT_EQ(control->DirectIO(kFrames[0]), 0);
  EXPECT_EQ(control->DirectIOText(), "<ACK>!");
  readDelay = 0;
  control->SetPort(0);
  EXPECT_EQ(control->DirectIO(kFrames[1]), 0);
  EXPECT_EQ(control->DirectIOText(), "<ACK>");
  control->Release();
}

}  // namespace
}  // namespace kelvrin::testing

namespace kelvrin::testing {
namespace {

// A line of the clear type whose command text is fixed; a text with a
// control character inside is one the compiler refuses.
class FixedLine : public Instruction {
 public:
  explicit FixedLine(std::string text) : Instruction(kClear), text_(std::move(text)) {}
  void OnSave(SourceWriter&) const override {}
  void OnLoad(SourceReader&) override {}
  void OnPrint(Context&, int16_t&) const override {}
  std::string OnCommand(Context&, int16_t) const override { return text_; }
  void OnStep(RunContext&) override {}

 private:
  std::string text_;
};

class SendProgramTest : public LinkTest {
 protected:
  void AddLine(const std::string& label, const std::string& text) {
    window.program.AppendLine(
        std::make_unique<BaseFunction>(label, std::make_unique<FixedLine>(text)));
  }
  link::LinkOutcome SendIt() {
    Context c{window, ui, state, nullptr};
    link::TerminalLink tl{*control, windows, settings};
    return link::SendProgram(c, tl, caption);
  }
};

TEST_F(SendProgramTest, SendsWhatTheCompilerBuilds) {
  Respond();
  window.program.Tables.emplace_back();
  window.program.Tables[0].Name = "ARTICLES";
  window.program.Tables[0].MaxRecords = 10;
  AddLine("L1", Cmd("2C|"));
  AddLine("L2", Cmd("2C|") + Cmd("2C|"));
  EXPECT_EQ(SendIt(), link::LinkOutcome::Done);
  FakeUi quiet;
  Context again{window, quiet, state, nullptr};
  std::string text = OnCommand(again, window.program);
  ASSERT_FALSE(text.empty());
  std::vector<std::string> expected{Clock()};
  for (std::string_view rest = text; !rest.empty();) {
    size_t n = link::FrameLength(rest);
    expected.emplace_back(rest.substr(0, n));
    rest.remove_prefix(n);
  }
  expected.push_back(link::kClosingCommand);
  EXPECT_EQ(terminal.Received(), expected);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), Cmd("2C|")), 3);
  // The compiler's own status text comes first, then the transfer's.
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(Text::CheckingProgram),
                                                 LoadStringResource(Text::AwaitingTerminal),
                                                 LoadStringResource(Text::SendingProgram), ""}));
}

// Record i of the data file: "r0000007 v", twelve bytes with its CR LF.
std::string Record(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "r%07d v", i);
  return text;
}

// A data file that another program changes while Send reads it: cut in the
// middle of a line, grown, or replaced by a file of the same bytes, each
// while the terminal takes a record, or between the count of the frames and
// the first of them (while the clock command is on the line), or while the
// frames are counted. The transfer fails with the usual box naming the file;
// nothing goes after the frame on the line when the file changed, no piece
// of a line goes as a record, and the bar never passes its count.
TEST_F(SendProgramTest, DataFileChangedWhileSentFailsTheTransfer) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(config.Path()) / "programs";
  const fs::path file = folder / "ITEMS.dat";
  constexpr int kRecords = 20;
  // The messages: the clock, then the text's set-up, clock, start-up and
  // table, then the records.
  constexpr int kFirstRecord = 5;
  std::string original;
  for (int i = 0; i < kRecords; ++i) original += Record(i) + "\r\n";
  const auto write = [&](const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  };
  const std::function<void()> cut = [&] { fs::resize_file(file, 12 * kRecords / 2 + 5); };
  const std::function<void()> grow = [&] {
    std::ofstream(file, std::ios::binary | std::ios::app) << "added\r\n";
  };
  const std::function<void()> replace = [&] {
    write(folder / "ITEMS.new", original);
    fs::rename(folder / "ITEMS.new", file);
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    int atMessage;  // the message whose arrival changes the file; -1: while counting
    link::LinkOutcome outcome;
    int received;  // messages the terminal gets
  };
  const std::vector<Case> cases = {
      {"cut to half", cut, kFirstRecord + 6, link::LinkOutcome::Failed, kFirstRecord + 7},
      {"grown", grow, kFirstRecord + 6, link::LinkOutcome::Failed, kFirstRecord + 7},
      {"replaced", replace, kFirstRecord + 6, link::LinkOutcome::Failed, kFirstRecord + 7},
      {"cut on the last record", cut, kFirstRecord + kRecords - 1, link::LinkOutcome::Failed,
       kFirstRecord + kRecords},
      // The frames before the table's records go; its file is found replaced
      // when it is opened again.
      {"replaced after the count", replace, 0, link::LinkOutcome::Failed, kFirstRecord},
      {"cut while counted", cut, -1, link::LinkOutcome::ProgramRefused, 0},
      {"grown while counted", grow, -1, link::LinkOutcome::ProgramRefused, 0},
  };
  window.program.MyPath = folder.string();
  window.program.Tables.emplace_back();
  window.program.Tables[0].Name = "ITEMS";
  window.program.Tables[0].MaxRecords = kRecords;
  AddLine("L1", Cmd("2C|"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    write(file, original);
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    term.Respond([&](int index, const std::string&) {
      if (index == c.atMessage) c.change();
      return Answer::Ack();
    });
    // The count shows how far it read once it has the first record.
    const std::string counting = LoadStringResource(Text::ReadingTableData) + "ITEMS: ";
    u.onStatus = [&, done = false](const std::string& text) mutable {
      if (c.atMessage < 0 && text.rfind(counting, 0) == 0 && !std::exchange(done, true)) c.change();
    };
    EXPECT_EQ(link::SendProgram(ctx, tl, caption), c.outcome);
    EXPECT_EQ(TextsOf(u), std::vector<std::string>{LoadStringResource(Text::ProgramNotSent) + "\n\n" +
                                                 SystemTextToMessage(file.string()) +
                                                 LoadStringResource(Text::DataFileChangedWhileSent)});

    const std::vector<std::string> received = term.Received();
    EXPECT_EQ(received.size(), static_cast<size_t>(c.received));
    // What went is the frames the count began with, each record a whole
    // line of the file as it was.
    for (size_t m = kFirstRecord; m < received.size(); ++m)
      EXPECT_EQ(received[m], Cmd(std::string("2").append(Record(static_cast<int>(m) - kFirstRecord))))
          << m;
    if (c.atMessage >= 0) {
      // Set-up, clock, start-up, table, records, header, field, the line.
      EXPECT_EQ(w.progress.maxCount, 4 + kRecords + 3);
      EXPECT_EQ(w.progress.steps, static_cast<int>(received.size()) - 1);
      EXPECT_TRUE(w.progress.deactivated);
    } else {
      EXPECT_FALSE(w.progress.activated);
    }
    EXPECT_FALSE(st.bTransferRunning);
  }
}

// A terminal silent to its first sends, after a data file was read: until
// it first answers, the status bar says that the program waits for it (not
// how far the data file was read), or which send went unanswered; its first
// answer brings back the transfer's own text.
TEST_F(SendProgramTest, StatusBarSaysThatTheTerminalIsAwaitedUntilItFirstAnswers) {
  window.program.MyPath = config.Path();
  window.program.Tables.emplace_back();
  window.program.Tables[0].Name = "ITEMS";
  window.program.Tables[0].MaxRecords = 20;
  std::string records;
  for (int i = 0; i < 20; ++i) records += Record(i) + "\r\n";
  WriteFile(config.Path() + "/ITEMS.dat", records);
  AddLine("L1", Cmd("2C|"));
  // What the status bar read as each message reached the terminal.
  std::vector<std::string> read;
  Respond([&](int index, const std::string&) {
    read.push_back(ui.status.empty() ? "" : ui.status.back());
    return index < 3 ? Answer::Silent() : Answer::Ack();
  });
  EXPECT_EQ(SendIt(), link::LinkOutcome::Done);
  const std::string awaiting = LoadStringResource(Text::AwaitingTerminal);
  // The clock command, then the first frame once the clock command's answer
  // had its time-out and its late time, then that frame twice again.
  ASSERT_GE(read.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + 4),
            (std::vector<std::string>{awaiting, awaiting, "*** ERROR TIMEOUT *** -> 0",
                                      "*** ERROR TIMEOUT *** -> 1"}));
  EXPECT_EQ(Times()[1], 2 * T);
  const auto from = std::find(ui.status.begin(), ui.status.end(), awaiting);
  ASSERT_NE(from, ui.status.end());
  EXPECT_EQ(std::prev(from)->rfind(LoadStringResource(Text::ReadingTableData) + "ITEMS: ", 0), 0u);
  EXPECT_EQ(std::vector<std::string>(from, ui.status.end()),
            (std::vector<std::string>{awaiting, "*** ERROR TIMEOUT *** -> 0",
                                      "*** ERROR TIMEOUT *** -> 1",
                                      LoadStringResource(Text::SendingProgram), ""}));
}

TEST_F(SendProgramTest, RefusedProgramLeavesTheTerminalUntouched) {
  Respond();
  AddLine("L1", Cmd("2C|"));
  AddLine("BAD", Cmd("2C\x01|"));
  EXPECT_EQ(SendIt(), link::LinkOutcome::ProgramRefused);
  EXPECT_FALSE(ui.messages.empty());  // the compiler's own message
  EXPECT_TRUE(terminal.Received().empty());
  EXPECT_FALSE(windows.progress.activated);
}

}  // namespace
}  // namespace kelvrin::testing
