// Terminal initialisation with interpreter files, against the simulated
// terminal.
#include <map>

#include "link/qt/link_fixture.h"
#include "model/texts.h"

namespace kelvrin::testing {
namespace {

using link::LinkOutcome;

class InitialiseTest : public LinkTest {
 protected:
  // Writes a file of records into the test folder and returns its path.
  std::string HexFile(const std::string& name, const std::vector<std::string>& records) {
    std::string text;
    for (auto& r : records) text += r + "\r\n";
    std::string path = config.Path() + "/" + name;
    WriteFile(path, text);
    return path;
  }
  std::vector<std::string> Sent(const std::vector<std::string>& records) {
    std::vector<std::string> out;
    for (auto& r : records) out.push_back(r + "\r\n");
    return out;
  }
  const std::vector<std::string> records_ = {HexRecord(0, 0, "\x01\x02\x03\x04"),
                                             HexRecord(4, 0, "ABCD"), HexRecord(0, 1, "")};
};

TEST_F(InitialiseTest, SingleFileGoesRecordByRecord) {
  Respond();
  windows.file = HexFile("term.hex", records_);
  EXPECT_EQ(Initialise(), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received(), Sent(records_));
  EXPECT_EQ(records_[2], ":00000001FF");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::TerminalInitialised));
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
  // The animation window showed while sending, titled by the texts.
  EXPECT_TRUE(windows.animation.shown);
  EXPECT_TRUE(windows.animation.hidden);
  EXPECT_EQ(windows.animation.message, LoadStringResource(Text::InitialisingTerminal));
  EXPECT_EQ(windows.animation.someMinute, LoadStringResource(Text::MayTakeMinutes));
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(Text::InitialisingTerminal), ""}));
  // No pause before the file; every record answered at once, so the line is
  // listened out for the least time after it, within the pause of a second
  // that follows the file's last answer.
  EXPECT_EQ(Times(), (std::vector<int64_t>{0, 0, 0}));
  EXPECT_EQ(terminal.Now(), 1000);
  // The folder is remembered for the next open dialog.
  windows.file = "";
  EXPECT_EQ(Initialise(), LinkOutcome::Cancelled);
  EXPECT_EQ(windows.initialFolder, config.Path() + "/");
}

// A terminal that answers the first send of every record after the
// time-out, within twice it, and refuses the end record. Each late answer is
// its own record's: the end record is refused, and no record went twice.
TEST_F(InitialiseTest, LateTerminalRefusingTheEndRecordIsReportedAsRefused) {
  const int64_t L = T + 500;
  Respond([&](int, const std::string& m) {
    return Answer::Late(static_cast<int>(L), m == records_[2] + "\r\n" ? "<NAK>" : "<ACK>");
  });
  windows.file = HexFile("term.hex", records_);
  EXPECT_EQ(Initialise(), LinkOutcome::Failed);
  EXPECT_EQ(terminal.Received(), Sent(records_));
  EXPECT_EQ(Times(), (std::vector<int64_t>{0, L, 2 * L}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            LoadStringResource(Text::TerminalNotInitialised) + std::to_string(link::kLinkRecordRefused) + "\n\n" +
                LoadStringResource(Text::AnswersCameLate) + std::to_string(T) + "\n" +
                LoadStringResource(Text::SettingsFileIs) + settings.FilePath);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
}

// Answers later than twice the time-out, the end record refused: whatever
// the pairing of the answers, the terminal is never reported initialised.
// In full for 2.4 times the time-out: each record goes twice, the answers
// fall behind by one, and the one too many is heard after the end record.
TEST_F(InitialiseTest, AnswersLaterThanTwiceTheTimeOutNeverPassForASuccess) {
  const std::vector<std::string> records = {
      HexRecord(0, 0, "A1"), HexRecord(2, 0, "A2"), HexRecord(4, 0, "A3"), HexRecord(6, 0, "A4"),
      HexRecord(8, 0, "A5"), HexRecord(10, 0, "A6"), HexRecord(0, 1, "")};
  const std::string file = HexFile("term.hex", records);
  for (const int64_t L : {2 * T + 100, 2 * T + 800, 3 * T, 7 * T / 2, 5 * T}) {
    for (const bool refuseEnd : {true, false}) {
      SCOPED_TRACE("late " + std::to_string(L) + (refuseEnd ? ", end refused" : ""));
      CaseLink k(window, settings);
      auto& [term, u, w, st, q, ctx, tl] = k;
      term.Respond([&](int, const std::string& m) {
        return Answer::Late(static_cast<int>(L),
                            refuseEnd && m == records.back() + "\r\n" ? "<NAK>" : "<ACK>");
      });
      w.file = file;
      EXPECT_EQ(link::InitialiseTerminal(ctx, tl), LinkOutcome::Failed);
      ASSERT_EQ(u.messages.size(), 1u);
      EXPECT_EQ(u.messages[0].text.rfind(LoadStringResource(Text::TerminalNotInitialised), 0), 0u);
      EXPECT_NE(u.messages[0].text.find(LoadStringResource(Text::AnswersCameLate)),
                std::string::npos);
    }
  }

  Respond([&](int, const std::string& m) {
    return Answer::Late(static_cast<int>(2 * T + 800), m == records.back() + "\r\n" ? "<NAK>" : "<ACK>");
  });
  windows.file = file;
  EXPECT_EQ(Initialise(), LinkOutcome::Failed);
  std::vector<std::string> expected;
  for (const std::string& r : records) expected.insert(expected.end(), 2, r + "\r\n");
  EXPECT_EQ(terminal.Received(), expected);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            LoadStringResource(Text::TerminalNotInitialised) + std::to_string(link::kLinkSurplusAnswer) + "\n\n" +
                LoadStringResource(Text::SurplusAnswerFromTerminal) + "\n" +
                LoadStringResource(Text::SurplusAnswerWas) + "<ACK>\n" +
                LoadStringResource(Text::AnswersCameLate) + std::to_string(T) + "\n" +
                LoadStringResource(Text::SettingsFileIs) + settings.FilePath);
}

