// Program transfer against a terminal simulated on a pseudo-terminal.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
  // Status bar: the transfer text, emptied at the end; the port is released.
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(Text::SendingProgram), ""}));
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
                           LoadStringResource(Text::SendingProgram), "*** ERROR TIMEOUT *** -> 0",
                           "*** ERROR TIMEOUT *** -> 1", "*** ERROR TIMEOUT *** -> 2",
                           LoadStringResource(Text::AwaitingLastAnswers), ""}));
  // Each time-out is followed by as long again in which a late answer would
  // be taken before the frame goes again. The outage ended: the frames after
  // it were answered at once, so the line is listened out only for the
  // least time before the closing command.
  EXPECT_EQ(Times(), (std::vector<int64_t>{0, 0, 0, 0, 2 * T, 4 * T, 6 * T, 6 * T, 6 * T, 6 * T,
                                           6 * T, 6 * T + link::Quadrel::kLeastLastListenMs}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LinkTest, TenTimeOutsThenAcknowledgedStillGoesOn) {
  Respond(SilentFirst(kFrames[0], 10));
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_EQ(ui.status[ui.status.size() - 3], "*** ERROR TIMEOUT *** -> 9");
  EXPECT_EQ(terminal.Received().back(), link::kClosingCommand);
}

// Every answer within the reply time-out and no command sent again: with one
// send owed at a time, no answer is left to come. Whatever the terminal's
// pace, the closing command follows the last acknowledgement at once, and
// the status bar never says that the program waits.
TEST_F(LinkTest, TransferAnsweredInTimeEndsWithoutListening) {
  for (const int64_t pace : {int64_t{0}, int64_t{300}, T - 1}) {
    SCOPED_TRACE(pace);
    Settings settings;
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    term.Respond([&](int, const std::string&) { return Answer::Late(static_cast<int>(pace)); });
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }),
              LinkOutcome::Done);
    EXPECT_EQ(term.Received(), Everything(ClockNow(u)));
    // Each message goes the moment the one before it is answered.
    std::vector<int64_t> times;
    for (size_t i = 0; i < term.Received().size(); ++i)
      times.push_back(static_cast<int64_t>(i) * pace);
    EXPECT_EQ(term.Times(), times);
    EXPECT_EQ(u.status, (std::vector<std::string>{LoadStringResource(Text::SendingProgram), ""}));
    EXPECT_TRUE(u.messages.empty());
  }
}

// After an answer came late or a command went again, the line is listened
// out before the closing command, the status bar saying that the program
// waits for the terminal's last answers. The wait is half as long again as
// the terminal's pace between its answers, measured from the first send
// after an answer: a silence before the first answer does not count, nor
// does an outage after which the terminal kept its pace again; an outage at
// the last frame, which nothing shows to have ended, counts, up to as long
// as one command is waited for in all.
TEST_F(LinkTest, LateOrResentTransferListensAtTheTerminalsPace) {
  constexpr int kPace = 300;  // the terminal answers each message after this
  // The messages silent to the first `silent` sends of `frame` (all of
  // them for none); `late`, when given, answered after T + 500 instead.
  struct Case {
    const char* name;
    std::string frame;
    int silent;
    std::string late;
    int64_t listen;
  };
  const int64_t least = link::Quadrel::kLeastLastListenMs;
  const std::vector<Case> cases = {
      {"silent to its first 3 sends", "", 3, "", kPace + kPace / 2},
      {"silent to its first 10 sends", "", 10, "", kPace + kPace / 2},
      {"an outage, then its pace again", kFrames[2], 3, "", kPace + kPace / 2},
      {"one answer late", "", 0, kFrames[1], (T + 500) * 3 / 2},
      // Two sends given up, each after twice the time-out.
      {"an outage at the last frame", kFrames.back(), 2, "", (4 * T + kPace) * 3 / 2},
      {"an outage at the last frame of ten sends", kFrames.back(), 10, "", 11 * 2 * T},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    auto silences = std::make_shared<int>(0);
    term.Respond([&, silences](int, const std::string& m) {
      if ((c.frame.empty() || m == c.frame) && (*silences)++ < c.silent) return Answer::Silent();
      return Answer::Late(static_cast<int>(m == c.late ? T + 500 : kPace));
    });
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }),
              LinkOutcome::Done);
    const std::vector<std::string> received = term.Received();
    ASSERT_EQ(received.back(), link::kClosingCommand);
    ASSERT_EQ(received[received.size() - 2], kFrames.back());
    // The last frame's answer came kPace after it went.
    const std::vector<int64_t> times = term.Times();
    EXPECT_EQ(times.back() - (times[times.size() - 2] + kPace), std::max(c.listen, least));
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
  std::vector<std::string> status{LoadStringResource(Text::SendingProgram)};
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

