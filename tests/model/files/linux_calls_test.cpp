// The heap committed ahead of a large read: the read's page faults stay
// few. Run in a process of its own (as ctest runs every test), the read
// finds no free heap left by other tests; run among them, it faults less
// still, and the test passes all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/files/linux_calls.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using HeapCommitTest = testing::TempFolderTest;

// The most page faults a read of the largest program (32,767 comparison
// lines, 11.6 MB, 13 MB on the heap) may take. Committed ahead, in large
// pages where the block spans them, a read takes 380 to 900 (the commit's own
// and those of what it leaves out); without the commit, or with the heap
// handing the committed pages back, 3,700 to 4,300: one for every 4 KiB of
// the lines it builds. Where the system gives no large pages, committing
// only gathers the faults, and the bound cannot hold.
constexpr int64_t kMostFaults = 1500;

bool LargePagesOnRequest() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string setting;
  std::getline(in, setting);
  return setting.find("[never]") == std::string::npos && !setting.empty();
}

// GCC says it builds with the address sanitizer by a macro, clang by a
// feature test.
#if defined(__SANITIZE_ADDRESS__)
#define KELVRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVRIN_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(HeapCommitTest, ALargeReadFaultsInFewPages) {
#if defined(KELVRIN_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the sanitizer serves the heap from its own allocator";
#endif
  if (!LargePagesOnRequest()) GTEST_SKIP() << "the system gives no large pages";
  const fs::path path = dir / "large.app";
  {
    // Written a line at a time, so that writing it leaves no free heap the
    // read could find in place.
    std::ofstream out(path, std::ios::binary);
    out << "VERSION 1.0\r\n";
    for (int i = 0; i < Program::kMaxLines; ++i)
      out << "BEGIN Function\r\n   Label                    = Line" << i
          << "\r\n   BEGIN IfThen\r\n      Flag1                    = 0\r\n"
             "      Flag2                    = 0\r\n      Label1                   = 1\r\n"
             "      Label2                   = 2\r\n      Compare                  = 0\r\n"
             "      JumpToTrue               = Line"
          << (i + 1) % Program::kMaxLines << "\r\n      JumpToFalse              = Line" << i / 2
          << "\r\n   END\r\nEND\r\n";
  }
  Program p;
  const int64_t before = ThreadPageFaults();
  ASSERT_TRUE(ReadProgramFile(path.string(), p).read);
  const int64_t faults = ThreadPageFaults() - before;
  ASSERT_EQ(p.LineCount(), Program::kMaxLines);
  EXPECT_LT(faults, kMostFaults);
  RecordProperty("page_faults", static_cast<int>(faults));
}

}  // namespace
}  // namespace kelvrin
