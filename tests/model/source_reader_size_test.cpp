#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "model/source_lines.h"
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

}  // namespace
}  // namespace kelvrin