// The messages of a transfer that failed on the terminal's answers.
std::string TooLateText(int timeoutMs, const std::string& settingsFile) {
  return LoadStringResource(Text::AnswersCameLate) + std::to_string(timeoutMs) + "\n" +
         LoadStringResource(Text::SettingsFileIs) + settingsFile;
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
      // go; the line is listened out half as long again as it took.
      {"start-up", kFrames[1], "<ACK>", LinkOutcome::Done, all,
       {0, 0, 0, L, L, L, L, L, L + L + L / 2}},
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
                         TooLateText(static_cast<int>(T), settings.FilePath)});
}

// A frame answered twice. Coming while the next frame waits, the answer too
// many cannot be told from that frame's answer, but that frame's own answer
// is then one too many and stops the transfer before the frame after. After
// the last frame it is heard when an answer came late, and fails the
// transfer, the closing command staying. When every answer came in time,
// none is left to come: the line is not listened out, and the transfer is
// done as soon as the last frame is acknowledged.
TEST_F(LinkTest, AnswerTooManyFailsTheTransfer) {
  struct Case {
    const char* name;
    std::string twice;  // the frame answered twice
    std::string late;   // a frame answered after the time-out, or none
    LinkOutcome outcome;
    size_t received;  // messages the terminal got, the clock's included
    std::string detail;  // behind the failure message
  };
  const std::string surplus = "\n\n" + LoadStringResource(Text::SurplusAnswerFromTerminal);
  const std::string late = "\n" + TooLateText(static_cast<int>(T), "");
  const std::vector<Case> cases = {
      {"between two frames", kFrames[2], "", LinkOutcome::Failed, 5, surplus},
      {"after the last frame, an answer late", kFrames.back(), kFrames[1], LinkOutcome::Failed,
       1 + kFrames.size(), surplus + late},
      {"after the last frame, every answer in time", kFrames.back(), "", LinkOutcome::Done,
       2 + kFrames.size(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    term.Respond([&](int, const std::string& m) {
      if (m == c.late) return Answer::Late(static_cast<int>(T + 500));
      return m == c.twice ? Answer{{{0, "<ACK>"}, {300, "<ACK>"}}} : Answer::Ack();
    });
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }),
              c.outcome);
    EXPECT_EQ(term.Received().size(), c.received);
    if (c.outcome == LinkOutcome::Done) {
      EXPECT_EQ(term.Received().back(), link::kClosingCommand);
      EXPECT_TRUE(u.messages.empty());
      continue;
    }
    EXPECT_NE(term.Received().back(), link::kClosingCommand);
    EXPECT_EQ(u.status[u.status.size() - 2], "*** ERROR DirectIO *** -> 23");
    ASSERT_EQ(u.messages.size(), 1u);
    EXPECT_EQ(u.messages[0].text, LoadStringResource(Text::ProgramNotSent) + c.detail);
  }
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
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(Text::SendingProgram), ""}));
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
  EXPECT_EQ(ui.status,
            (std::vector<std::string>{LoadStringResource(Text::CheckingProgram), LoadStringResource(Text::SendingProgram), ""}));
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