// A record answered twice, a late refusal or an error: no initialisation.
// Between the parts of a set an answer too many is heard before the next part
// goes. After the end record the line is listened out through the second the
// terminal is given after its file (longer, twice the terminal's recent pace,
// for a slow one), and any answer then fails the initialisation: one too
// many that came while a record waited was taken for its answer and leaves
// the end record's own still to come, a refusal among them. An answer that
// came too soon after its record to be its own shows the answers shifted:
// the end record's own is then listened for as long as the reply time-out
// after the file's last answer. The port is closed once the listen is over:
// what comes later is not heard. A terminal whose answers all take about as
// long pays nothing more than the second.
TEST_F(InitialiseTest, AnswerTooManyOrLateRefusalFailsTheInitialisation) {
  const std::vector<std::string> p0{HexRecord(0, 0, "P0")};
  const std::vector<std::string> p1{HexRecord(0, 0, "P1"), HexRecord(0, 1, "")};
  HexFile("TERM.H00", p0);
  HexFile("TERM.H01", p1);
  std::vector<std::string> twelve;
  for (int i = 0; i < 11; ++i) twelve.push_back(HexRecord(i * 2, 0, "R" + std::to_string(i)));
  twelve.push_back(HexRecord(0, 1, ""));
  HexFile("twelve.hex", twelve);
  const std::string end = twelve.back() + "\r\n";
  struct Case {
    const char* name;
    std::string file = "twelve.hex";
    int pace = 50;  // every record is answered this long after the one before it
    int twice = -1;  // the record (0 the first) answered twice, 10 ms apart
    int late = -1;   // the record answered T + 500 after it went
    int quick = -1;  // the record answered 10 ms after the answer before it
    std::string endAnswer = "<ACK>";
    int endPace = -1;  // the end record answered this long after the answer before it
    int afterGap = 0;  // a further answer this long after the end record's
    std::string after = "";
    std::string surplus = "";  // the answer no record was waiting for; "": done
    int64_t listen = 1000;  // done: from the end record's answer to the end
  };
  const std::vector<Case> cases = {
      {.name = "healthy"},
      {.name = "between the parts of a set", .file = "TERM.H00", .pace = 0, .twice = 0,
       .surplus = "<ACK>"},
      {.name = "a surplus, the end record refused", .twice = 4, .endAnswer = "<NAK>",
       .surplus = "<NAK>"},
      {.name = "a refusal 50 ms after the end record's answer", .afterGap = 50, .after = "<NAK>",
       .surplus = "<NAK>"},
      {.name = "an error 100 ms after it", .afterGap = 100, .after = "<ERR>", .surplus = "<ERR>"},
      {.name = "a refusal 300 ms after it", .afterGap = 300, .after = "<NAK>", .surplus = "<NAK>"},
      {.name = "at once, a refusal 600 ms after it", .pace = 0, .afterGap = 600, .after = "<NAK>",
       .surplus = "<NAK>"},
      {.name = "at once, a refusal as the second ends", .pace = 0, .afterGap = 1000,
       .after = "<NAK>", .surplus = "<NAK>"},
      {.name = "a surplus, the end record refused 320 ms late", .twice = 4,
       .endAnswer = "<NAK>", .endPace = 320, .surplus = "<NAK>"},
      {.name = "a late answer, the end record answered twice", .late = 6, .afterGap = 300,
       .after = "<ACK>", .surplus = "<ACK>"},
      {.name = "at once, the end record answered twice", .pace = 0, .afterGap = 300,
       .after = "<ACK>", .surplus = "<ACK>"},
      {.name = "at once, an answer after the second", .pace = 0, .afterGap = 1001,
       .after = "<NAK>"},
      // Taken for record 5's answer 10 ms after it went, where every other
      // answer took 50: the answers were shifted, and the end record's
      // refusal, later than the second after the answer taken for it, is
      // heard up to the reply time-out.
      {.name = "a surplus, the end record refused 1.1 s late", .twice = 4,
       .endAnswer = "<NAK>", .endPace = 1100, .surplus = "<NAK>"},
      {.name = "a surplus, the end record refused 1.9 s late", .twice = 4,
       .endAnswer = "<NAK>", .endPace = 1900, .surplus = "<NAK>"},
      {.name = "a surplus, the end record refused as the time-out ends", .twice = 4,
       .endAnswer = "<NAK>", .endPace = static_cast<int>(T), .surplus = "<NAK>"},
      // One answer quick, none shifted: the listen of the reply time-out is
      // all it costs.
      {.name = "one answer quicker than the rest", .quick = 4, .listen = T},
      {.name = "at once, one answer 10 ms after it", .pace = 0, .quick = 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseLink k(window, settings);
    auto& [term, u, w, st, q, ctx, tl] = k;
    term.Respond([&](int index, const std::string& m) {
      const int pace = index == c.late              ? static_cast<int>(T + 500)
                       : index == c.quick           ? 10
                       : m == end && c.endPace >= 0 ? c.endPace
                                                    : c.pace;
      Answer a = Answer::Late(pace, m == end ? c.endAnswer : "<ACK>");
      if (index == c.twice) a.writes.push_back({10, "<ACK>"});
      if (m == end && c.afterGap > 0) a.writes.push_back({c.afterGap, c.after});
      return a;
    });
    w.file = config.Path() + "/" + c.file;
    EXPECT_EQ(link::InitialiseTerminal(ctx, tl),
              c.surplus.empty() ? LinkOutcome::Done : LinkOutcome::Failed);
    EXPECT_EQ(term.Received(), Sent(c.file == "TERM.H00" ? p0 : twelve));
    if (c.surplus.empty()) {
      EXPECT_EQ(TextsOf(u), std::vector<std::string>{LoadStringResource(Text::TerminalInitialised)});
      // The end record was answered at the terminal's pace.
      EXPECT_EQ(term.Now() - term.Times().back(), c.pace + c.listen);
      continue;
    }
    EXPECT_EQ(TextsOf(u),
              std::vector<std::string>{
                  LoadStringResource(Text::TerminalNotInitialised) +
                  std::to_string(link::kLinkSurplusAnswer) + "\n\n" +
                  // Heard as the set's next part was to go, none of it sent.
                  (c.file == "TERM.H00" ? "TERM.H01\n" : "") +
                  LoadStringResource(Text::SurplusAnswerFromTerminal) + "\n" +
                  LoadStringResource(Text::SurplusAnswerWas) + c.surplus +
                  (c.late >= 0 ? "\n" + LoadStringResource(Text::AnswersCameLate) +
                                     std::to_string(T) + "\n" +
                                     LoadStringResource(Text::SettingsFileIs) + settings.FilePath
                               : "")});
  }
}

// The second the terminal is given after its file counts from the file's
// last answer: the listen for late answers runs within it, and a listen
// longer than that second is never cut short.
TEST_F(InitialiseTest, TheListenAfterTheFileRunsWithinThePauseThatFollowsIt) {
  constexpr int kPace = 600;
  Respond([](int, const std::string&) { return Answer::Late(kPace); });
  windows.file = HexFile("slow.hex", records_);
  EXPECT_EQ(Initialise(), LinkOutcome::Done);
  // Three answers at the terminal's pace, then twice that pace listened out.
  EXPECT_EQ(terminal.Now(), 3 * kPace + 2 * kPace);
}

TEST_F(InitialiseTest, DamagedFileIsRefusedWithNothingSent) {
  Respond();
  std::string bad = records_[1];
  bad[bad.size() - 1] = bad.back() == '0' ? '1' : '0';  // checksum off by one
  struct Case {
    std::string name;
    std::vector<std::string> records;
    std::string detail;  // what the message says behind the code
  };
  const std::vector<Case> cases = {
      {"checksum.hex", {records_[0], bad, records_[2]}, "checksum.hex: line 2: checksum error"},
      {"empty.hex", {}, "empty.hex: the file holds no record"},
      {"text.hex", {records_[0], "hello"},
       "text.hex: line 2: the record does not start with ':'"},
      // Cut at a record boundary: every record is whole, the end record
      // missing; the message names the last line there is.
      {"cut.hex", {records_[0], records_[1]},
       "cut.hex: line 2: the file ends here without its end record"},
      // The end record with more behind it is no end.
      {"after.hex", {records_[0], records_[2], records_[1]},
       "after.hex: line 3: the file ends here without its end record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    windows.file = HexFile(c.name, c.records);
    EXPECT_EQ(Initialise(), LinkOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::TerminalNotInitialised) +
                                       std::to_string(link::kLinkFileMalformed) + "\n\n" +
                                       c.detail);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
  }
  // A typed name of a file that does not exist still goes to the control,
  // which reports it.
  ui.messages.clear();
  windows.file = config.Path() + "/missing.hex";
  EXPECT_EQ(Initialise(), LinkOutcome::Failed);
  EXPECT_EQ(ui.messages[0].text.rfind(LoadStringResource(Text::TerminalNotInitialised) +
                                          std::to_string(link::kLinkFileUnreadable),
                                      0),
            0u);
  EXPECT_TRUE(terminal.Received().empty());
}

TEST_F(InitialiseTest, NumberedSetIsSentFromPartZeroUpToTheFirstGap) {
  Respond();
  // Parts 0, 1 and 3 exist (in lower case); choosing any part starts at 0.
  // Only the last part sent needs the end record.
  std::vector<std::vector<std::string>> parts = {{HexRecord(0, 0, "P0")},
                                                 {HexRecord(0, 0, "P1"), HexRecord(0, 1, "")},
                                                 {},
                                                 {HexRecord(0, 0, "P3")}};
  HexFile("term.h00", parts[0]);
  HexFile("term.h01", parts[1]);
  HexFile("term.h03", parts[3]);
  windows.file = config.Path() + "/term.h05";
  EXPECT_EQ(Initialise(), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received(), Sent({parts[0][0], parts[1][0], parts[1][1]}));
  EXPECT_EQ(ui.messages.back().text, LoadStringResource(Text::TerminalInitialised));
  // A second after part 0, two more before part 1, a second after it; the
  // line is listened out after the last part only, within that second.
  EXPECT_EQ(Times(), (std::vector<int64_t>{0, 3000, 3000}));
  EXPECT_EQ(terminal.Now(), 3000 + 1000);
}

TEST_F(InitialiseTest, SetWhoseLastPartIsCutSendsNothing) {
  // Parts 0 to 2, the last cut at a record boundary: its end record is
  // missing. No part goes, and the message names the part and its last line.
  Respond();
  HexFile("TERM.H00", {HexRecord(0, 0, "P0")});
  HexFile("TERM.H01", {HexRecord(0, 0, "P1")});
  HexFile("TERM.H02", {HexRecord(0, 0, "P2"), HexRecord(2, 0, "P2")});
  windows.file = config.Path() + "/TERM.H01";
  EXPECT_EQ(Initialise(), LinkOutcome::Failed);
  EXPECT_TRUE(terminal.Received().empty());
  EXPECT_FALSE(windows.animation.shown);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::TerminalNotInitialised) +
                                     std::to_string(link::kLinkFileMalformed) +
                                     "\n\nTERM.H02: line 2: the file ends here without its end record");
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(Text::InitialisingTerminal), ""}));
}

