#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "support/heap_count.h"
#include "temp_folder.h"

namespace kelvrin {
namespace {

TEST(SourceFileReaderTest, FileWithoutAReportedSizeIsReadWhole) {
  // The system reports no size for this file; its lines are read all the same.
  SourceFileReader in;
  ASSERT_TRUE(in.Open("/proc/self/status"));
  std::string line;
  ASSERT_TRUE(in.ReadSourceLine(line));
  EXPECT_EQ(line.rfind("Name:", 0), 0u);
}

TEST(SourceFileReaderTest, AFileThatFailsToReadIsRefusedWithTheSystemsReason) {
  // Its first bytes cannot be read (no memory is mapped at address 0).
  SourceFileReader in;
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
    SourceFileReader in(chunk);
    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(in.FileSize(), text.size());
    std::vector<std::string> got;
    std::string line;
    while (in.ReadSourceLine(line)) got.push_back(line);
    EXPECT_EQ(got, expected) << chunk;
    EXPECT_TRUE(in.Error().empty());

    // The same lines as views, and from the text already in memory.
    SourceFileReader views(chunk), memory(chunk);
    ASSERT_TRUE(views.Open(path));
    memory.SetText(text);
    for (SourceFileReader* reader : {&views, &memory}) {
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
  testing::Harness h;
  ASSERT_TRUE(testing::HeapIsCounted());
  testing::HeapPeak heap;
  EXPECT_FALSE(h.program().OnLoad(h.ctx, path));
  EXPECT_LT(heap.Growth(), 2u << 20);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text,
            LoadStringResource(338) + "\n" + path + "\n" + LoadStringResource(2550) + "3");
}

// The bound itself: a line of exactly the bound is read, one more character
// refuses it, wherever the chunks split the line.
TEST_F(SourceFileChunksTest, ALineOneCharacterOverTheBoundRefusesTheFile) {
  const size_t bound = SourceFileReader::kMaxLineLength;
  const std::string longest(bound, 'a'), tooLong(bound + 1, 'b');
  const std::string path = (dir / "bound.app").string();
  std::ofstream(path, std::ios::binary) << "1\r\n" << longest << "\r\n" << tooLong << "\r\nlast\r\n";
  for (size_t chunk : {size_t{1000}, SourceFileReader::kChunkSize}) {
    SourceFileReader in(chunk);
    ASSERT_TRUE(in.Open(path));
    std::string line;
    ASSERT_TRUE(in.ReadSourceLine(line));
    ASSERT_TRUE(in.ReadSourceLine(line));
    EXPECT_EQ(line, longest);
    EXPECT_FALSE(in.ReadSourceLine(line));
    EXPECT_EQ(in.Error(), LoadStringResource(2550) + "3") << chunk;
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
    SourceFileReader in(chunk);
    in.SetLineBound(4, SourceFileReader::LongLines::Cut);
    ASSERT_TRUE(in.Open(path));
    std::vector<std::string> got;
    std::string line;
    while (in.ReadSourceLine(line)) got.push_back(line);
    EXPECT_EQ(got, expected) << chunk;
    EXPECT_TRUE(in.Error().empty());
    EXPECT_EQ(in.LinesRead(), 6);
  }
}

}  // namespace
}  // namespace kelvrin
