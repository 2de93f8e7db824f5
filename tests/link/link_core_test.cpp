// Frame cutting, the small transfer texts and the hex record check.
#include <gtest/gtest.h>

#include "link/frames.h"
#include "link/hex_file.h"
#include "link/link_settings.h"
#include "link/transfer.h"
#include "link/quadrel.h"
#include "link/hex_record.h"
#include "support/private_config.h"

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
      // Cut at a record boundary: whole records, the end record missing.
      {good + "\r\n" + good + "\r\n\r\n", false, 2},
      {":00000001FF\r\n" + good + "\r\n", false, 2},  // something after the end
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
  EXPECT_EQ(ParseHexText(good + "\r\n" + good).Problem(),
            "line 2: the file ends here without its end record");
  // A part that another part of its set follows may end without it.
  EXPECT_TRUE(ParseHexText(good + "\r\n", /*endless=*/true).ok());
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

namespace kelvrin::testing {
namespace {

TEST(LinkSettings, PortsSectionGivesDevicesAndLine) {
  PrivateConfig config;
  std::string ini = config.Path() + "/KELVRIN.INI";
  WriteFile(ini, "[Kelvrin]\r\nCommPort=2\r\n[ports]\r\nPORT3 = /dev/custom\r\nBaudRate=19200\r\n"
                 "Parity=even\r\nDataBits=9\r\nReplyTimeout=10\r\n");
  EXPECT_EQ(link::PortDeviceFromSettings(ini, 2), "/dev/custom");
  EXPECT_EQ(link::PortDeviceFromSettings(ini, 4), "/dev/ttyUSB0");  // missing key
  EXPECT_EQ(link::PortDeviceFromSettings(ini, 8), "");              // no ninth port
  link::LineSettings line = link::LineSettingsFromSettings(ini);
  EXPECT_EQ(line.baudRate, 19200);
  EXPECT_EQ(line.parity, 'E');
  EXPECT_EQ(line.dataBits, 8);  // 9 is no serial setting: the default stays
  EXPECT_EQ(line.stopBits, 1);
  EXPECT_EQ(link::ReplyTimeoutFromSettings(ini), 2000);  // too short to be meant

  // The shipped file names the usual devices and 9600 8N1.
  std::string shipped = std::string(KELVRIN_TEST_DATA) + "/../../resources/KELVRIN.INI";
  for (int16_t p = 0; p < 8; ++p)
    EXPECT_EQ(link::PortDeviceFromSettings(shipped, p), link::DefaultPortDevice(p));
  link::LineSettings s = link::LineSettingsFromSettings(shipped);
  EXPECT_EQ(s.baudRate, 9600);
  EXPECT_EQ(s.parity, 'N');
  EXPECT_EQ(link::ReplyTimeoutFromSettings(shipped), 2000);
}

}  // namespace
}  // namespace kelvrin::testing
