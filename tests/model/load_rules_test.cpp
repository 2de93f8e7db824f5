// What loading keeps when a file is damaged: a field with a bad number, and a
// side file that exists but cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "compiler/compiler.h"
#include "instructions/display/function_beep.h"
#include "model/ansi.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/table_store.h"
#include "support/fakes.h"
#include "temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
using testing::ReadFile;
using LoadRulesTest = testing::TempFolderTest;

std::string FieldBlock(const std::string& name, const std::string& size) {
  std::string block = "   BEGIN Field\r\n";
  for (auto [key, value] : {std::pair<const char*, std::string>{"Name", name}, {"FieldType", "0"},
                            {"Size", size}, {"Alignment", "49"}, {"Fill", "32"},
                            {"CharacterFrom", "32"}, {"CharacterTo", "122"}})
    block += KeyLine2(key, value) + "\r\n";
  return block + "   END\r\n";
}

TEST_F(LoadRulesTest, AFieldWithABadNumberIsNotKept) {
  struct Case { const char* badSize; };
  for (Case c : {Case{"x"}, Case{"99999"}, Case{""}}) {
    Harness h;
    const std::string table = "BEGIN Table\r\n   Name                     = T\r\n"
                              "   MaxRecords               = 4\r\n" +
                              FieldBlock("A", "3") + FieldBlock("B", c.badSize) + FieldBlock("C", "2") +
                              "END\r\n";
    const std::string path = (dir / "f.app").string();
    std::ofstream(path, std::ios::binary) << "VERSION 1.0\r\n" << table << "BEGIN Table\r\n"
                                          << "   Name                     = U\r\nEND\r\n";
    std::ofstream(dir / "T.dat", std::ios::binary) << "abc;de\r\n";
    ASSERT_TRUE(ReadProgramFile(path, h.program()).read);

    // The table keeps the field read before the bad one; the reader keeps
    // the table and goes on with the next section.
    Program& p = h.program();
    ASSERT_EQ(p.Tables.size(), 2u) << c.badSize;
    ASSERT_EQ(p.Tables[0].Fields.size(), 1u) << c.badSize;
    EXPECT_EQ(p.Tables[0].Fields[0].Name, "A");
    EXPECT_EQ(p.Tables[1].Name, "U");

    // Saved back without the half-read field.
    ASSERT_TRUE(WriteProgramFile(p, path, h.window.ModelChoice()).saved);
    const std::string saved = ReadFile(path);
    EXPECT_NE(saved.find("BEGIN Table\r\n   Name                     = T\r\n"
                         "   MaxRecords               = 4\r\n" + FieldBlock("A", "3") + "END\r\n"),
              std::string::npos)
        << saved;

    // The data file splits into the one field: nothing empty in between.
    p.MyPath = dir.string();
    p.AppendLine(std::make_unique<BaseFunction>("B", std::make_unique<FunctionBeep>()));
    ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
    EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "abc");
    EXPECT_EQ(h.run().Store.FieldCount(1), 1);
  }
}

TEST_F(LoadRulesTest, OnlyAMissingSideFileSelectsTheDefaultModel) {
  const std::string path = (dir / "s.app").string();
  std::ofstream(path, std::ios::binary) << "VERSION 1.0\r\n";
  struct Case {
    const char* name;
    std::function<bool()> makeSide;  // false: cannot be arranged here
    size_t chosen;
  } cases[] = {
      {"missing", [] { return true; }, 0},
      {"a folder", [&] { return fs::create_directory(dir / "s.RVT"); }, 2},
      {"without read permission",
       [&] {
         std::ofstream(dir / "s.RVT", std::ios::binary) << "Quadrel 852\r\n";
         fs::permissions(dir / "s.RVT", fs::perms::none);
         return ::geteuid() != 0;  // root reads it all the same
       },
       2},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir / "s.RVT");
    Harness h;
    h.window.chosen = 2;
    if (!c.makeSide()) continue;
    const ProgramFileRead read = ReadProgramFile(path, h.program());
    ASSERT_TRUE(read.read) << c.name;
    TakeSideFile(h.window, h.program(), read.side);
    EXPECT_EQ(h.window.chosen, c.chosen) << c.name;
    std::error_code ec;
    fs::permissions(dir / "s.RVT", fs::perms::owner_all, fs::perm_options::replace, ec);
  }
}

}  // namespace
}  // namespace kelvrin

