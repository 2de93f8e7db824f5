// Frame cutting, the small transfer texts and the hex record check.
#include <gtest/gtest.h>

#include "link/core/frames.h"
#include "link/core/hex_file.h"
#include "link/core/transfer.h"
#include "link/link_fixture.h"

namespace kelvrin::testing {
namespace {

using namespace link;

TEST(Frames, CutByTheNextEscAfterTheFirstCharacter) {
  const std::string e(1, kEsc);
  struct Case {
    std::string text;
    std::vector<std::string> frames;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {e + "Z1" + e + e + "B" + e, {e + "Z1" + e, e + "B" + e}},
      {e + "S" + e + "xy", {e + "S" + e, "x", "y"}},  // no ESC behind: one by one
      {"ab" + e + "c", {"ab" + e, "c"}},              // text before an ESC joins it
      {e + e, {e + e}},
      {e, {e}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> frames;
    std::string_view rest = c.text;
    while (!rest.empty()) {
      size_t n = FrameLength(rest);
      frames.emplace_back(rest.substr(0, n));
      rest.remove_prefix(n);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(CountFrames(c.text), static_cast<int32_t>(c.frames.size()));
  }
}

TEST(Frames, ClockTitleAndPrintableReply) {
  std::tm t{};
  t.tm_year = 100;  // 2000
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 23;
  t.tm_min = 4;
  t.tm_sec = 5;
  EXPECT_EQ(ClockCommand(t), "\x1bZ000102230405\x1b");
  EXPECT_EQ(kClosingCommand, "\x1b" "B\x1b");
  EXPECT_EQ(FileTitle("C:\\prog\\stock.app"), "stock.app");
  EXPECT_EQ(FileTitle("/home/u/stock.app"), "stock.app");
  EXPECT_EQ(FileTitle("Program1"), "Program1");
  EXPECT_EQ(PrintableReply("<NAK>\r\n\x1b"), "<NAK><0D><0A><1B>");
  EXPECT_EQ(PrintableReply(std::string(100, 'x'), 10), std::string(10, 'x') + "...");
}

TEST(HexFileCheck, WellFormedRecordsOnly) {
  const std::string good = HexRecord(0x10, 0, "\x12\x34");
  EXPECT_EQ(good, ":020010001234A8");
  struct Case {
    std::string text;
    bool ok;
    int line;
  };
  const std::vector<Case> cases = {
      {good + "\r\n:00000001FF\r\n", true, 0},
      {good + "\n\n:00000001ff  \n", true, 0},       // blank lines, lower case, trailing blanks
      {good + "\r:00000001FF", true, 0},             // CR alone, no final line end
      {good + "\r\n:00000001FE\r\n", false, 2},      // checksum
      {":030010001234A8\r\n", false, 1},             // length byte does not match the data
      {":0200100012G4A8\r\n", false, 1},             // not a hex digit
      {":020010001234A\r\n", false, 1},              // odd number of digits
      {"020010001234A8\r\n", false, 1},              // no colon
      {":00\r\n", false, 1},                         // too short
      {"\r\n\r\n", false, 0},                        // no record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HexFile f = ParseHexText(c.text);
    EXPECT_EQ(f.ok(), c.ok) << f.error;
    EXPECT_EQ(f.errorLine, c.line);
    if (!c.ok) {
      EXPECT_TRUE(f.records.empty());
    }
  }
  EXPECT_EQ(ParseHexText(good + "\r\n:00000001FF\r\n").records,
            (std::vector<std::string>{good, ":00000001FF"}));
  EXPECT_FALSE(ReadHexFile("/no/such/file.hex").readable);
  EXPECT_FALSE(ReadHexFile("/").readable);
}

TEST(NumberedSet, FirstPartFoundWithoutRegardToCase) {
  PrivateConfig config;
  const std::string dir = config.Path();
  WriteFile(dir + "/a.h00", "x");
  WriteFile(dir + "/b.hex", "x");
  bool isSet = true;
  EXPECT_EQ(FirstPartOf(dir + "/A.H07", isSet), dir + "/a.h00");
  EXPECT_EQ(FirstPartOf(dir + "/a.H07", isSet), dir + "/a.h00");
  EXPECT_TRUE(isSet);
  EXPECT_EQ(FirstPartOf(dir + "/b.hex", isSet), dir + "/b.hex");
  EXPECT_FALSE(isSet);
  EXPECT_EQ(FirstPartOf(dir + "/c.h09", isSet), "");  // no part 0
  EXPECT_FALSE(isSet);
  EXPECT_EQ(FirstPartOf(dir + "/x.H1", isSet), dir + "/x.H1");  // too short to be a part
}

}  // namespace
}  // namespace kelvrin::testing
