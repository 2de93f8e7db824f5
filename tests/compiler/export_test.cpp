/*
 * Tests the export into a folder and the second export file. OnExport writes a list file first,
 * then the configuration file, one .inp file per table and then the command file, with each line
 * ending in CRLF. A failed check or an unsafe table name writes nothing, and the first file that
 * cannot be written stops the rest with a message. The fixture gives each test a temporary folder
 * as the program's path and a harness whose fake interface records messages, the hourglass and
 * pauses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "compiler/command_bytes.h"
#include "compiler/compiler.h"
#include "compiler/probe_instruction.h"
#include "model/micro_constants.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "support/slow_device.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::AddProbe;
using testing::ATurnBetweenEach;
using testing::E;
using testing::Harness;
using testing::ReadFile;
using testing::SlowDevice;
using testing::WriteFile;


class ExportTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The expected command file's first frame carries Program1, the name given here.
    h.window.caption = "Program1.app";
    h.program().MyPath = dir.string();
  }

  void AddTable(const std::string& name, int fields) {
    Table t;
    t.Name = name;
    t.MaxRecords = 10;
    for (int k = 0; k < fields; ++k) {
      Field f;
      // Each expected field line shows these settings: size 004, characters from space (32) to z
      // (122) and alignment 1.
      f.Name = "F" + std::to_string(k + 1); f.Size = 4; f.Fill = ' '; f.CharacterFrom = 32;
      f.CharacterTo = 122; f.Alignment = '1';
      t.Fields.push_back(f);
    }
    h.program().Tables.push_back(t);
  }
  std::string Path() const { return dir.string() + "/"; }

  Harness h;
};

TEST_F(ExportTest, WritesTheListConfigurationTableAndCommandFiles) {
  AddTable("ITEMS", 2);
  AddTable("Prices", 0);
  // A data file beside the tables is neither copied nor listed; only the .inp files stand for
  // tables.
  WriteFile(dir / "ITEMS.dat", "never exported\r\n");
  AddProbe(h.program(), "A", 2);
  AddProbe(h.program(), "Msg", 0);
  // B's jump to A becomes MicroJump(0), because A is the first line. Msg emits nothing, so the
  // command file holds A's two beeps and then that jump.
  AddProbe(h.program(), "B", 0).JumpTo = "A";

  // The base name is everything before the first dot, so demo.v1.exp gives demo.cfg and demo.cmd
  // rather than demo.v1.cfg.
  ASSERT_TRUE(OnExport(h.ctx, h.program(), "demo.v1.exp", Path()));
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_FALSE(h.ui.hourglass);
  EXPECT_EQ(ReadFile(dir / "demo.v1.exp"), "demo.cfg\r\nITEMS.inp\r\nPrices.inp\r\ndemo.cmd\r\n");
  EXPECT_EQ(ReadFile(dir / "demo.cfg"), OnCommand(h.ctx, h.program().Conf) + "\r\n" +
                                            OnMessageCommand(h.ctx, h.program().Conf) + "\r\n");
  EXPECT_EQ(ReadFile(dir / "ITEMS.inp"), E("R3ITEMS   00000800000010020") + "\r\n" +
                                             E("F00F1        004  z1") + "\r\n" +
                                             E("F01F2        004  z1") + "\r\n");
  EXPECT_EQ(ReadFile(dir / "Prices.inp"), E("R3Prices  00000000000010001") + "\r\n");
  const std::string beep = MicroBeep('1', '2', '3');
  EXPECT_EQ(ReadFile(dir / "demo.cmd"), E("R5Program10000192000000301:") + "\r\n" +
                                            E("F00SourceCode064  z1") + "\r\n" + beep + "\r\n" + beep +
                                            "\r\n" + MicroJump(0) + "\r\n");
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 6);  // the five written and the data file
}

TEST_F(ExportTest, ANameWithoutDotIsItsOwnBaseName) {
  AddProbe(h.program(), "A", 1);
  ASSERT_TRUE(OnExport(h.ctx, h.program(), "demo", Path()));
  // With no tables, the list names only the configuration and command files, and it is written
  // under the given name unchanged.
  EXPECT_EQ(ReadFile(dir / "demo"), "demo.cfg\r\ndemo.cmd\r\n");
  EXPECT_TRUE(fs::exists(dir / "demo.cfg"));
  EXPECT_TRUE(fs::exists(dir / "demo.cmd"));
}

TEST_F(ExportTest, AFailedCheckOrAnUnsafeTableNameWritesNothing) {
  WriteFile(dir / "demo.exp", "earlier");
  // The check fails: a program without micro-instructions.
  AddProbe(h.program(), "Msg", 0);
  EXPECT_FALSE(OnExport(h.ctx, h.program(), "demo.exp", Path()));
  EXPECT_EQ(h.ui.messages.back().text, LoadStringResource(Text::ProgramHasNoInstructions));

  // A table name that would become a path outside the folder.
  AddProbe(h.program(), "A", 1);
  // The check now passes, so the refusal comes from the table name, which is reported with the
  // name appended.
  AddTable("../up", 1);
  EXPECT_FALSE(OnExport(h.ctx, h.program(), "demo.exp", Path()));
  EXPECT_EQ(h.ui.messages.back().text, LoadStringResource(Text::TableNameNotFileName) + "../up");
  EXPECT_EQ(h.ui.messages.back().icon, MsgIcon::Critical);
  EXPECT_FALSE(h.ui.hourglass);
  EXPECT_EQ(ReadFile(dir / "demo.exp"), "earlier");
  EXPECT_FALSE(fs::exists(dir.parent_path() / "up.inp"));
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ExportTest, StopsAtTheFirstFileThatCannotBeWritten) {
  AddTable("T", 1);
  AddProbe(h.program(), "A", 1);
  fs::create_directories(dir / "demo.cfg");  // the configuration file cannot take its place
  EXPECT_FALSE(OnExport(h.ctx, h.program(), "demo.exp", Path()));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  // rfind from position 0 is a prefix test: the message must start with the stopped-at text
  // followed by the full path of demo.cfg.
  EXPECT_EQ(h.ui.messages[0].text.rfind(LoadStringResource(Text::ExportStoppedAtFile) + "\n" + Path() + "demo.cfg\n", 0), 0u)
      << h.ui.messages[0].text;
  // The list is written before the configuration file, and nothing is written after the failed
  // one: no table file and no command file.
  EXPECT_TRUE(fs::exists(dir / "demo.exp"));
  EXPECT_FALSE(fs::exists(dir / "T.inp"));
  EXPECT_FALSE(fs::exists(dir / "demo.cmd"));
  EXPECT_FALSE(h.ui.hourglass);
}

// A slow device (a network folder) takes an export's bytes a few at a time.
// Both exports give the windows a turn after every write, so that they
// paint, and a close is taken and said, while the files are still being
// written; the files are those written at once.
TEST_F(ExportTest, WritesInPiecesLetTheWindowsPaintAfterEachWrite) {
  AddTable("ITEMS", 2);
  for (int i = 0; i < 20; ++i) AddProbe(h.program(), "L" + std::to_string(i), 2);
  const fs::path once = dir / "once", pieces = dir / "pieces";
  fs::create_directories(once);
  fs::create_directories(pieces);
  ASSERT_TRUE(OnExport(h.ctx, h.program(), "demo.exp", once.string() + "/"));
  ASSERT_TRUE(WriteExwFile(h.ctx, h.program(), (once / "demo.exw").string()));

  // Each export gets its own SlowDevice, so the pauses recorded before its writes are counted
  // apart.
  SlowDevice set(h.ui, 16), exw(h.ui, 16);
  ASSERT_TRUE(OnExport(h.ctx, h.program(), "demo.exp", pieces.string() + "/", set));
  ASSERT_TRUE(WriteExwFile(h.ctx, h.program(), (pieces / "demo.exw").string(), exw));
  EXPECT_GT(set.pausesBeforeWrites.size(), 30u);
  // The windows must have had a turn between writes, as ATurnBetweenEach judges from the recorded
  // pauses.
  EXPECT_TRUE(ATurnBetweenEach(set.pausesBeforeWrites)) << ::testing::PrintToString(set.pausesBeforeWrites);
  EXPECT_GT(exw.pausesBeforeWrites.size(), 10u);
  EXPECT_TRUE(ATurnBetweenEach(exw.pausesBeforeWrites)) << ::testing::PrintToString(exw.pausesBeforeWrites);
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_EQ(h.ui.slept, 0);

  int files = 0;
  for (const auto& e : fs::directory_iterator(once)) {
    ++files;
    EXPECT_EQ(ReadFile(pieces / e.path().filename()), ReadFile(e.path())) << e.path().filename();
  }
  // once holds demo.exp, demo.cfg, ITEMS.inp, demo.cmd and demo.exw, and pieces must hold the same
  // five files byte for byte.
  EXPECT_EQ(files, 5);
  EXPECT_EQ(std::distance(fs::directory_iterator(pieces), {}), files);
}

TEST(SplitCommands, OneCommandALineAndOneCharacterWithoutAFrame) {
  EXPECT_EQ(SplitCommands(E("S1") + E("2ab|")), (std::vector<std::string>{E("S1"), E("2ab|")}));
  // Bytes outside any frame are split one character per entry.
  EXPECT_EQ(SplitCommands("ab"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(SplitCommands("").empty());
}

TEST_F(ExportTest, SecondExportFileBytes) {
  const fs::path file = dir / "prog.exw";
  std::string text = E("S1") + std::string(300, 'x');
  // The earlier file is longer than the new one, so the write must truncate it to exactly header
  // plus text.
  WriteFile(file, std::string(1000, 'o'));  // a longer earlier export
  ASSERT_TRUE(WriteExwFile(h.ctx, file.string(), text));
  // The file comes to 308 bytes, so the text is 304 bytes (0x0130), which the last two header
  // bytes carry low byte first.
  EXPECT_EQ(ReadFile(file), std::string("\x08\x00\x30\x01", 4) + text);

  // An empty text (a failed check) leaves the file as it was.
  EXPECT_FALSE(WriteExwFile(h.ctx, file.string(), ""));
  // The file still holds the 308 bytes of the last write, and an empty text is refused without a
  // message.
  EXPECT_EQ(ReadFile(file).size(), 308u);
  EXPECT_TRUE(h.ui.messages.empty());

  // A text the 16-bit length word cannot carry is refused.
  EXPECT_FALSE(WriteExwFile(h.ctx, file.string(), std::string(65536, 'x')));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::CommandTextTooLong));
  EXPECT_EQ(ReadFile(file).size(), 308u);
  // 65535, the largest value the word carries, is accepted and shows as ff ff.
  EXPECT_TRUE(WriteExwFile(h.ctx, file.string(), std::string(65535, 'x')));
  EXPECT_EQ(ReadFile(file).substr(0, 4), std::string("\x08\x00\xff\xff", 4));

  // A file that cannot be written says so with its path.
  EXPECT_FALSE(WriteExwFile(h.ctx, (dir / "no" / "such.exw").string(), text));
  EXPECT_EQ(h.ui.messages.back().text.rfind(LoadStringResource(Text::FileNotWritten) + "\n" + (dir / "no" / "such.exw").string(), 0), 0u);
}

}  // namespace
}  // namespace kelvrin
