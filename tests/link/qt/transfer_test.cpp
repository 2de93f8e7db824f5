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
  EXPECT_EQ(windows.progress.title, LoadStringResource(291));
  EXPECT_EQ(windows.progress.message, "File:\r\nstock.app");
  EXPECT_EQ(windows.progress.maxCount, 7);
  EXPECT_EQ(windows.progress.step, 1);
  EXPECT_FALSE(windows.progress.enableCancel);
  EXPECT_EQ(windows.progress.steps, 7);
  EXPECT_TRUE(windows.progress.deactivated);
  // Status bar: the transfer text, emptied at the end; the port is released.
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(291), ""}));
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
                           LoadStringResource(291), "*** ERROR TIMEOUT *** -> 0",
                           "*** ERROR TIMEOUT *** -> 1", "*** ERROR TIMEOUT *** -> 2", ""}));
  EXPECT_EQ(ui.slept, 300);  // 100 ms before each resend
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
  // Nothing may follow, not even late: give a stray send time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(terminal.Received(), expected);
  std::vector<std::string> status{LoadStringResource(291)};
  for (int t = 0; t <= 10; ++t) status.push_back("*** ERROR TIMEOUT *** -> " + std::to_string(t));
  status.push_back("");
  EXPECT_EQ(ui.status, status);
  EXPECT_EQ(Texts(), std::vector<std::string>{LoadStringResource(290)});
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
    SimulatedTerminal term;
    SharedState st;
    Settings settings;
    FakeUi u;
    FakeLinkWindows w;
    link::Quadrel q(std::make_unique<link::QtSerialLine>(),
                    [&](int16_t) { return term.Device(); }, [] { return 0; });
    q.ReplyTimeoutMs = 150;
    term.Start([&](int, const std::string& m) {
      return m == kFrames[1] ? Answer::Reply(c.reply) : Answer::Ack();
    });
    Context ctx{window, u, st, nullptr};
    link::TerminalLink tl{q, w, settings};
    EXPECT_EQ(link::SendCompiledProgram(ctx, tl, "x.app", [] { return Join(kFrames); }),
              LinkOutcome::Failed);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(term.Received(), (std::vector<std::string>{ClockNow(u), kFrames[0], kFrames[1]}));
    ASSERT_EQ(u.messages.size(), 2u);
    EXPECT_EQ(u.messages[0].text, LoadStringResource(372) + "\r\n" + LoadStringResource(373) +
                                      "\r\n" + LoadStringResource(374) + "\r\n" +
                                      LoadStringResource(375));
    EXPECT_EQ(u.messages[1].text, LoadStringResource(290));
    EXPECT_EQ(u.status[u.status.size() - 2], "*** ERROR DirectIOText *** -> " + c.shown);
    term.Stop();
  }
}

TEST_F(LinkTest, MissingDeviceShowsThePortMessageAndSendsNothing) {
  Respond();
  windows.port = 1;
  EXPECT_EQ(Send(Join(kFrames)), LinkOutcome::PortUnavailable);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind(LoadStringResource(286), 0), 0u);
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

TEST_F(LinkTest, LateAcknowledgementIsNotCreditedToTheNextFrame) {
  // The first send of frame 2 is answered after the time-out, during the
  // pause before the resend; frame 3 is refused. Were the late answer kept,
  // the resend's own answer would be taken for frame 3's and frame 4 sent.
  SleepingUi slow;
  int sends2 = 0;
  Respond([&](int, const std::string& m) {
    if (m == kFrames[1] && sends2++ == 0) return Answer::Late(control->ReplyTimeoutMs + 40);
    if (m == kFrames[2]) return Answer::Reply("<NAK>");
    return Answer::Ack();
  });
  EXPECT_EQ(Send(Join(kFrames), slow), LinkOutcome::Failed);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(terminal.Received(), (std::vector<std::string>{ClockNow(slow), kFrames[0], kFrames[1],
                                                          kFrames[1], kFrames[2]}));
  EXPECT_EQ(slow.status[slow.status.size() - 2], "*** ERROR DirectIOText *** -> <NAK>");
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
  EXPECT_EQ(Texts(), std::vector<std::string>{LoadStringResource(290) + "\n\nbad"});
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
  // without it the reply is taken as it stands.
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
            (std::vector<std::string>{LoadStringResource(292), LoadStringResource(291), ""}));
}

TEST_F(SendProgramTest, RefusedProgramLeavesTheTerminalUntouched) {
  Respond();
  AddLine("L1", Cmd("2C|"));
  AddLine("BAD", Cmd("2C\x01|"));
  EXPECT_EQ(SendIt(), link::LinkOutcome::ProgramRefused);
  EXPECT_FALSE(ui.messages.empty());  // the compiler's own message
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_TRUE(terminal.Received().empty());
  EXPECT_FALSE(windows.progress.activated);
}

}  // namespace
}  // namespace kelvrin::testing
