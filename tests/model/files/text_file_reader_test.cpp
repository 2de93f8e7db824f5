#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "model/program.h"
#include "model/files/program_file.h"
#include "model/clipboard_text.h"
#include "model/files/text_file_reader.h"
#include "model/texts.h"
#include "support/heap_count.h"
#include "model/temp_folder.h"

namespace kelvrin {
namespace {

TEST(TextFileReaderTest, FileWithoutAReportedSizeIsReadWhole) {
  // The system reports no size for this file; its lines are read all the same.
  TextFileReader in;
  ASSERT_TRUE(in.Open("/proc/self/status"));
  std::string line;
  ASSERT_TRUE(in.ReadSourceLine(line));
  EXPECT_EQ(line.rfind("Name:", 0), 0u);
}

TEST(TextFileReaderTest, AFileThatFailsToReadIsRefusedWithTheSystemsReason) {
  // Its first bytes cannot be read (no memory is mapped at address 0).
  TextFileReader in;
  EXPECT_FALSE(in.Open("/proc/self/mem"));
  EXPECT_EQ(in.Error(), std::strerror(EIO));
  std::string line;
  EXPECT_FALSE(in.ReadSourceLine(line));
}

using SourceFileChunksTest = testing::TempFolderTest;

// However small the chunks, a line end split between two of them (CR LF
// above all) ends one line, and lines longer than a chunk come whole.
TEST_F(SourceFileChunksTest, LinesAreTheSameWhereverTheChunksSplitThem) {
  const std::string longLine(700, 'x');
  const std::string text = "a\r\nbc\rd\n\r\n\r\r\n" + longLine + "\r\n\n" + longLine + "\rlast\r";
  const std::vector<std::string> expected = {"a", "bc", "d", "", "", "", longLine, "", longLine,
                                             "last"};
  const std::string path = (dir / "lines.app").string();
  std::ofstream(path, std::ios::binary) << text;
  for (size_t chunk : {1, 2, 3, 4, 5, 7, 64, 1000, 256 * 1024}) {
    TextFileReader in(chunk);
    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(in.FileSize(), text.size());
    std::vector<std::string> got;
    std::string line;
    while (in.ReadSourceLine(line)) got.push_back(line);
    EXPECT_EQ(got, expected) << chunk;
    EXPECT_TRUE(in.Error().empty());

    // The same lines as views, and from the text already in memory.
    TextFileReader views(chunk), memory(chunk);
    ASSERT_TRUE(views.Open(path));
    memory.SetText(text);
    for (TextFileReader* reader : {&views, &memory}) {
      got.clear();
      std::string_view view;
      while (reader->ReadSourceLine(view)) got.emplace_back(view);
      EXPECT_EQ(got, expected) << chunk;
    }
  }
}

// A line longer than the bound refuses the file at that line, having read
// no more of it than the bound: a 200 MB label costs neither the time nor the
// memory of reading it.
TEST_F(SourceFileChunksTest, AFileWithA200MegabyteLabelIsRefusedAtOnce) {
  const std::string path = (dir / "huge.app").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "VERSION 1.0\r\nBEGIN Function\r\n   Label                    = ";
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 200; ++i) out << block;
    out << "\r\n   BEGIN Beep\r\n   END\r\nEND\r\n";
  }
  Program p;
  ASSERT_TRUE(testing::HeapIsCounted());
  testing::HeapPeak heap;
  const ProgramFileRead read = ReadProgramFile(path, p);
  EXPECT_FALSE(read.read);
  EXPECT_LT(heap.Growth(), 2u << 20);
  const std::vector<FileMessage> messages = ReadMessages(path, read);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            LoadStringResource(Text::ProgramFileUnreadable) + "\n" + path + "\n" + LoadStringResource(Text::LineTooLong) + "3");
}

// The bound itself: a line of exactly the bound is read, one more character
// refuses it, wherever the chunks split the line.
TEST_F(SourceFileChunksTest, ALineOneCharacterOverTheBoundRefusesTheFile) {
  const size_t bound = TextFileReader::kMaxLineLength;
  const std::string longest(bound, 'a'), tooLong(bound + 1, 'b');
  const std::string path = (dir / "bound.app").string();
  std::ofstream(path, std::ios::binary) << "1\r\n" << longest << "\r\n" << tooLong << "\r\nlast\r\n";
  for (size_t chunk : {size_t{1000}, TextFileReader::kChunkSize}) {
    TextFileReader in(chunk);
    ASSERT_TRUE(in.Open(path));
    std::string line;
    ASSERT_TRUE(in.ReadSourceLine(line));
    ASSERT_TRUE(in.ReadSourceLine(line));
    EXPECT_EQ(line, longest);
    EXPECT_FALSE(in.ReadSourceLine(line));
    EXPECT_EQ(in.Error(), LoadStringResource(Text::LineTooLong) + "3") << chunk;
    EXPECT_FALSE(in.ReadSourceLine(line));
  }
}