namespace kelvrin {
namespace {

// The checked look-ups: one error type whose message is a numbered text
// followed by what is missing.
TEST(CheckedLookups, OneErrorTypeWithANumberedText) {
  Program p;
  p.Registers.resize(2);
  p.Tables.resize(1);
  p.Tables[0].Name = "Stock";
  p.Tables[0].Fields.resize(3);
  const Program& c = p;
  EXPECT_EQ(&p.TableAt(1), &p.Tables[0]);
  EXPECT_EQ(&c.RegisterAt(2), &p.Registers[1]);
  EXPECT_EQ(&c.TableAt(1).FieldAt(3), &p.Tables[0].Fields[2]);
  struct Case {
    std::function<void()> lookUp;
    std::string message;
  } cases[] = {
      {[&] { p.TableAt(2); }, LoadStringResource(Text::NoTableAtPosition) + " 2"},
      {[&] { c.TableAt(0); }, LoadStringResource(Text::NoTableAtPosition) + " 0"},
      {[&] { p.RegisterAt(9); }, LoadStringResource(Text::NoRegisterAtPosition) + " 9"},
      {[&] { c.RegisterAt(-1); }, LoadStringResource(Text::NoRegisterAtPosition) + " -1"},
      {[&] { p.Tables[0].FieldAt(4); }, LoadStringResource(Text::NoFieldAtPosition) + " Stock 4"},
      {[&] { c.Tables[0].FieldAt(0); }, LoadStringResource(Text::NoFieldAtPosition) + " Stock 0"},
  };
  for (const Case& k : cases) {
    try {
      k.lookUp();
      ADD_FAILURE() << k.message;
    } catch (const ReferenceError& e) {
      EXPECT_EQ(e.what(), k.message);
    }
  }
}

}  // namespace
}  // namespace kelvrin

namespace kelvrin {
namespace {

// A path from the file system is UTF-8; the messages are Windows-1252.
TEST_F(LoadRulesTest, NonAsciiProgramNamesShowInMessagesAsTheUserWroteThem) {
  const std::string path = (dir / "R\xC3\xA9sum\xC3\xA9.app").string();  // "Résumé.app"
  const std::string shown = Utf8ToAnsi(path);
  ASSERT_NE(shown.find("R\xE9sum\xE9.app"), std::string::npos);

  Program p;
  p.Registers.resize(1);
  ASSERT_TRUE(WriteProgramFile(p, path, "Quadrel 831").saved);
  EXPECT_TRUE(fs::exists(dir / "R\xC3\xA9sum\xC3\xA9.RVT"));
  Program reloaded;
  const ProgramFileRead read = ReadProgramFile(path, reloaded);
  ASSERT_TRUE(read.read);
  EXPECT_EQ(reloaded.Registers.size(), 1u);
  EXPECT_TRUE(ReadMessages(path, read).empty());

  const std::string missing = (dir / "no f\xC3\xBChrer" / "R\xC3\xA9sum\xC3\xA9.app").string();
  const ProgramFileWrite written = WriteProgramFile(p, missing, "Quadrel 831");
  EXPECT_FALSE(written.saved);
  const std::string saveMessage = SaveFailureMessage(written);
  EXPECT_EQ(saveMessage.rfind(LoadStringResource(Text::ProgramNotSaved) + "\n" + Utf8ToAnsi(missing) + "\n", 0), 0u)
      << saveMessage;
  EXPECT_EQ(saveMessage.find("\xC3"), std::string::npos);

  const ProgramFileRead refused = ReadProgramFile(missing, p);
  EXPECT_FALSE(refused.read);
  // The path as the user wrote it, then the system's reason.
  const std::string loadMessage = ReadMessages(missing, refused).at(0).text;
  EXPECT_EQ(loadMessage.rfind(LoadStringResource(Text::ProgramFileUnreadable) + "\n" + Utf8ToAnsi(missing) + "\n", 0), 0u)
      << loadMessage;

  // Bytes that are not UTF-8 are kept as they are.
  EXPECT_EQ(SystemTextToMessage("caf\xE9"), "caf\xE9");
  EXPECT_EQ(SystemTextToMessage("caf\xC3\xA9"), "caf\xE9");
}

}  // namespace
}  // namespace kelvrin
