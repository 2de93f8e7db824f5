// The sample programs in examples/: each loads without a message, passes the
// check and saves back to the same bytes; the stock count runs.
//
// KELVRIN_WRITE_EXAMPLES=<folder> rewrites the samples through the model
// from <folder>/<name>/program.app (the way they were made).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler/compiler.h"
#include "model/program.h"
#include "simulator/table_store.h"
#include "support/fakes.h"
#include "support/program_files.h"

namespace kelvrin::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(KELVRIN_TEST_DATA) / ".." / ".." / "examples";
const char* const kSamples[] = {"stocktake", "delivery", "pricecheck"};

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A program window as a new one is set up: the third model chosen.
struct Sample {
  FakeWindow window;
  FakeUi ui;
  FakeDisplay display;
  SharedState state;
  FakeSimulatorWindows sim;
  RunContext ctx{{window, ui, state, &display}, window.run, &sim};
  Sample() {
    window.chosen = 2;
  }
};

TEST(Examples, LoadCheckAndSaveBackToTheSameBytes) {
  if (const char* from = std::getenv("KELVRIN_WRITE_EXAMPLES")) {
    for (const char* name : kSamples) {
      Sample s;
      ASSERT_TRUE(testing::LoadProgramFile(s.ctx, (fs::path(from) / name / "program.app").string()));
      ASSERT_TRUE(testing::SaveProgramFile(s.ctx, (kExamples / (std::string(name) + ".app")).string()));
    }
  }
  const fs::path out = fs::temp_directory_path() / "kelvrin_examples_test";
  fs::create_directories(out);
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    Sample s;
    const fs::path source = kExamples / (std::string(name) + ".app");
    ASSERT_TRUE(testing::LoadProgramFile(s.ctx, source.string()));
    EXPECT_TRUE(s.ui.messages.empty());
    int32_t size = 0;
    EXPECT_TRUE(SyntaxCheck(s.ctx, s.window.program, size));
    EXPECT_TRUE(s.ui.messages.empty());
    EXPECT_GT(size, 0);
    const fs::path copy = out / (std::string(name) + ".app");
    ASSERT_TRUE(testing::SaveProgramFile(s.ctx, copy.string()));
    EXPECT_EQ(Bytes(copy), Bytes(source));
    EXPECT_EQ(Bytes(SideFilePath(copy.string())),
              Bytes(SideFilePath(source.string())));
  }
  fs::remove_all(out);
}

TEST(Examples, TheStockCountAddsTheQuantityCounted) {
  Sample s;
  Program& p = s.window.program;
  ASSERT_TRUE(testing::LoadProgramFile(s.ctx, (kExamples / "stocktake.app").string()));
  p.MyPath = kExamples.string();
  // Count, the nuts' code, 5 of them; count again an unknown code; quit.
  s.sim.inputs = {"1", "4000002", "5", "1", "9999999", "2"};
  s.window.run.OnRun(s.ctx, RunCheck);
  EXPECT_TRUE(s.ui.messages.empty());
  EXPECT_EQ(s.ui.beeps, 1);
  // Four were on the shelf already.
  EXPECT_EQ(GetTableCell(s.ctx, 1, 3, 1), "9");
  EXPECT_EQ(GetTableCell(s.ctx, 1, 3, 0), "   10");
}

}  // namespace
}  // namespace kelvrin::testing
