/*
 * Tests the settings layer, where a SettingsFile reads and rewrites keys in an INI-style file.
 * LoadStartupSettings and the Settings class turn the program's section and the model sections
 * into a port and a list of terminal models, and helper functions pick and remember work folders
 * and the config folder. Most cases write a file into the fixture's folder, run the code under
 * test, then compare the returned values or the exact bytes left on disk. Settings is used in
 * order: FilePath or Locate first, then LoadStartupSettings, then SaveCommPort, which compares
 * against what was loaded.
 */
#include "model/files/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "model/files/text_file_reader.h"
#include "model/texts.h"
#include "support/private_config.h"
#include "model/temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Adds a Write helper to TempFolderTest, whose dir member names the folder every file below is put
// in.
class SettingsTest : public testing::TempFolderTest {
 protected:
  // Writes in binary mode so \r\n line ends reach the file unchanged, and returns the full path as
  // a string for SettingsFile. Writing the same name again replaces the earlier file.
  std::string Write(const std::string& text, const char* name = "KELVRIN.INI") {
    // The temporary stream is destroyed at the end of this statement, which closes and flushes the
    // file before the path goes to a reader.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
};

TEST_F(SettingsTest, ReadFollowsProfileRules) {
  // The file mixes a comment line, a padded key and value, a quoted value, an empty value, a
  // 300-character value, a duplicate key, another section, and a second header for the same
  // section in other case, all with \r\n ends.
  SettingsFile ini(Write("; comment=not a key\r\n"
                         "[kelvrin]\r\n"
                         "  commport = 3  \r\n"
                         "Quoted=\"  a b  \"\r\n"
                         "Empty=\r\n"
                         "Long=" + std::string(300, 'x') + "\r\n"
                         "Twice=first\r\nTwice=second\r\n"
                         "[Other]\r\nCommPort=9\r\n"
                         "[KELVRIN]\r\nLate=yes\r\n"));
  // Section and key names match without regard to case, and spaces around key and value are
  // trimmed, so "  commport = 3  " gives "3"; CommPort=9 under [Other] is not seen.
  EXPECT_EQ(ini.ReadIniString("Kelvrin", "CommPort", "1"), "3");
  // Surrounding double quotes are removed and the spaces inside them kept.
  EXPECT_EQ(ini.ReadIniString("KELVRIN", "quoted", ""), "  a b  ");
  // A key present with nothing after = reads as empty, not as the default.
  EXPECT_EQ(ini.ReadIniString("Kelvrin", "Empty", "dflt"), "");
  // The 300-character value comes back cut to 254 characters.
  EXPECT_EQ(ini.ReadIniString("Kelvrin", "Long", "").size(), 254u);
  // With a key listed twice in one section, the first line wins.
  EXPECT_EQ(ini.ReadIniString("Kelvrin", "Twice", ""), "first");
  // A later [KELVRIN] header still counts as the same section, so keys under it are found.
  EXPECT_EQ(ini.ReadIniString("Kelvrin", "Late", ""), "yes");
  // Lines starting with ; are not keys, even when they hold an =.
  EXPECT_EQ(ini.ReadIniString("Kelvrin", "; comment", "d"), "d");
  EXPECT_EQ(ini.ReadIniString("Kelvrin", "Missing", "d"), "d");
  EXPECT_EQ(ini.ReadIniString("Nowhere", "CommPort", "d"), "d");
  // A file that does not exist reads as every key missing.
  EXPECT_EQ(SettingsFile((dir / "none.ini").string()).ReadIniString("a", "b", "d"), "d");

  // TrimNull keeps what comes before the first NUL byte. The explicit length 4 is needed so the
  // std::string holds the embedded NUL, and a leading NUL leaves an empty string.
  EXPECT_EQ(TrimNull("abc"), "abc");
  EXPECT_EQ(TrimNull(std::string("\0abc", 4)), "");
  EXPECT_EQ(TrimNull(std::string("ab\0c", 4)), "ab");
}

TEST_F(SettingsTest, WriteChangesOnlyItsLineAndKeepsKeysAsGiven) {
  // The starting file has \r\n ends, a [Work Paths] section holding only a comment, and a blank
  // line before [Last], so the expected text shows where new keys land.
  std::string path = Write("[Kelvrin]\r\nCommPort=1\r\nTerminal1=Quadrel 831\r\n\r\n"
                           "[Work Paths]\r\n; remembered folders\r\n\r\n[Last]\r\nX=1\r\n");
  SettingsFile ini(path);
  // An existing key named in other case is rewritten in place with the key as given here, so
  // CommPort=1 becomes commport=4, while the header keeps its own case.
  ASSERT_TRUE(ini.WriteIniString("KELVRIN", "commport", "4"));
  // A new key goes after its section's last non-blank line, before the blank line that parts it
  // from [Last]; the next key follows it.
  ASSERT_TRUE(ini.WriteIniString("Work Paths", "Rvl Path", "/home/u/progs/"));
  ASSERT_TRUE(ini.WriteIniString("Work Paths", "Exp Path", "/tmp/"));
  // An unknown section is appended at the end after a blank line, and the added lines reuse the
  // file's \r\n ends.
  ASSERT_TRUE(ini.WriteIniString("New Section", "Key", "v"));
  EXPECT_EQ(ReadFile(path),
            "[Kelvrin]\r\ncommport=4\r\nTerminal1=Quadrel 831\r\n\r\n"
            "[Work Paths]\r\n; remembered folders\r\nRvl Path=/home/u/progs/\r\nExp Path=/tmp/\r\n"
            "\r\n[Last]\r\nX=1\r\n\r\n[New Section]\r\nKey=v\r\n");
  // The written line reads back through the same object with names in any case.
  EXPECT_EQ(ini.ReadIniString("work paths", "RVL PATH", ""), "/home/u/progs/");

  // A new file uses plain line ends.
  SettingsFile fresh((dir / "fresh.ini").string());
  // The write creates the missing file, with no blank line before its first section.
  ASSERT_TRUE(fresh.WriteIniString("Work Paths", "Hex Path", "/h/"));
  EXPECT_EQ(ReadFile(dir / "fresh.ini"), "[Work Paths]\nHex Path=/h/\n");

  // Nothing that would break the file's lines is written.
  std::string before = ReadFile(path);
  // A value holding a line break is refused. So are a section with ], a key with = and a key that
  // is blank once trimmed, and the comparison after them checks that none changed the file.
  EXPECT_FALSE(ini.WriteIniString("Kelvrin", "CommPort", "1\r\n[Evil]"));
  EXPECT_FALSE(ini.WriteIniString("Kel]vrin", "CommPort", "1"));
  EXPECT_FALSE(ini.WriteIniString("Kelvrin", "Comm=Port", "1"));
  EXPECT_FALSE(ini.WriteIniString("Kelvrin", " ", "1"));
  EXPECT_EQ(ReadFile(path), before);
}

TEST_F(SettingsTest, ShippedFileKnowsThreeModels) {
  // The shipped file is found two folders above KELVRIN_TEST_DATA, under resources.
  SettingsFile ini(
      (fs::path(KELVRIN_TEST_DATA).parent_path().parent_path() / "resources" / "KELVRIN.INI")
          .string());
  // The free function returns the port, the models in file order and an Error string that stays
  // empty when every model loads.
  StartupSettings k = LoadStartupSettings(ini);
  EXPECT_EQ(k.Error, "");
  EXPECT_EQ(k.CommPort, 1);
  ASSERT_EQ(k.Terminals.size(), 3u);
  // Index 1 is the second model listed, whose section gives all five numbers.
  const auto& t = k.Terminals[1];
  EXPECT_EQ(t.Name, "Quadrel 852");
  EXPECT_EQ(std::vector<int>({t.Rows, t.Columns, t.Tables, t.Registers, t.StringSize}),
            std::vector<int>({8, 20, 15, 15, 32}));
  // The Settings class loads from FilePath and returns error text; the port preset to 5 is
  // replaced by the file's 1, so loading overwrites the field.
  Settings settings;
  settings.FilePath = ini.Path();
  settings.CommPort = 5;
  EXPECT_EQ(settings.LoadStartupSettings(), "");
  EXPECT_EQ(settings.CommPort, 1);
  // FindTerminal returns nullptr for an unknown name, so the pointer is checked before it is used.
  ASSERT_NE(settings.FindTerminal("Quadrel 874"), nullptr);
  EXPECT_EQ(settings.FindTerminal("Quadrel 874")->Registers, 30);
}

TEST_F(SettingsTest, TerminalModelReadingRules) {
  struct Case {
    const char* text;
    int commPort;
    std::vector<std::string> names;
    bool error;
  };
  // Taken together, 40000 falls back to 1 while -3 is kept, so the port check is a signed 16-bit
  // range, not a test for a positive port. An empty Terminal1 ends the list at once.
  const Case cases[] = {
      // Missing file, or no models: port 1, nothing known.
      {nullptr, 1, {}, false},
      {"[Kelvrin]\nTerminal1=\nTerminal2=B\n", 1, {}, false},
      // The list ends at the first missing key; model 4 is never read.
      {"[Kelvrin]\nCommPort=2\nTerminal1=A\nTerminal2=B\nTerminal4=D\n", 2, {"A", "B"}, false},
      // A name repeated but for case ends the reading.
      {"[Kelvrin]\nTerminal1=Quadrel 831\nTerminal2=QUADREL 831\nTerminal3=C\n", 1,
       {"Quadrel 831"}, true},
      // A port outside 16 bits or not a number takes the default; reading goes on.
      {"[Kelvrin]\nCommPort=40000\nTerminal1=A\n", 1, {"A"}, false},
      {"[Kelvrin]\nCommPort=two\nTerminal1=A\n", 1, {"A"}, false},
      {"[Kelvrin]\nCommPort=-3\nTerminal1=A\n", -3, {"A"}, false},
  };
  // One file name serves every case, so it is removed first; in the missing-file case nothing is
  // written and the loader finds no file.
  for (const Case& c : cases) {
    std::string path = (dir / "k.ini").string();
    fs::remove(path);
    if (c.text) Write(c.text, "k.ini");
    StartupSettings k = LoadStartupSettings(SettingsFile(path));
    std::vector<std::string> names;
    for (const auto& t : k.Terminals) names.push_back(t.Name);
    // Each expectation streams the case's text, or "missing", so a failure shows which case it
    // came from.
    EXPECT_EQ(k.CommPort, c.commPort) << (c.text ? c.text : "missing");
    EXPECT_EQ(names, c.names) << (c.text ? c.text : "missing");
    // Only whether Error is empty is compared, not its wording.
    EXPECT_EQ(!k.Error.empty(), c.error) << (c.text ? c.text : "missing");
  }
}

TEST_F(SettingsTest, ModelSectionDefaultsAndBadValue) {
  // The header [bad] differs from the model name Bad only in case and still supplies its values;
  // Plain and Never have no section at all.
  StartupSettings k = LoadStartupSettings(SettingsFile(
      Write("[Kelvrin]\nTerminal1=Plain\nTerminal2=Bad\nTerminal3=Never\n"
            "[bad]\nRows=2\nColumns=wide\nTables=3\n")));
  ASSERT_EQ(k.Terminals.size(), 3u);
  const auto& plain = k.Terminals[0];
  // A model without a section takes 4 rows, 16 columns, 10 tables, 7 registers and a string size
  // of 32.
  EXPECT_EQ(std::vector<int>({plain.Rows, plain.Columns, plain.Tables, plain.Registers,
                              plain.StringSize}),
            std::vector<int>({4, 16, 10, 7, 32}));
  // A bad value takes its key's default and reading goes on.
  const auto& bad = k.Terminals[1];
  // Columns=wide is not a number, so only Columns falls back to 16; Rows and Tables from the
  // section are kept.
  EXPECT_EQ(std::vector<int>({bad.Rows, bad.Columns, bad.Tables, bad.Registers, bad.StringSize}),
            std::vector<int>({2, 16, 3, 7, 32}));
  // A model with no section still loads under its listed name.
  EXPECT_EQ(k.Terminals[2].Name, "Never");
  EXPECT_EQ(k.Error, "");
}

// A model whose display no terminal can have, or whose string size no length
// can travel as or is below 1, is refused with a message that names it; the
// models before and after it load.
TEST_F(SettingsTest, AModelNoTerminalCanBeIsRefusedAndTheOthersLoad) {
  // Models that fit alternate with refused ones: Huge has too large a display, Long a string size
  // of 224, Empty a string size of -1.
  SettingsFile ini(Write("[Kelvrin]\nTerminal1=Quadrel 831\nTerminal2=Huge\nTerminal3=Quadrel 874\n"
                         "Terminal4=Long\nTerminal5=Quadrel 852\nTerminal6=Empty\n"
                         "[Quadrel 831]\nRows=4\nColumns=16\n"
                         "[Huge]\nRows=32767\nColumns=32767\n"
                         "[Quadrel 874]\nRows=16\nColumns=20\n"
                         "[Long]\nRows=16\nColumns=20\nStringSize=224\n"
                         "[Quadrel 852]\nRows=8\nColumns=20\nStringSize=223\n"
                         "[Empty]\nStringSize=-1\n"));
  Settings settings;
  settings.FilePath = ini.Path();
  // The message is the resource text followed by each refused model in list order, quoted, with
  // rows, columns and string size; Empty shows the defaults 4 and 16 because its section sets only
  // StringSize.
  EXPECT_EQ(settings.LoadStartupSettings(),
            LoadStringResource(Text::TerminalModelsNotLoaded) +
                " \"Huge\" (32767, 32767, 32), \"Long\" (16, 20, 224), \"Empty\" (4, 16, -1)");
  // Refused models are dropped, and those after them keep their order.
  ASSERT_EQ(settings.Terminals.size(), 3u);
  EXPECT_EQ(settings.Terminals[0].Name, "Quadrel 831");
  EXPECT_EQ(settings.Terminals[1].Name, "Quadrel 874");
  EXPECT_EQ(settings.Terminals[2].Name, "Quadrel 852");
  EXPECT_EQ(settings.FindTerminal("Huge"), nullptr);
  EXPECT_EQ(settings.FindTerminal("Long"), nullptr);

  // The bounds themselves, each side of each.
  struct Case {
    int rows, columns, stringSize;
    bool loads;
  };
  // Rows run 1 to 224, columns 1 to 223 and string size 1 to 223. Each row sits just inside or
  // just outside one end, with the other two values kept valid.
  const Case cases[] = {{1, 1, 32, true},    {224, 223, 32, true}, {225, 16, 32, false}, {4, 224, 32, false},
                        {0, 16, 32, false},  {4, 0, 32, false},    {-4, 16, 32, false},  {4, -16, 32, false},
                        {4, 16, 223, true},  {4, 16, 224, false},  {4, 16, 32767, false}, {4, 16, 1, true},
                        {4, 16, 0, false},   {4, 16, -1, false},   {4, 16, -5, false}};
  for (const Case& c : cases) {
    StartupSettings k = LoadStartupSettings(SettingsFile(
        Write("[Kelvrin]\nTerminal1=M\n[M]\nRows=" + std::to_string(c.rows) + "\nColumns=" +
              std::to_string(c.columns) + "\nStringSize=" + std::to_string(c.stringSize) + "\n")));
    // A refused model goes to Refused instead of Terminals, so each case lands in exactly one of
    // the two lists.
    EXPECT_EQ(k.Terminals.size(), c.loads ? 1u : 0u) << c.rows << " " << c.columns << " " << c.stringSize;
    EXPECT_EQ(k.Refused.size(), c.loads ? 0u : 1u) << c.rows << " " << c.columns << " " << c.stringSize;
  }
}

TEST_F(SettingsTest, CommPortIsWrittenBack) {
  SettingsFile ini(Write("[Kelvrin]\nTerminal1=A\n"));
  // The free SaveCommPort writes even the default 1. With CommPort absent, the line is appended
  // after the section's last key using the file's \n ends.
  ASSERT_TRUE(SaveCommPort(ini, 1));
  EXPECT_EQ(ReadFile(ini.Path()), "[Kelvrin]\nTerminal1=A\nCommPort=1\n");
}

// The session writes the port back only when it differs from what the file
// held: a port left as read writes nothing, not even a missing key, and a
// port another session chose meanwhile stays.
TEST_F(SettingsTest, ThePortIsWrittenOnlyWhenItChanged) {
  Settings settings;
  settings.FilePath = Write("[Kelvrin]\nTerminal1=A\n");
  // After loading, the port is the default 1 from a file with no CommPort key; saving it reports
  // success but adds no line.
  settings.LoadStartupSettings();
  EXPECT_TRUE(settings.SaveCommPort());
  EXPECT_EQ(ReadFile(settings.FilePath), "[Kelvrin]\nTerminal1=A\n");

  // A changed port is written.
  settings.CommPort = 3;
  EXPECT_TRUE(settings.SaveCommPort());
  EXPECT_EQ(ReadFile(settings.FilePath), "[Kelvrin]\nTerminal1=A\nCommPort=3\n");

  // Another session chooses port 5; this one, still on 3, leaves it.
  SettingsFile other(settings.FilePath);
  // Another writer stores 5 while this session's port is still 3, the value it last saved. Its
  // save returns true yet leaves 5, because the check is against the value this Settings last
  // loaded or saved, not the file's content.
  ASSERT_TRUE(SaveCommPort(other, 5));
  EXPECT_TRUE(settings.SaveCommPort());
  EXPECT_EQ(ReadFile(settings.FilePath), "[Kelvrin]\nTerminal1=A\nCommPort=5\n");
}

// A settings file is read and written up to 1 MiB; one byte more and it is
// neither read (its keys take their defaults) nor written over, and a write
// says why.
TEST_F(SettingsTest, AFileOverOneMebibyteIsNeitherReadNorWritten) {
  const std::string head = "[Kelvrin]\nCommPort=4\nTerminal1=A\n";
  // Sizes are one below, at and one above the limit; only the last is over it.
  for (size_t size : {kMaxSettingsFileBytes - 1, kMaxSettingsFileBytes, kMaxSettingsFileBytes + 1}) {
    SCOPED_TRACE(size);
    // Comment lines, then empty ones, fill the file up to its size.
    std::string text = head;
    while (text.size() + 80 <= size) text += ";" + std::string(78, 'x') + "\n";
    // resize pads the rest with newlines so the file is exactly size bytes, which the next
    // assertion confirms on disk.
    text.resize(size, '\n');
    SettingsFile ini(Write(text));
    ASSERT_EQ(fs::file_size(ini.Path()), size);
    // A file exactly kMaxSettingsFileBytes long is still read; only larger ones are not.
    const bool read = size <= kMaxSettingsFileBytes;
    StartupSettings k = LoadStartupSettings(ini);
    EXPECT_EQ(k.CommPort, read ? 4 : 1);
    EXPECT_EQ(k.Terminals.size(), read ? 1u : 0u);
    // Whether the write succeeds follows the read: over the limit SaveCommPort returns false.
    EXPECT_EQ(SaveCommPort(ini, 2), read);
    if (read) {
      EXPECT_EQ(ini.ReadIniString("Kelvrin", "CommPort", ""), "2");
    } else {
      // Error() then gives kTooLargeToRead, and the file is left byte for byte as written.
      EXPECT_EQ(ini.Error(), kTooLargeToRead);
      EXPECT_EQ(ReadFile(ini.Path()), text);
    }
  }
}

// A user's settings file too large to read is named and left as it is: the
// session reads the shipped file in its place and writes into neither.
TEST_F(SettingsTest, ATooLargeUserFileGivesWayToTheShippedOne) {
  fs::create_directories(dir / "app");
  const std::string shipped = "[Kelvrin]\nTerminal1=Shipped\n";
  std::ofstream(dir / "app" / "KELVRIN.INI", std::ios::binary) << shipped;
  const std::string config = (dir / "cfg").string();
  fs::create_directories(config);
  // The user's copy is its two lines plus kMaxSettingsFileBytes semicolons, so it is over the
  // limit by the length of those lines.
  const std::string huge = "[Kelvrin]\nTerminal1=Mine\n" + std::string(kMaxSettingsFileBytes, ';');
  std::ofstream(config + "/KELVRIN.INI", std::ios::binary) << huge;

  Settings settings;
  settings.AppPath = (dir / "app").string();
  // Locate finds the user file in the given folder, too large; it records that path in UnreadFile
  // and points FilePath at the shipped file under AppPath.
  settings.Locate(config);
  EXPECT_EQ(settings.UnreadFile, config + "/KELVRIN.INI");
  EXPECT_EQ(settings.FilePath, (dir / "app" / "KELVRIN.INI").string());
  EXPECT_EQ(settings.LoadStartupSettings(), "");
  ASSERT_EQ(settings.Terminals.size(), 1u);
  EXPECT_EQ(settings.Terminals[0].Name, "Shipped");
  // Both a changed port and a remembered work path are tried, yet the comparisons below show
  // neither file changes.
  settings.CommPort = 5;
  EXPECT_TRUE(settings.SaveCommPort());
  settings.RememberWorkPath((dir / "w" / "p.app").string(), ".app");
  EXPECT_EQ(ReadFile(dir / "app" / "KELVRIN.INI"), shipped);
  EXPECT_EQ(ReadFile(config + "/KELVRIN.INI"), huge);

  // Once it is small enough again, it is the session's file.
  fs::resize_file(config + "/KELVRIN.INI", 64);
  settings.Locate(config);
  EXPECT_EQ(settings.UnreadFile, "");
  EXPECT_EQ(settings.FilePath, config + "/KELVRIN.INI");
}

// Every key the program keeps, in the line the file form gives it: read
// through the settings module from a file holding that line, and, for the
// keys the program writes, written by the module into exactly that line.
TEST(SettingsKeys, EveryKeyRoundTripsThroughTheModule) {
  // Path() and ProfileFile() give the folder and the profile file this test reads and writes.
  testing::PrivateConfig config;
  Settings settings;
  settings.AppPath = config.Path() + "/app";
  settings.FilePath = config.Path() + "/KELVRIN.INI";
  // Loads the Settings and renders each model as its name and five numbers ending in ;, so an
  // empty string means no model loaded.
  auto models = [](Settings& s) {
    s.LoadStartupSettings();
    std::string out;
    for (const TerminalConfiguration& t : s.Terminals)
      out += t.Name + " " + std::to_string(t.Rows) + " " + std::to_string(t.Columns) + " " +
             std::to_string(t.Tables) + " " + std::to_string(t.Registers) + " " +
             std::to_string(t.StringSize) + ";";
    return out;
  };
  // ReadPortsSection takes a path, not the Settings, so it reads whatever is on disk at the
  // moment.
  auto ports = [](Settings& s) { return ReadPortsSection(s.FilePath); };
  struct Key {
    bool profile;     // the user's profile, not the settings file
    std::string text;  // the whole file
    std::string value;
    std::function<void(Settings&)> write;  // null: the program never writes it
    std::function<std::string(Settings&)> read;
  };
  // The CommPort row's reader zeroes the port before loading, so the 3 must come from the file.
  // The Rvl Path row writes through .app and reads through .rvl, which both use that key.
  const Key keys[] = {
      {false, "[Kelvrin]\nCommPort=3\n", "3",
       [](Settings& s) { s.CommPort = 3; s.SaveCommPort(); },
       [](Settings& s) { s.CommPort = 0; s.LoadStartupSettings(); return std::to_string(s.CommPort); }},
      {false, "[Kelvrin]\nTerminal1=M\nTerminal2=N\n[M]\nRows=5\nColumns=17\nTables=11\n"
              "Registers=8\nStringSize=33\n",
       "M 5 17 11 8 33;N 4 16 10 7 32;", nullptr, models},
      // A string size below 1 leaves its model out; the next one loads.
      {false, "[Kelvrin]\nTerminal1=M\nTerminal2=N\n[M]\nStringSize=-1\n[N]\nStringSize=1\n",
       "N 4 16 10 7 1;", nullptr, models},
      {false, "[Work Paths]\nRvl Path=/w/app/\n", "/w/app/",
       [](Settings& s) { s.RememberWorkPath("/w/app/x", ".app"); },
       [](Settings& s) { return s.WorkPath(".rvl"); }},
      {false, "[Work Paths]\nExp Path=/w/exp/\n", "/w/exp/",
       [](Settings& s) { s.RememberWorkPath("/w/exp/list.exp", ".exp"); },
       [](Settings& s) { return s.WorkPath(".exp"); }},
      {false, "[Work Paths]\nHex Path=/w/hex/\n", "/w/hex/",
       [](Settings& s) { s.RememberWorkPath("/w/hex/part.H00", ".hex"); },
       [](Settings& s) { return s.WorkPath(".hex"); }},
      {false, "[Work Paths]\nExport Path=/w/exw/\n", "/w/exw/",
       [](Settings& s) { s.RememberWorkPath("/w/exw/all.exw", ".exw"); },
       [](Settings& s) { return s.WorkPath(".exw"); }},
      {false, "[Ports]\nPort1=/dev/one\nPort8=/dev/eight\n", "/dev/one /dev/eight", nullptr,
       [&](Settings& s) { return ports(s).Port[0] + " " + ports(s).Port[7]; }},
      {false, "[Ports]\nBaudRate=19200\nDataBits=7\nParity=Even\nStopBits=2\nReplyTimeout=900\n",
       "19200 7 Even 2 900", nullptr,
       [&](Settings& s) {
         // ports reads the file again on each call, so the section is read once into p and reused.
         const PortsSection p = ports(s);
         return p.BaudRate + " " + p.DataBits + " " + p.Parity + " " + p.StopBits + " " +
                p.ReplyTimeout;
       }},
      {true, "[OLE for Quadrel]\nReadDelay=50\n", "50",
       [](Settings&) { WriteTransmissionMode("50"); },
       [](Settings&) { return ReadTransmissionMode().value_or("missing"); }},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(k.text);
    // Profile keys live in ProfileFile() and all others in the settings file; removing it first
    // makes each row start from nothing.
    const std::string path = k.profile ? config.ProfileFile() : settings.FilePath;
    std::filesystem::remove(path);
    // A row that writes must produce the row's whole text from an empty file, fixing both key name
    // and line form.
    if (k.write) {
      k.write(settings);
      EXPECT_EQ(ReadFile(path), k.text);
    } else {
      // create_directories makes sure the file's folder exists before the hand-written copy goes
      // in.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << k.text;
    }
    // Either way, the module's reader must then return the expected value from that file.
    EXPECT_EQ(k.read(settings), k.value);
  }
  // What nothing writes reads as missing.
  std::filesystem::remove(settings.FilePath);
  std::filesystem::remove(config.ProfileFile());
  // With both files gone no model loads, the transmission mode is nullopt rather than empty, and
  // port names read as empty.
  EXPECT_EQ(models(settings), "");
  EXPECT_EQ(ReadTransmissionMode(), std::nullopt);
  EXPECT_EQ(ReadPortsSection(settings.FilePath).Port[0], "");
}

TEST_F(SettingsTest, FirstStartCopiesTheShippedFileOnce) {
  fs::create_directories(dir / "app");
  std::ofstream(dir / "app" / "KELVRIN.INI", std::ios::binary) << "[Kelvrin]\nTerminal1=A\n";
  std::string config = (dir / "cfg" / "kelvrin").string();
  // PrepareSettingsFile copies the shipped file into the config folder, creating nested folders as
  // needed, and returns the copy's path.
  std::string path = PrepareSettingsFile((dir / "app").string(), config);
  EXPECT_EQ(path, config + "/KELVRIN.INI");
  EXPECT_EQ(ReadFile(path), "[Kelvrin]\nTerminal1=A\n");
  SettingsFile user(path);
  ASSERT_TRUE(SaveCommPort(user, 3));
  // Later starts keep the user's copy; the shipped file is never written.
  EXPECT_EQ(PrepareSettingsFile((dir / "app").string(), config), path);
  EXPECT_EQ(user.ReadIniString("Kelvrin", "CommPort", ""), "3");
  EXPECT_EQ(ReadFile(dir / "app" / "KELVRIN.INI"), "[Kelvrin]\nTerminal1=A\n");
  // Without a configuration folder the shipped file is read.
  EXPECT_EQ(PrepareSettingsFile((dir / "app").string(), ""),
            (dir / "app" / "KELVRIN.INI").string());
}

TEST(SettingsFolders, ConfigFolderHonoursXdg) {
  // The old value is copied into saved because setenv may invalidate the pointer getenv returned.
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  // When XDG_CONFIG_HOME is set, the folder is its value plus /kelvrin.
  EXPECT_EQ(UserConfigFolder(), "/tmp/xdg/kelvrin");
  ::unsetenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Otherwise the folder is HOME/.config/kelvrin; the check is skipped when HOME is unset or
  // empty.
  if (home && home[0]) {
    EXPECT_EQ(UserConfigFolder(), std::string(home) + "/.config/kelvrin");
  }
  // The old value is put back only if one existed; otherwise the variable stays unset as it
  // started.
  if (oldXdg) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(SettingsTest, SaveWorkPathChoosesTheKey) {
  struct Case {
    const char* path;
    const char* key;
    const char* storedKey;  // null: nothing stored
    const char* folder;
  };
  // .app and .rvl in any case, .exp, .hex and .exw pick their key even over the one passed, as
  // /w/x.RVL shows. Otherwise the passed key is used, and an empty one stores nothing. A path with
  // no folder part stores nothing. The stored folder keeps its last separator, / or \.
  const Case cases[] = {
      {"/data/a", "Rvl Path", "Rvl Path", "/data/"},
      {"/prog.app", "", "Rvl Path", "/"},
      {"/w/x.RVL", "Export Path", "Rvl Path", "/w/"},
      {"/out/x.exw", "Export Path", "Export Path", "/out/"},
      {"/e/list.exp", "", "Exp Path", "/e/"},
      {"/h/int.HEX", "", "Hex Path", "/h/"},
      {"/h/part.H00", "Hex Path", "Hex Path", "/h/"},
      {"/d.x/list.ex", "Exp Path", "Exp Path", "/d.x/"},  // forms "..EX"
      {"/d/list.hexa", "", nullptr, nullptr},             // ".EXA", empty key
      {"C:\\data\\p.app", "", "Rvl Path", "C:\\data\\"},
      {"prog.app", "Rvl Path", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::string path = (dir / "w.ini").string();
    fs::remove(path);
    SettingsFile ini(path);
    // The result is judged only by the file it leaves behind.
    SaveWorkPath(ini, c.path, c.key);
    if (!c.storedKey) {
      // When nothing is stored, the file is not even created.
      EXPECT_FALSE(fs::exists(path)) << c.path;
      continue;
    }
    EXPECT_EQ(ReadFile(path), std::string("[Work Paths]\n") + c.storedKey + "=" + c.folder + "\n")
        << c.path;
  }
}

TEST_F(SettingsTest, GetWorkPathReadsTheKeyOfTheExtension) {
  fs::create_directories(dir / "full");
  std::ofstream(dir / "full" / "f.app") << "x";
  fs::create_directories(dir / "empty");
  std::string full = (dir / "full").string() + "/", empty = (dir / "empty").string() + "/";
  SettingsFile ini(Write("[Work Paths]\nRvl Path=" + full + "\nExp Path=.\\\nHex Path=..\\work\\\n"
                         "Export Path=" + empty + "\n"));
  const std::string app = "/opt/kelvrin", docs = "/home/u/Documents";
  // .app and .Rvl both read Rvl Path, so extensions match without regard to case.
  EXPECT_EQ(GetWorkPath(ini, ".app", true, app, docs), full);
  EXPECT_EQ(GetWorkPath(ini, ".Rvl", true, app, docs), full);
  EXPECT_EQ(GetWorkPath(ini, ".exp", true, app, docs), "/opt/kelvrin/");
  EXPECT_EQ(GetWorkPath(ini, ".HEX", true, app, docs), "/opt/kelvrin/../work/");
  EXPECT_EQ(GetWorkPath(ini, ".exw", true, app, docs), empty);
  // An extension with no key gives the documents folder, or the app folder when that argument is
  // empty.
  EXPECT_EQ(GetWorkPath(ini, ".txt", true, app, docs), docs);
  EXPECT_EQ(GetWorkPath(ini, ".txt", true, app, ""), app);
  // When asked to check, a remembered folder without files gives the default.
  EXPECT_EQ(GetWorkPath(ini, ".exw", false, app, docs), docs);
  EXPECT_EQ(GetWorkPath(ini, ".app", false, app, docs), full);
}

}  // namespace
}  // namespace kelvrin
