// The command text written as it is built: the same bytes as the whole text,
// memory held to one record whatever the size of a data file, a line far
// longer than its record cut as the run reads it, and the second export read
// only as far as its length word carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "compiler/command_bytes.h"
#include "compiler/compiler.h"
#include "compiler/probe_instruction.h"
#include "model/files/file_calls.h"
#include "model/temp_folder.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "support/heap_count.h"
#include "support/slow_device.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::AddProbe;
using testing::E;
using testing::ATurnBetweenEach;
using testing::Harness;
using testing::SlowDevice;
using testing::WriteFile;

// Keeps each piece, or only its size when it is long.
class Pieces : public CommandSink {
 public:
  explicit Pieces(size_t stopAfter = SIZE_MAX) : stopAfter_(stopAfter) {}
  bool Put(std::string_view piece) override {
    pieces.emplace_back(piece.size() <= 256 ? piece : std::string_view());
    sizes.push_back(piece.size());
    return pieces.size() < stopAfter_;
  }
  std::string Joined() const {
    std::string all;
    for (const std::string& p : pieces) all += p;
    return all;
  }
  std::vector<std::string> pieces;
  std::vector<size_t> sizes;

 private:
  size_t stopAfter_;
};

class CommandStreamTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    h.window.caption = (dir / "demo.app").string();
    h.program().Tables = {testing::ItemsTable()};  // a line of the run's: 13 + 1 + 5 + 1 characters
    h.program().MyPath = dir.string();
    AddProbe(h.program(), "A", 2);
  }
  // The text streamed into `sink`; false when the check refused.
  bool Stream(CommandSink& sink) {
    CheckedProgram checked;
    if (!CheckForCommandText(h.ctx, h.program(), checked)) return false;
    return WriteCommandText(h.ctx, h.program(), checked, true, sink);
  }
  // A data file of `lines` records "rNNNNNNN v", then `last` when given.
  void WriteMillion(int lines, const std::string& last = "") {
    std::ofstream out(dir / "ITEMS.dat", std::ios::binary);
    for (int i = 0; i < lines; ++i) out << 'r' << i << " v\r\n";
    out << last;
  }
  Harness h;
};

TEST_F(CommandStreamTest, TheStreamIsTheWholeTextARecordAPiece) {
  WriteFile(dir / "ITEMS.dat", "4001\r\nA B\n\rlast");
  Pieces sink;
  ASSERT_TRUE(Stream(sink));
  EXPECT_EQ(sink.Joined(), OnCommand(h.ctx, h.program()));
  const std::vector<std::string> records(sink.pieces.begin() + 4, sink.pieces.begin() + 8);
  EXPECT_EQ(records, (std::vector<std::string>{E("24001"), E("2A B"), E("2"), E("2last")}));

  // A sink that stops takes nothing more.
  Pieces stopping(5);
  EXPECT_FALSE(Stream(stopping));
  EXPECT_EQ(stopping.pieces.size(), 5u);

  // The second export written from the stream holds what the whole text gave.
  ASSERT_TRUE(WriteExwFile(h.ctx, h.program(), (dir / "out.exw").string()));
  std::ifstream in(dir / "out.exw", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            ExwRecord(OnCommandAll(h.ctx, h.program())));
  EXPECT_TRUE(h.ui.messages.empty());
}

// A million records: Compile reads and checks them all, holding one at a
// time, and shows how far it got; a refused record on the last line is still
// found. The second export stops reading once its length word is full.
TEST_F(CommandStreamTest, AMillionRecordsCompileAndExportInBoundedMemory) {
  ASSERT_TRUE(testing::HeapIsCounted());
  WriteMillion(1000000);
  {
    testing::HeapPeak heap;
    int16_t invalid = -1;
    EXPECT_TRUE(CompileCommandText(h.ctx, h.program(), &invalid));
    EXPECT_LT(heap.Growth(), 1u << 20);
  }
  EXPECT_TRUE(h.ui.messages.empty());
  const std::string reading = LoadStringResource(Text::ReadingTableData) + "ITEMS: ";
  ASSERT_GE(h.ui.status.size(), 3u);
  EXPECT_EQ(h.ui.status.front(), LoadStringResource(Text::CheckingProgram));
  EXPECT_EQ(h.ui.status[1], reading + "0%");
  EXPECT_EQ(h.ui.status.back(), reading + "99%");

  {
    testing::HeapPeak heap;
    EXPECT_FALSE(WriteExwFile(h.ctx, h.program(), (dir / "out.exw").string()));
    EXPECT_LT(heap.Growth(), 1u << 20);
  }
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::CommandTextTooLong));
  EXPECT_FALSE(fs::exists(dir / "out.exw"));

  h.ui.messages.clear();
  WriteMillion(1000000, "bad\x01\r\n");
  EXPECT_FALSE(CompileCommandText(h.ctx, h.program()));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::TableRecordHoldsControl) + "ITEMS" +
                                       LoadStringResource(Text::RecordNumberPrefix) + "1000001");
}

