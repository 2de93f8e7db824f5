// Program transfer against a terminal simulated on a pseudo-terminal.
#include <algorithm>
#include <memory>

#include "compiler/compiler.h"
#include "link/qt/link_fixture.h"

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
                           "*** ERROR TIMEOUT *** -> 1", "*** ERROR TIMEOUT *** -> 2", ""}));
  // Each time-out is followed by as long again in which a late answer would
  // be heard (and dropped) before the frame goes again.
  EXPECT_EQ(Times(), (std::vector<int64_t>{0, 0, 0, 0, 2 * T, 4 * T, 6 * T, 6 * T, 6 * T, 6 * T,
                                           6 * T, 6 * T}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LinkTest, TenTimeOutsThenAcknowledgedStillGoesOn) {
  Respond(SilentFirst(kFrames[0], 10));
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_EQ(ui.status[ui.status.size() - 2], "*** ERROR TIMEOUT *** -> 9");
  EXPECT_EQ(terminal.Received().back(), link::kClosingCommand);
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
    ClockedTerminal term;
    SharedState st;
    Settings settings;
    FakeUi u;
    FakeLinkWindows w;
    auto q = ControlOn(term, [&](int16_t) { return term.Device(); });
    term.Respond([&](int, const std::string& m) {
      return m == kFrames[1] ? Answer::Reply(c.reply) : Answer::Ack();
    });
    Context ctx{window, u, st, nullptr};
    link::TerminalLink tl{*q, w, settings};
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

// The terminal answers a send after the time-out. That answer is its own and
// is dropped: were it taken for the next send, a refusal would pass for an
// acknowledgement or the other way round. Each case makes one message's
// first send late, with the answer that would mislead.
TEST_F(LinkTest, LateAnswersAreNeverCreditedToAnotherCommand) {
  struct Case {
    const char* name;
    std::string late;        // the message whose first send is answered late
    std::string lateAnswer;  // what comes then, T + 500 after it was sent
    std::string again;       // the answer to its next send
    LinkOutcome outcome;
    std::vector<std::string> received;  // after the clock
    std::vector<int64_t> times;         // of every message, the clock's first
  };
  const std::string clock = ClockNow(ui);
  // The frames from the n-th on, and the closing command.
  auto rest = [](size_t n) {
    std::vector<std::string> r(kFrames.begin() + static_cast<long>(n), kFrames.end());
    r.push_back(link::kClosingCommand);
    return r;
  };
  auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const int64_t L = T + 500;
  const std::vector<Case> cases = {
      // The clock command's answer is never examined, nor taken for the
      // serial set-up's, which goes once the late answer is in.
      {"clock", clock, "<NAK>", "<ACK>", LinkOutcome::Done, rest(0),
       {0, L, L, L, L, L, L, L, L}},
      // A late refusal of the serial set-up's first send is not its resend's.
      {"set-up", kFrames[0], "<NAK>", "<ACK>", LinkOutcome::Done, joined({kFrames[0]}, rest(0)),
       {0, 0, L, L, L, L, L, L, L, L}},
      // A late acknowledgement of the start-up message does not pass its
      // refused resend.
      {"start-up", kFrames[1], "<ACK>", "<NAK>", LinkOutcome::Failed,
       {kFrames[0], kFrames[1], kFrames[1]}, {0, 0, 0, L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClockedTerminal term;
    FakeUi u;
    FakeLinkWindows w;
    SharedState st;
    Settings settings;
    auto q = ControlOn(term, [&](int16_t) { return term.Device(); });
    auto sends = std::make_shared<int>(0);
    term.Respond([&, sends](int, const std::string& m) {
      if (m != c.late) return Answer::Ack();
      return (*sends)++ == 0 ? Answer::Late(static_cast<int>(L), c.lateAnswer) : Answer::Reply(c.again);
    });
    Context ctx{window, u, st, nullptr};
    link::TerminalLink tl{*q, w, settings};
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }), c.outcome);
    std::vector<std::string> expected{clock};
    expected.insert(expected.end(), c.received.begin(), c.received.end());
    EXPECT_EQ(term.Received(), expected);
    EXPECT_EQ(term.Times(), c.times);
    if (c.outcome == LinkOutcome::Failed) {
      EXPECT_EQ(u.status[u.status.size() - 2], "*** ERROR DirectIOText *** -> <NAK>");
    }
  }
}

// A terminal that always answers later than the time-out: every answer is
// dropped as late, the first frame goes as often as the resend rule allows,
// and the transfer is reported as failed.
TEST_F(LinkTest, TerminalAlwaysLaterThanTheTimeOutFailsTheTransfer) {
  Respond([](int, const std::string&) { return Answer::Late(static_cast<int>(T + 500)); });
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Failed);
  std::vector<std::string> expected{Clock()};
  for (auto& s : Repeat(kFrames[0], 11)) expected.push_back(s);
  EXPECT_EQ(terminal.Received(), expected);
  EXPECT_EQ(ui.status[ui.status.size() - 2], "*** ERROR TIMEOUT *** -> 10");
  EXPECT_EQ(Texts(), std::vector<std::string>{LoadStringResource(Text::ProgramNotSent)});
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

TEST_F(LinkTest, TransferRunningFlagIsSetWhileSending) {
  bool seen = false;
  ui.onEvents = [&] { seen = seen || state.bTransferRunning; };
  Respond();
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::Done);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(state.bTransferRunning);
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
  void OnStep(Context&) override {}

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