TEST_F(InitialiseTest, SetStopsAtTheFirstPartThatFails) {
  // Part 1's record is refused: part 2 is never sent, and part 1's code is
  // reported with its name.
  std::vector<std::string> p0{HexRecord(0, 0, "P0")}, p1{HexRecord(0, 0, "P1")},
      p2{HexRecord(0, 0, "P2"), HexRecord(0, 1, "")};
  HexFile("TERM.H00", p0);
  HexFile("TERM.H01", p1);
  HexFile("TERM.H02", p2);
  Respond([&](int, const std::string& m) {
    return m == p1[0] + "\r\n" ? Answer::Reply("<NAK>") : Answer::Ack();
  });
  windows.file = config.Path() + "/TERM.H00";
  EXPECT_EQ(Initialise(), LinkOutcome::Failed);
  EXPECT_EQ(terminal.Received(), Sent({p0[0], p1[0]}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::TerminalNotInitialised) +
                                     std::to_string(link::kLinkRecordRefused) + "\n\nTERM.H01");
}

TEST_F(InitialiseTest, SetOfTenPartsEndsAtH09AndMissingFirstPartEndsSilently) {
  Respond();
  std::vector<std::string> expected;
  for (int i = 0; i <= 9; ++i) {
    std::vector<std::string> part{HexRecord(0, 0, "P" + std::to_string(i))};
    if (i == 9) part.push_back(HexRecord(0, 1, ""));
    HexFile("big.H0" + std::to_string(i), part);
    for (auto& r : part) expected.push_back(r + "\r\n");
  }
  windows.file = config.Path() + "/big.H03";
  EXPECT_EQ(Initialise(), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received(), expected);

  // A chosen part whose set has no part 0: nothing happens, no message.
  ui.messages.clear();
  HexFile("lone.H04", {HexRecord(0, 0, "X")});
  windows.file = config.Path() + "/lone.H04";
  EXPECT_EQ(Initialise(), LinkOutcome::Cancelled);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(terminal.Received().size(), expected.size());
}

