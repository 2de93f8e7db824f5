#include <gtest/gtest.h>

#include "model/source_lines.h"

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

}  // namespace
}  // namespace kelvrin