// A data file's reader cuts a long line to the bound and passes over the
// rest, whatever the line ends and wherever the chunks split them.
TEST_F(SourceFileChunksTest, ACutLineKeepsItsStartAndTheNextLineComesWhole) {
  const std::string text = "abcdefg\r\nhi\rjklmn\r\r\nopqr\nstuvwxyz";
  const std::vector<std::string> expected = {"abcd", "hi", "jklm", "", "opqr", "stuv"};
  const std::string path = (dir / "cut.dat").string();
  std::ofstream(path, std::ios::binary) << text;
  for (size_t chunk : {1, 2, 3, 4, 5, 7, 64}) {
    TextFileReader in(chunk);
    in.SetLineBound(4, TextFileReader::LongLines::Cut);
    ASSERT_TRUE(in.Open(path));
    std::vector<std::string> got;
    std::string line;
    while (in.ReadSourceLine(line)) got.push_back(line);
    EXPECT_EQ(got, expected) << chunk;
    EXPECT_TRUE(in.Error().empty());
    EXPECT_EQ(in.LinesRead(), 6);
  }
}

// A file refused part-way (here at a line over the bound, after a section
// of each kind and two lines) leaves the program exactly as it was: its
// options, registers, tables and lines, saved byte for byte as before.
TEST_F(SourceFileChunksTest, AFileRefusedPartWayLeavesTheProgramAsItWas) {
  Program p;
  p.Conf.ID = 7;
  p.Registers = {Register{"KEPT", Value("1")}};
  Table t;
  t.Name = "KEPT";
  t.MaxRecords = 3;
  p.Tables = {t};
  p.AppendLine(std::make_unique<BaseFunction>("Kept", CreateInstruction(kBeep)));
  const std::string before = (dir / "before.app").string(), after = (dir / "after.app").string();
  ASSERT_TRUE(WriteProgramFile(p, before, "Quadrel 831").saved);

  const std::string path = (dir / "refused.app").string();
  std::ofstream(path, std::ios::binary)
      << "VERSION 1.0\r\nBEGIN Configuration\r\n   ID                       = 9\r\nEND\r\n"
      << "BEGIN Register\r\n   Name                     = NEW\r\nEND\r\n"
      << "BEGIN Table\r\n   Name                     = NEW\r\nEND\r\n"
      << "BEGIN Function\r\n   Label                    = One\r\n   BEGIN Beep\r\n   END\r\nEND\r\n"
      << "BEGIN Function\r\n   Label                    = Two\r\n   BEGIN Beep\r\n   END\r\nEND\r\n"
      << "BEGIN Function\r\n   Label                    = "
      << std::string(TextFileReader::kMaxLineLength, 'x') << "\r\nEND\r\n";
  const ProgramFileRead read = ReadProgramFile(path, p);
  EXPECT_FALSE(read.read);
  const std::vector<FileMessage> messages = ReadMessages(path, read);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            LoadStringResource(Text::ProgramFileUnreadable) + "\n" + path + "\n" + LoadStringResource(Text::LineTooLong) + "22");
  EXPECT_TRUE(read.dropped.empty());
  ASSERT_TRUE(WriteProgramFile(p, after, "Quadrel 831").saved);
  EXPECT_EQ(testing::ReadFile(after), testing::ReadFile(before));
  EXPECT_EQ(p.LineCount(), 1);
}

// The clipboard keeps the bound of a file: a line of the bound is given, one
// character more ends the reading with the line's number, and a last line
// without a line end stays unless it is over the bound too.
TEST(ClipboardLines, ALineOverTheBoundEndsTheReading) {
  const size_t bound = TextFileReader::kMaxLineLength;
  const std::string longest(bound, 'a');
  ClipboardText clip("1\r\n" + longest + "\n" + std::string(bound + 1, 'b') + "\r\nlast\r\n");
  std::string line;
  ASSERT_TRUE(clip.ReadSourceLine(line));
  ASSERT_TRUE(clip.ReadSourceLine(line));
  EXPECT_EQ(line, longest);
  EXPECT_FALSE(clip.ReadSourceLine(line));
  EXPECT_EQ(clip.Error(), LoadStringResource(Text::ClipboardLineTooLong) + "3");
  EXPECT_FALSE(clip.ReadSourceLine(line));

  ClipboardText tail("x\r" + longest);
  ASSERT_TRUE(tail.ReadSourceLine(line));
  EXPECT_FALSE(tail.ReadSourceLine(line));
  EXPECT_TRUE(tail.Error().empty());
  EXPECT_EQ(tail.Text(), longest);
  ClipboardText longTail(std::string(bound + 1, 'c'));
  EXPECT_FALSE(longTail.ReadSourceLine(line));
  EXPECT_EQ(longTail.Error(), LoadStringResource(Text::ClipboardLineTooLong) + "1");
}

// A pasted line of 200 MB is refused having looked at no more of it than
// the bound, and without a copy of it.
TEST(ClipboardLines, A200MegabyteLineIsRefusedAtOnce) {
  ASSERT_TRUE(testing::HeapIsCounted());
  std::string text;
  text.reserve((size_t{200} << 20) + 64);
  text.append("BEGIN Function\r\n   Label                    = ").append(size_t{200} << 20, 'x');
  text.append("\r\nEND\r\n");
  ClipboardText clip(std::move(text));
  testing::HeapPeak heap;
  std::string line;
  ASSERT_TRUE(clip.ReadSourceLine(line));
  EXPECT_FALSE(clip.ReadSourceLine(line));
  EXPECT_EQ(clip.Error(), LoadStringResource(Text::ClipboardLineTooLong) + "2");
  EXPECT_LT(heap.Growth(), 64u << 10);
}

}  // namespace
}  // namespace kelvrin