TEST_F(InitialiseTest, TimedOutRecordIsResentAndSilentTerminalFails) {
  int silences = 0;
  Respond([&](int, const std::string&) {
    if (silences < 2) {
      ++silences;
      return Answer::Silent();
    }
    return Answer::Ack();
  });
  windows.file = HexFile("retry.hex", {records_[0], records_[2]});
  EXPECT_EQ(Initialise(), LinkOutcome::Done);
  EXPECT_EQ(terminal.Received(), Sent({records_[0], records_[0], records_[0], records_[2]}));
  // Each resend once a late answer has had as long again as the time-out.
  EXPECT_EQ(Times(), (std::vector<int64_t>{0, 2 * T, 4 * T, 4 * T}));
  // The silence before the first answer is no pace of the terminal's: after
  // the end record the line is listened out for the least time, too short a
  // wait to be told of, within the pause of a second.
  EXPECT_EQ(terminal.Now(), 4 * T + 1000);
  EXPECT_EQ(ui.status, (std::vector<std::string>{LoadStringResource(Text::InitialisingTerminal), ""}));

  // A missing device: the port's own failure code and what went wrong.
  ui.messages.clear();
  windows.port = 1;
  EXPECT_EQ(Initialise(), LinkOutcome::Failed);
  EXPECT_NE(ui.messages[0].text.find(std::to_string(link::kLinkPortUnavailable)),
            std::string::npos);
  EXPECT_NE(ui.messages[0].text.find("no-such-tty"), std::string::npos);
}

}  // namespace
}  // namespace kelvrin::testing