// A line up to kLongestRecord goes as it stands. A longer one keeps what the
// run reads of it, its fields and their separators, and the rest is passed
// over unread into memory, whatever it holds: the text stays what the
// simulator sees.
TEST_F(CommandStreamTest, ALineFarLongerThanItsRecordIsCutAsTheRunReadsIt) {
  ASSERT_TRUE(testing::HeapIsCounted());
  const std::string longest(kLongestRecord, 'x');
  const std::string far = "4006381333931;00012;" + std::string(8 << 20, 'y') + "\x01tail";
  WriteFile(dir / "ITEMS.dat", "short\r\n" + longest + "\r\n" + far + "\r\nafter\r\n");
  Pieces sink;
  testing::HeapPeak heap;
  ASSERT_TRUE(Stream(sink));
  EXPECT_LT(heap.Growth(), 1u << 20);
  EXPECT_EQ(sink.pieces[4], E("2short"));
  EXPECT_EQ(sink.sizes[5], kLongestRecord + 3);
  EXPECT_EQ(sink.pieces[6], E("24006381333931;00012;"));
  EXPECT_EQ(sink.pieces[7], E("2after"));
  EXPECT_TRUE(h.ui.messages.empty());
}

// A data file on a slow device (a network folder) gives its bytes a few at
// a time. Compile and the second export give the windows a turn after every
// read of it, so that they paint, and a close is taken, while the text is
// still being built; the text is the one the whole file read at once gives.
// A text that no window waits on pauses nothing.
TEST_F(CommandStreamTest, ADataFileReadInPiecesLetsTheWindowsPaintAfterEachRead) {
  WriteMillion(2000);
  // Each read holds several records whole: the windows' turn comes between
  // any two reads.
  {
    SlowDevice pieces(h.ui, 100);
    int16_t invalid = -1;
    EXPECT_TRUE(CompileCommandText(h.ctx, h.program(), &invalid, pieces));
    EXPECT_GT(pieces.pausesBeforeReads.size(), 100u);
    EXPECT_TRUE(ATurnBetweenEach(pieces.pausesBeforeReads)) << ::testing::PrintToString(pieces.pausesBeforeReads);
  }
  {
    SlowDevice pieces(h.ui, 100);
    ASSERT_TRUE(WriteExwFile(h.ctx, h.program(), (dir / "out.exw").string(), pieces));
    EXPECT_GT(pieces.pausesBeforeReads.size(), 100u);
    EXPECT_TRUE(ATurnBetweenEach(pieces.pausesBeforeReads)) << ::testing::PrintToString(pieces.pausesBeforeReads);
  }
  EXPECT_TRUE(h.ui.messages.empty());
  const int sleeps = h.ui.sleeps;
  const std::string whole = OnCommandAll(h.ctx, h.program());
  EXPECT_EQ(h.ui.sleeps, sleeps);
  std::ifstream in(dir / "out.exw", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ExwRecord(whole));
  EXPECT_EQ(h.ui.slept, 0);
}

TEST(CompilerCommands, TheProgramNameIsTheFilesOwn) {
  struct Case {
    std::string caption, name;
  };
  const std::vector<Case> cases = {
      {"/home/user/programs/stock.app", "stock.ap"},
      {"/home/user/programs/ab.app", "ab.app  "},
      {"/srv/k/K\xC3\xA4se.app", "K\xE4se.app"},  // the terminal's single-byte characters
      {"/srv/k/Gr\xC3\xBC\xC3\x9F" "e.app", "Gr\xFC\xDF" "e.ap"},
      {"Program12.app", "Program1"},             // never saved: the caption's first eight
      {"Prog", "Prog    "},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramName(c.caption), c.name) << c.caption;

  // Two programs in one folder no longer share a name.
  Harness h;
  h.window.caption = "/home/user/programs/Inventory.app";
  EXPECT_EQ(ProgramHeaderCommand(h.ctx, 1), E("R5Inventor0000064000000101:") + E("F00SourceCode064  z1"));
}

}  // namespace
}  // namespace kelvrin
