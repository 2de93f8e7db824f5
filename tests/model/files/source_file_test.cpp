/*
 * Checks that program files are written and read back exactly. WriteProgramFile produces CRLF text
 * plus a side file named after the program that holds the model name. ReadProgramFile either loads
 * a file or refuses it and leaves the Program untouched. ReadMessages and SaveFailureMessage turn
 * those results into user messages. The rest covers labels compared without case, clipboard text
 * and line buffers as line sources, key-line formatting and number parsing, and field checks.
 * Tests built on TempFolderTest write into its dir.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "model/ansi.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"
#include "support/fakes.h"
#include "model/temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::Harness;

using testing::ReadFile;
using SourceFileTest = testing::TempFolderTest;

// Exact bytes a default Program saves: a version line, then one Configuration section. Each key
// sits on a KeyLine1 line, and character-valued options are written as their codes, so the default
// BaudRate '5' appears as 53.
const char* kNewProgram =
    "VERSION 1.0\r\n"
    "BEGIN Configuration\r\n"
    "   BaudRate                 = 53\r\n"
    "   DataBits                 = 49\r\n"
    "   Parity                   = 50\r\n"
    "   Comunication             = 49\r\n"
    "   Interface                = 49\r\n"
    "   ID                       = 1\r\n"
    "   Delay                    = 0\r\n"
    "   CheckSum                 = 49\r\n"
    "   SOB                      = 34\r\n"
    "   EOB                      = 45\r\n"
    "   EOT                      = 35\r\n"
    "   MessageRow1              =     Orvalinte   \r\n"
    "   MessageRow2              =      Kelvrin    \r\n"
    "   MessageRow3              =        New      \r\n"
    "   MessageRow4              =    Application  \r\n"
    "   Intensity                = 51\r\n"
    "   Note                     = 52\r\n"
    "   Period                   = 49\r\n"
    "END\r\n";

// A default program saves whole, and its side file gets the model name given to WriteProgramFile
// followed by CRLF.
TEST_F(SourceFileTest, NewProgramSavesExactTextAndSideFile) {
  Program p;
  // The side file shares the program's path with its extension replaced by RVT; SideFilePath below
  // pins the rule.
  const ProgramFileWrite written = WriteProgramFile(p, (dir / "prog.app").string(), "Quadrel 831");
  ASSERT_TRUE(written.saved);
  EXPECT_TRUE(written.sideWritten);
  EXPECT_EQ(ReadFile(dir / "prog.app"), kNewProgram);
  EXPECT_EQ(ReadFile(dir / "prog.RVT"), "Quadrel 831\r\n");
}

// With the fourth argument true, an EXPORT line follows VERSION. Reading the file back and saving
// again must give the same bytes.
TEST_F(SourceFileTest, RegistersTablesFieldsRoundTripByteForByte) {
  Program p;
  p.Registers.resize(2);
  p.Registers[0].Name = "Status";
  p.Registers[1].Name = "Qty";
  Table t;
  t.Name = "ITEMS";
  t.MaxRecords = 500;
  Field f;
  // Alignment '1' and Fill ' ' are chars, so they are saved as 49 and 32, as the expected block
  // shows.
  f.Name = "CODE"; f.FieldType = 0; f.Size = 13; f.Alignment = '1'; f.Fill = ' ';
  f.CharacterFrom = 32; f.CharacterTo = 122;
  t.Fields.push_back(f);
  // The same Field is reused, so the second field keeps CODE's Alignment and Fill and changes only
  // the members set here.
  f.Name = "WHEN"; f.FieldType = 2; f.Size = 8; f.CharacterFrom = 45; f.CharacterTo = 57;
  t.Fields.push_back(f);
  p.Tables.push_back(t);
  p.Conf.MessageRow2 = "short";
  std::string path = (dir / "a.app").string();
  ASSERT_TRUE(WriteProgramFile(p, path, "Quadrel 831", true).saved);
  std::string first = ReadFile(path);
  EXPECT_NE(first.find("VERSION 1.0\r\nEXPORT\r\nBEGIN Configuration\r\n"), std::string::npos);
  EXPECT_NE(first.find("BEGIN Register\r\n   Name                     = Status\r\nEND\r\n"),
            std::string::npos);
  EXPECT_NE(first.find("BEGIN Table\r\n   Name                     = ITEMS\r\n"
                       "   MaxRecords               = 500\r\n   BEGIN Field\r\n"
                       "      Name                     = CODE\r\n"
                       "      FieldType                = 0\r\n"
                       "      Size                     = 13\r\n"
                       "      Alignment                = 49\r\n"
                       "      Fill                     = 32\r\n"
                       "      CharacterFrom            = 32\r\n"
                       "      CharacterTo              = 122\r\n   END\r\n"),
            std::string::npos);

  Program p2;
  ASSERT_TRUE(ReadProgramFile(path, p2).read);
  EXPECT_EQ(p2.Registers.size(), 2u);
  // The two registers read back with the values these lines pin: "00" for the first and empty text
  // for the second.
  EXPECT_EQ(p2.Registers[0].Value.ToText(), "00");
  EXPECT_EQ(p2.Registers[1].Value.ToText(), "");
  ASSERT_EQ(p2.Tables.size(), 1u);
  EXPECT_EQ(p2.Tables[0].Fields[1].CharacterTo, 57);
  // An unpadded message row survives the round trip as it was set.
  EXPECT_EQ(p2.Conf.MessageRow2, "short");
  ASSERT_TRUE(WriteProgramFile(p2, path, "Quadrel 831", true).saved);
  // Saving the reloaded program must reproduce the first save exactly, so nothing is lost or
  // reformatted on reading.
  EXPECT_EQ(ReadFile(path), first);
}

// The first line must be exactly "VERSION 1.0" (other cases accept 2.0), so a lower-case line, one
// with a trailing blank, an empty line and a missing file are all refused.
TEST_F(SourceFileTest, BadFirstLineOrMissingFileShows338AndReadsNothing) {
  for (std::string first : {"version 1.0", "VERSION 1.0 ", "", "MISSING"}) {
    Program p;
    p.Registers.resize(1);
    p.Registers[0].Name = "kept";
    std::string path = (dir / "bad.app").string();
    // Removing first makes the MISSING case truly absent and gives every other case a fresh file.
    fs::remove(path);
    if (first != "MISSING") std::ofstream(path, std::ios::binary) << first << "\r\nBEGIN Register\r\nEND\r\n";
    const ProgramFileRead read = ReadProgramFile(path, p);
    EXPECT_FALSE(read.read) << first;
    const std::vector<FileMessage> messages = ReadMessages(path, read);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
    // rfind with position 0 tests only that the text starts with the unreadable message and the
    // path, whatever follows them.
    EXPECT_EQ(messages[0].text.rfind(LoadStringResource(Text::ProgramFileUnreadable) + "\n" + path, 0), 0u);
    // A refused file must not touch the program: the one register named "kept" is still there.
    EXPECT_EQ(p.Registers.size(), 1u);
    EXPECT_EQ(p.Registers[0].Name, "kept");
  }
}

// VERSION 2.0 is accepted, and LF, CR and CRLF may be mixed. The last END needs no line end at
// all.
TEST_F(SourceFileTest, Version2LoadsAndLineEndsOfAnyKindAreRead) {
  Program p;
  std::string path = (dir / "v2.app").string();
  std::ofstream(path, std::ios::binary)
      << "VERSION 2.0\nBEGIN Register\r   Name                     = A\r\nEND\nBEGIN Register\r\nEND";
  ASSERT_TRUE(ReadProgramFile(path, p).read);
  ASSERT_EQ(p.Registers.size(), 2u);
  EXPECT_EQ(p.Registers[0].Name, "A");
}

// Each function carries a distinct label, so the two lines past kMaxLines are counted in
// beyondLimit, not listed as dropped duplicates.
TEST_F(SourceFileTest, LinesBeyondTheLimitAreCountedNotTakenForDuplicates) {
  Program p;
  std::string path = (dir / "big.app").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "VERSION 1.0\r\n";
    for (int i = 0; i < Program::kMaxLines + 2; ++i)
      out << "BEGIN Function\r\n   Label                    = L" << i << "\r\nEND\r\n";
  }
  const ProgramFileRead read = ReadProgramFile(path, p);
  ASSERT_TRUE(read.read);
  EXPECT_EQ(p.LineCount(), Program::kMaxLines);
  EXPECT_TRUE(read.dropped.empty());
  EXPECT_EQ(read.beyondLimit, 2);
  const std::vector<FileMessage> messages = ReadMessages(path, read);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
  // The message puts the count after TooManyLines, then asks for a new name because the file was
  // not loaded whole.
  EXPECT_EQ(messages[0].text, LoadStringResource(Text::TooManyLines) + " 2\n" + LoadStringResource(Text::NotLoadedWholeAsksNewName));
  EXPECT_FALSE(read.Whole());
}

// "lots" fails to convert, so table T1 is kept but its later Name = T2 is skipped. In
// Configuration, ID 7 is taken, then 300 fails for BaudRate, so BaudRate keeps its default '5' and
// the Delay of 9 after it is never read.
TEST_F(SourceFileTest, ValueThatDoesNotConvertKeepsObjectAndSkipsRestOfSection) {
  Program p;
  std::string path = (dir / "conv.app").string();
  std::ofstream(path, std::ios::binary)
      << "VERSION 1.0\r\nBEGIN Table\r\n   Name                     = T1\r\n"
         "   MaxRecords               = lots\r\n   Name                     = T2\r\nEND\r\n"
         "BEGIN Configuration\r\n   ID                       = 7\r\n"
         "   BaudRate                 = 300\r\n   Delay                    = 9\r\nEND\r\n";
  ASSERT_TRUE(ReadProgramFile(path, p).read);
  ASSERT_EQ(p.Tables.size(), 1u);
  EXPECT_EQ(p.Tables[0].Name, "T1");
  EXPECT_EQ(p.Conf.ID, 7);
  EXPECT_EQ(p.Conf.BaudRate, '5');
  EXPECT_EQ(p.Conf.Delay, 0);
}

// The save must fail without touching the old file, and the failure message must name the path.
TEST_F(SourceFileTest, FailedSaveKeepsOldFileAndReports) {
  Program p;
  fs::path sub = dir / "ro";
  fs::create_directories(sub);
  std::string path = (sub / "p.app").string();
  std::ofstream(path, std::ios::binary) << "OLD";
  // Neither the file nor its folder may be written.
  fs::permissions(path, fs::perms::owner_read);
  fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
  const ProgramFileWrite written = WriteProgramFile(p, path, "Quadrel 831");
  // Folder permissions are restored before any assertion or skip, so the temporary folder can
  // still be removed.
  fs::permissions(sub, fs::perms::owner_all);
  // The check comes after the restore because root ignores the permission bits and the save would
  // succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  EXPECT_FALSE(written.saved);
  EXPECT_EQ(ReadFile(path), "OLD");
  EXPECT_NE(SaveFailureMessage(written).find(path), std::string::npos);
}

// Saving over an existing file keeps its permission bits exactly. The directory listing shows that
// no temporary file is left next to it.
TEST_F(SourceFileTest, SaveReplacesTheFileKeepingItsPermissionsLeavingNoTemporary) {
  std::string path = (dir / "p.app").string();
  std::ofstream(path, std::ios::binary) << "OLD";
  std::ofstream(dir / "p.RVT", std::ios::binary) << "Quadrel 852\r\n";
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteProgramFile(Program(), path, "Quadrel 831").saved);
  EXPECT_EQ(ReadFile(path), kNewProgram);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before being compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"p.RVT", "p.app"}));
}

TEST_F(SourceFileTest, FailedSaveIntoMissingFolderReports) {
  const std::string path = (dir / "no" / "such" / "p.app").string();
  const ProgramFileWrite written = WriteProgramFile(Program(), path, "Quadrel 831");
  EXPECT_FALSE(written.saved);
  // The failure message is three lines: ProgramNotSaved, the path, and the system's text for the
  // error, here ENOENT for the missing folders.
  EXPECT_EQ(SaveFailureMessage(written),
            LoadStringResource(Text::ProgramNotSaved) + "\n" + path + "\n" + std::strerror(ENOENT));
}

// Only the last path component loses its extension, from its first dot on. Dots in folder names
// are ignored, a name without an extension just gains RVT, and backslash counts as a separator.
TEST(SideFile, PathCutsOnlyTheFileName) {
  EXPECT_EQ(SideFilePath("/x/data.old/prog.app"), "/x/data.old/prog.RVT");
  EXPECT_EQ(SideFilePath("/x/prog.old.app"), "/x/prog.RVT");
  EXPECT_EQ(SideFilePath("/x.y/prog"), "/x.y/prog.RVT");
  EXPECT_EQ(SideFilePath("C:\\a.b\\prog.app"), "C:\\a.b\\prog.RVT");
}

TEST_F(SourceFileTest, SideFileRules) {
  std::string path = (dir / "s.app").string();
  std::ofstream(path, std::ios::binary) << "VERSION 1.0\r\n";
  // chosen is the model index expected after the load. shown says whether the display was restored
  // and made visible.
  struct Case { const char* side; size_t chosen; bool shown; };
  // Missing: default model, display untouched. Not a Quadrel name: nothing.
  // Empty: choice kept, kept (empty) display restored and shown.
  for (Case c : {Case{nullptr, 0, false}, Case{"Other 123\r\n", 2, false},
                 Case{"", 2, true}, Case{"Quadrel 852\r\n", 1, true}}) {
    Harness h;
    h.window.chosen = 2;
    h.display.loaded = true;
    h.display.text = "before";
    fs::remove(dir / "s.RVT");
    if (c.side) std::ofstream(dir / "s.RVT", std::ios::binary) << c.side;
    const ProgramFileRead read = ReadProgramFile(path, h.program());
    ASSERT_TRUE(read.read);
    // As the program window does after a load, with the display text it
    // kept (none in a new window).
    if (TakeSideFile(h.window, h.program(), read.side)) RestoreDisplay(h.ctx, TerminalConfiguration());
    // With no side file, the choice falls back to model 0 while the display stays as it was.
    if (!c.side) EXPECT_EQ(h.window.chosen, 0u);
    else EXPECT_EQ(h.window.chosen, c.chosen) << c.side;
    EXPECT_EQ(h.display.visible, c.shown) << (c.side ? c.side : "missing");
    // A restore uses a fresh TerminalConfiguration, so the kept text "before" becomes empty. When
    // nothing is restored, "before" remains.
    EXPECT_EQ(h.display.text, c.shown ? "" : "before");
  }
}

TEST(Labels, FindAndIndexCompareWithoutCase) {
  Program p;
  EXPECT_FALSE(p.FindFncLabel("x"));
  EXPECT_EQ(p.IndexFromLabel(""), 0);
  ASSERT_TRUE(p.AppendLine(std::make_unique<BaseFunction>("A", nullptr)));
  ASSERT_TRUE(p.AppendLine(std::make_unique<BaseFunction>("LOOP1", nullptr)));
  // AppendLine refuses a label that differs from an existing one only in case.
  EXPECT_FALSE(p.AppendLine(std::make_unique<BaseFunction>("loop1", nullptr)));
  EXPECT_TRUE(p.FindFncLabel("loop1"));
  EXPECT_FALSE(p.FindFncLabel("loop1", 2));
  EXPECT_TRUE(p.FindFncLabel("loop1", 1));
  EXPECT_EQ(p.IndexFromLabel("Loop1"), 2);
  EXPECT_EQ(p.IndexFromLabel(""), 0);
  // Inserting at 0 makes the new empty-labelled line number 1, so LOOP1 moves from 2 to 3.
  ASSERT_TRUE(p.InsertLine(std::make_unique<BaseFunction>("", nullptr), 0));
  EXPECT_EQ(p.IndexFromLabel(""), 1);
  EXPECT_EQ(p.IndexFromLabel("loop1"), 3);
  EXPECT_TRUE(p.Relabel(3, "Next"));
  EXPECT_EQ(p.IndexFromLabel("LOOP1"), 0);
  EXPECT_FALSE(p.Relabel(3, "a"));
  EXPECT_TRUE(p.Relabel(3, "NEXT"));
  // Windows-1252 letters fold too.
  ASSERT_TRUE(p.AppendLine(std::make_unique<BaseFunction>("\xE9t\xE9", nullptr)));
  EXPECT_EQ(p.IndexFromLabel("\xC9T\xC9"), 4);
}

// Duplicates, compared without case and including empty labels, are dropped in file order. Only
// the first of each is kept, so Loop1, B and "" remain.
TEST_F(SourceFileTest, DroppedLabelsAreNamedInOneMessage) {
  Program p;
  std::string path = (dir / "dup.app").string();
  std::string text = "VERSION 1.0\r\n";
  for (const char* label : {"Loop1", "LOOP1", "B", "", "b", ""})
    text += std::string("BEGIN Function\r\n   Label                    = ") + label + "\r\nEND\r\n";
  std::ofstream(path, std::ios::binary) << text;
  const ProgramFileRead read = ReadProgramFile(path, p);
  ASSERT_TRUE(read.read);
  ASSERT_EQ(p.LineCount(), 3);
  EXPECT_EQ(p.Line(1).label(), "Loop1");
  EXPECT_EQ(p.Line(3).label(), "");
  EXPECT_EQ(read.dropped, (std::vector<std::string>{"LOOP1", "b", ""}));
  const std::vector<FileMessage> messages = ReadMessages(path, read);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
  // Every dropped label is quoted and joined by commas in one message, followed by the request for
  // a new name.
  EXPECT_EQ(messages[0].text,
            "These lines were not loaded because another line already has the same label: "
            "\"LOOP1\", \"b\", \"\"\n" + LoadStringResource(Text::NotLoadedWholeAsksNewName));
  EXPECT_FALSE(read.Whole());

  // A clean load says nothing.
  Program p2;
  // A freshly saved default program reloads with no message and counts as whole.
  ASSERT_TRUE(WriteProgramFile(p2, path, "Quadrel 831").saved);
  const ProgramFileRead clean = ReadProgramFile(path, p2);
  ASSERT_TRUE(clean.read);
  EXPECT_TRUE(ReadMessages(path, clean).empty());
  EXPECT_TRUE(clean.Whole());
}

// OnSave writes the function block into a ClipboardText, and SetClipboardText places that text on
// the UI clipboard.
TEST(LineBlock, PasteReadsACopyOfTheClipboardAndLeavesItAlone) {
  Harness h;
  BaseFunction copied("Remark1", nullptr);
  ClipboardText out;
  copied.OnSave(out);
  h.ui.SetClipboardText(out.Text());
  EXPECT_EQ(h.ui.clipboard, "BEGIN Function\r\n   Label                    = Remark1\r\nEND\r\n");

  // Pasting reads the text once into a buffer of its own and takes its
  // lines from there.
  ClipboardText paste(h.ui.ClipboardText());
  BaseFunction pasted;
  pasted.OnLoad(paste);
  EXPECT_EQ(pasted.label(), "Remark1");
  // Reading consumes the paste buffer's own text until it is empty, while the UI clipboard keeps
  // the original.
  EXPECT_EQ(paste.Text(), "");
  EXPECT_EQ(h.ui.clipboard, out.Text());
}

// Each case feeds the lines that follow a Function's BEGIN line. A block line must match exactly,
// and an unknown block name or a missing END still keeps the label.
TEST(LineBlock, ReadingRules) {
  struct Case {
    std::vector<std::string> lines;
    std::string label;
    bool hasInstruction;
  };
  // A block line with a trailing blank or in lower case is not a block line.
  for (const Case& c : std::vector<Case>{
           {{"   Label                    = L1", "   BEGIN Remark ", "   END", "END"}, "L1", false},
           {{"   Label                    = ", "   begin remark", "   END", "END"}, "", false},
           {{"   BEGIN Nothing", "      Text                     = x", "   END", "END"}, "", false},
           {{"   Label                    = Cut"}, "Cut", false}}) {
    LineBuffer in(c.lines);
    BaseFunction f;
    f.OnLoad(in);
    EXPECT_EQ(f.label(), c.label);
    EXPECT_EQ(f.Fnc != nullptr, c.hasInstruction);
  }
}

TEST(SourceLines, ClipboardTakesLinesOffTheFront) {
  ClipboardText clip("first\r\nsecond");
  std::string line = "x";
  // Only a line closed by a line end is taken. The unterminated "second" is not returned, the
  // out-parameter keeps "first", and the text stays in the buffer.
  EXPECT_TRUE(clip.ReadSourceLine(line));
  EXPECT_EQ(line, "first");
  EXPECT_FALSE(clip.ReadSourceLine(line));
  EXPECT_EQ(line, "first");
  EXPECT_EQ(clip.Text(), "second");

  ClipboardText empty;
  EXPECT_FALSE(empty.ReadSourceLine(line));
  // WriteSourceLine appends CRLF after every line, including an empty one, so reading back gives
  // the same three lines.
  for (const char* l : {"a", "", "c"}) empty.WriteSourceLine(l);
  EXPECT_EQ(empty.Text(), "a\r\n\r\nc\r\n");
  std::vector<std::string> got;
  while (empty.ReadSourceLine(line)) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(empty.Text(), "");
}

TEST(SourceLines, KeyLinesAndValues) {
  EXPECT_EQ(KeyLine1("Name", ""), "   Name                     = ");
  // A key line is three spaces, the key padded to 25 columns, then "= ", which makes 30 characters
  // before the value.
  EXPECT_EQ(KeyLine1("Name", "").size(), 30u);
  EXPECT_EQ(KeyLine2("Name", "x"), "      Name                     = x");
  EXPECT_EQ(BoolToText(true), "True");
  EXPECT_EQ(BoolToText(false), "False");
  EXPECT_EQ(ParseInt16("-12"), -12);
  // The parsers throw ConversionError on values out of range, fractions and empty text instead of
  // clamping.
  EXPECT_THROW(ParseByte("256"), ConversionError);
  EXPECT_THROW(ParseInt16("40000"), ConversionError);
  EXPECT_THROW(ParseInt32("1.5"), ConversionError);
  EXPECT_THROW(ParseInt32(""), ConversionError);
}

// A Size of 0 accepts empty text. With a range of '0' to '9', text longer than Size fails, and the
// Fill character is allowed besides the range.
TEST(Fields, OnCheck) {
  Field f;
  f.Size = 0;
  EXPECT_TRUE(f.OnCheck("", false));
  f.Size = 3; f.CharacterFrom = '0'; f.CharacterTo = '9'; f.Fill = ' ';
  EXPECT_TRUE(f.OnCheck("123", false));
  EXPECT_FALSE(f.OnCheck("1234", false));
  EXPECT_TRUE(f.OnCheck("1 2", false));
  f.Fill = '0';
  // With Fill '0' a space is outside the allowed set. '|' passes only when the second argument is
  // true.
  EXPECT_FALSE(f.OnCheck("1 2", false));
  EXPECT_FALSE(f.OnCheck("1|2", false));
  EXPECT_TRUE(f.OnCheck("1|2", true));
  f.Fill = 'x';
  // With Fill 'x', "abc" passes even though its letters lie outside '0' to '9'.
  EXPECT_TRUE(f.OnCheck("abc", false));
}

// The range given for each FieldType is applied when the field's END is read. FieldType 2 yields
// 45..57 and FieldType 1 yields 48..58, while FieldType 0 keeps the 32..122 read. Without END, the
// values read stay.
TEST(Fields, RangeConversionOnReading) {
  auto read = [](int type, bool ended) {
    std::vector<std::string> lines = {"      FieldType                = " + std::to_string(type),
                                      "      CharacterFrom            = 32",
                                      "      CharacterTo              = 122"};
    if (ended) lines.push_back("   END");
    LineBuffer in(lines);
    Field f;
    f.OnLoad(in);
    return std::make_pair(int(f.CharacterFrom), int(f.CharacterTo));
  };
  EXPECT_EQ(read(2, true), std::make_pair(45, 57));
  EXPECT_EQ(read(1, true), std::make_pair(48, 58));
  EXPECT_EQ(read(0, true), std::make_pair(32, 122));
  EXPECT_EQ(read(2, false), std::make_pair(32, 122));
}

}  // namespace
}  // namespace kelvrin
