/*
 * Checks the command text the compiler builds for a program, part by part and as a whole. The
 * whole text runs in this order: options, clock, start-up message, each table's definition
 * followed by its records, then the program header and its instructions. Each fixture run fixes
 * the clock and the window caption so the text is predictable. Refusals are checked the same way:
 * an empty text and exactly one message that names the cause.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/command_bytes.h"
#include "compiler/compiler.h"
#include "compiler/probe_instruction.h"
#include "model/micro_constants.h"
#include "model/texts.h"
#include "support/fakes.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::AddProbe;
using testing::E;
using testing::Harness;
using testing::WriteFile;


// Every test here starts from a fixed clock and a caption, so the clock command and the program
// name in the header are known in advance.
class CommandTextTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    h.ui.now = std::tm{};
    // std::tm counts years from 1900 and months from 0, so year 101 and month 1 give 2001-02-03
    // 04:05:06, which the clock command writes as "Z010203040506".
    h.ui.now.tm_year = 101; h.ui.now.tm_mon = 1; h.ui.now.tm_mday = 3;
    h.ui.now.tm_hour = 4; h.ui.now.tm_min = 5; h.ui.now.tm_sec = 6;
    h.window.caption = "/home/u/demo.app";
  }

  // The reference points into the program's Tables vector, so it stays valid only until that
  // vector grows again.
  Table& AddItems() {
    h.program().Tables.push_back(testing::ItemsTable());
    return h.program().Tables.back();
  }

  Harness h;
};

TEST_F(CommandTextTest, WholeTextOfAProgramWithOptionsTableDataAndLines) {
  Configuration& c = h.program().Conf;
  c.BaudRate = '6'; c.DataBits = '0'; c.Parity = '1'; c.Comunication = '2'; c.Interface = '1';
  c.ID = 7; c.Delay = 3; c.CheckSum = '0';
  c.MessageRow1 = "Row1";
  c.MessageRow2 = "Row2 is longer than the display";
  c.MessageRow3 = "";
  c.MessageRow4 = "X";
  AddItems();
  h.program().MyPath = dir.string();
  // "\n\r" with nothing between gives an empty line, and "last" has no line end yet still counts:
  // four records, "4001", "A B", "" and "last", hence E("2").
  WriteFile(dir / "ITEMS.dat", "4001\r\nA B\n\rlast");
  AddProbe(h.program(), "One", 2);
  AddProbe(h.program(), "Msg", 0);
  AddProbe(h.program(), "Two", 0).JumpTo = "ONE";

  const std::string beep = MicroBeep('1', '2', '3');
  // Each message row is cut or padded to 16 columns, and an empty row becomes 16 spaces. In the
  // header, 0000192 is 3 × 64, the SourceCode field's size 064 times three records, matching the
  // invalid count of 3.
  const std::string expected =
      E("S610107032\"#-") + E("Z010203040506") +
      E("IRow1            Row2 is longer t                X               ") +
      E("R3ITEMS   00018000000100020") + E("F00Code      013  z1") + E("F01Quantity100050090") +
      E("24001") + E("2A B") + E("2") + E("2last") +
      E("R5demo.app0000192000000301:") + E("F00SourceCode064  z1") + beep + beep + MicroJump(0);
  int16_t invalid = 0;
  EXPECT_EQ(OnCommand(h.ctx, h.program(), &invalid), expected);
  EXPECT_EQ(invalid, 3);
  EXPECT_EQ(h.ui.status, (std::vector<std::string>{LoadStringResource(Text::CheckingProgram)}));
  EXPECT_TRUE(h.ui.messages.empty());

  // The second export's text is the same and shows no status text.
  EXPECT_EQ(OnCommandAll(h.ctx, h.program()), expected);
  // OnCommandAll added no status line: the list still holds only the one from OnCommand.
  EXPECT_EQ(h.ui.status.size(), 1u);
}

TEST_F(CommandTextTest, ProgramWithoutTablesHasTheHeaderAfterTheMessage) {
  AddProbe(h.program(), "A", 1);
  h.window.caption = "Prog";
  std::string text = OnCommand(h.ctx, h.program());
  std::string head = OnCommand(h.ctx, h.program().Conf) + E("Z010203040506") +
                     OnMessageCommand(h.ctx, h.program().Conf) + E("R5Prog    0000064000000101:");
  EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST_F(CommandTextTest, StartUpMessageFollowsTheModelsColumns) {
  Configuration& c = h.program().Conf;
  c.MessageRow1 = "AAAAAAAAAAAAAAAAAAAAAA";
  c.MessageRow2 = "B";
  c.MessageRow3 = "C";
  c.MessageRow4 = "DDDDDDDDDDDDDDDDDDDD";
  // Whatever the column count, the message is 64 characters: four rows of `columns` each, then cut
  // or padded. With 12 columns that is 48 characters plus 16 spaces.
  struct Case { int16_t columns; std::string rows; } cases[] = {
      {16, "AAAAAAAAAAAAAAAAB               C               DDDDDDDDDDDDDDDD"},
      {20, "AAAAAAAAAAAAAAAAAAAAB                   C                   DDDD"},
      {12, "AAAAAAAAAAAAB           C           DDDDDDDDDDDD                "},
  };
  for (const Case& k : cases) {
    h.window.models[0].Columns = k.columns;
    EXPECT_EQ(OnMessageCommand(h.ctx, c), E("I" + k.rows)) << k.columns;
  }
}

TEST_F(CommandTextTest, TableDefinitionForms) {
  Table t;
  t.Name = "LONGERNAME";
  t.MaxRecords = 0;
  Field f;
  f.Name = "F"; f.Size = 7; f.Fill = '0'; f.CharacterFrom = '0'; f.CharacterTo = '9'; f.Alignment = '0';
  t.Fields = {f};
  // The third argument is the table's position, and the last character is '0' plus one less than
  // it: 1 gives '0', 2 gives '1' and 11 gives ':'. With no records the first seven digits are all
  // zero.
  EXPECT_EQ(OnCommand(h.ctx, t, 2), E("R3LONGERNA00000000000000011") + E("F00F         0070090"));
  // 29 characters are the 27-character definition between its two ESC characters, so the field
  // commands are cut off.
  EXPECT_EQ(OnCommand(h.ctx, t, 11).substr(0, 29), E("R3LONGERNA0000000000000001:"));
  t.Fields.clear();
  EXPECT_EQ(OnCommand(h.ctx, t, 1), E("R3LONGERNA00000000000000000"));
}

TEST_F(CommandTextTest, ATableTooLargeForItsDefinitionFailsTheBuild) {
  // 10 000 records of 1000 characters would reach the terminal as 0000000.
  Table& t = AddItems();
  t.MaxRecords = 10000;
  // 995 plus the quantity's 5 makes records of 1000 characters.
  t.Fields[0].Size = 995;
  AddProbe(h.program(), "A", 1);
  int16_t invalid = 0;
  EXPECT_EQ(OnCommand(h.ctx, h.program(), &invalid), "");
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::TableTooLarge) + "ITEMS");
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
}

TEST_F(CommandTextTest, ControlCharactersInOptionsNamesAndRecordsFailTheBuild) {
  struct Case {
    const char* name;
    std::function<void(Program&)> spoil;
    std::string message;
  } cases[] = {
      {"frame character", [](Program& p) { p.Conf.SOB = 27; }, LoadStringResource(Text::OptionsHoldControl)},
      {"message row", [](Program& p) { p.Conf.MessageRow2 = "a\x1b" "b"; }, LoadStringResource(Text::OptionsHoldControl)},
      {"table name", [](Program& p) { p.Tables[0].Name = "IT\x1bS"; }, LoadStringResource(Text::TableNameHoldsControl) + "IT\x1bS"},
      {"field name", [](Program& p) { p.Tables[0].Fields[1].Name = "Q\t"; }, LoadStringResource(Text::TableNameHoldsControl) + "ITEMS"},
      {"data record", [](Program&) {}, LoadStringResource(Text::TableRecordHoldsControl) + "ITEMS" + LoadStringResource(Text::RecordNumberPrefix) + "2"},
  };
  for (const Case& k : cases) {
    // Each case gets its own Harness, so one case's message cannot count toward the next.
    Harness local;
    local.window.caption = h.window.caption;
    Program& p = local.program();
    // The table is added to h's program only to be copied; clearing first stops h's list from
    // growing with each case.
    h.program().Tables.clear();
    p.Tables = {AddItems()};
    p.MyPath = dir.string();
    // Only the data-record case has a second line holding ESC, so the refusal names record 2.
    WriteFile(dir / "ITEMS.dat", std::string(k.name) == "data record" ? "ok\r\nbad\x1b" "S\r\n" : "ok\r\n");
    AddProbe(p, "A", 1);
    k.spoil(p);
    EXPECT_EQ(OnCommand(local.ctx, p), "") << k.name;
    ASSERT_EQ(local.ui.messages.size(), 1u) << k.name;
    EXPECT_EQ(local.ui.messages[0].text, k.message) << k.name;
  }
}

TEST_F(CommandTextTest, DataFilesAreFoundInsideTheProgramsFolderOnly) {
  fs::create_directories(dir / "prog");
  WriteFile(dir / "outside.dat", "secret\n");
  WriteFile(dir / "prog" / "items.DAT", "r1\nr2\n");
  struct Case {
    std::string name, myPath, records;
  } cases[] = {
      {"ITEMS", (dir / "prog").string(), E("2r1") + E("2r2")},  // case-insensitive
      {"ITEMS", "", ""},                                        // never saved: no data files
      {"../outside", (dir / "prog").string(), ""},             // would leave the folder
      {"NONE", (dir / "prog").string(), ""},
  };
  for (const Case& k : cases) {
    Harness local;
    Table t;
    t.Name = k.name;
    local.program().Tables.push_back(t);
    local.program().MyPath = k.myPath;
    AddProbe(local.program(), "A", 1);
    std::string text = OnCommand(local.ctx, local.program());
    std::string definition = OnCommand(local.ctx, t, 1);
    size_t at = text.find(definition);
    ASSERT_NE(at, std::string::npos) << k.name;
    std::string after = text.substr(at + definition.size());
    // The records lie between the table's definition and the next R5 header, so that span is
    // compared.
    EXPECT_EQ(after.substr(0, after.find("\x1bR5")), k.records) << k.name;
  }
}

TEST_F(CommandTextTest, AnUnreadableDataFileFailsTheBuild) {
  AddItems();
  h.program().MyPath = dir.string();
  // The name exists, but the link points at nothing, so the file cannot be opened.
  fs::create_symlink(dir / "missing-target", dir / "ITEMS.dat");
  AddProbe(h.program(), "A", 1);
  EXPECT_EQ(OnCommand(h.ctx, h.program()), "");
  ASSERT_EQ(h.ui.messages.size(), 1u);
  // Only the text's start is checked: the message begins with the refusal and the table name, and
  // whatever follows the newline is not compared.
  EXPECT_EQ(h.ui.messages[0].text.rfind(LoadStringResource(Text::TableDataUnreadableForTable) + "ITEMS\n", 0), 0u)
      << h.ui.messages[0].text;
}

TEST(CompilerCommands, ClockAndHeader) {
  std::tm t{};
  t.tm_year = 99; t.tm_mon = 11; t.tm_mday = 31; t.tm_hour = 23; t.tm_min = 59; t.tm_sec = 58;
  // tm_year 99 gives "99", and tm_mon 11 gives month 12.
  EXPECT_EQ(DateTimeCommand(t), E("Z991231235958"));
  Harness h;
  h.window.caption = "Program12.app";
  h.window.SetModelChoice("Quadrel 874");  // 15 tables
  // 0001792 is 28 records of the 64-character SourceCode field.
  EXPECT_EQ(ProgramHeaderCommand(h.ctx, 28), E("R5Program10001792000002801?") + E("F00SourceCode064  z1"));
}

}  // namespace
}  // namespace kelvrin
