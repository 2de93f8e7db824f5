// A data file that another program changes while the command text is built
// from it: Compile and the second export fail with a message naming the
// file, and nothing read of the changed file passes for its records.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "compiler/command_bytes.h"
#include "compiler/compiler.h"
#include "compiler/probe_instruction.h"
#include "model/ansi.h"
#include "model/files/file_calls.h"
#include "model/files/table_data_file.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "support/file_times.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::AddProbe;
using testing::E;
using testing::Harness;
using testing::WriteFile;

// Record i of the data files here: "r0000007 v", twelve bytes with its CR LF.
std::string Record(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "r%07d v", i);
  return text;
}
constexpr uint64_t kRecordBytes = 12;

std::string Records(int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += Record(i) + "\r\n";
  return all;
}

// What another program does to the file.
enum class Change { Cut, Grow, Replace };

const char* Name(Change c) { return c == Change::Cut ? "cut" : c == Change::Grow ? "grown" : "replaced"; }

// Cut to `cutAt` bytes; two lines added; or put another file with the same
// bytes in its place, as an editor saving it does.
void Apply(Change change, const fs::path& file, uint64_t cutAt) {
  switch (change) {
    case Change::Cut:
      fs::resize_file(file, cutAt);
      break;
    case Change::Grow: {
      std::ofstream out(file, std::ios::binary | std::ios::app);
      out << "added 1\r\nadded 2\r\n";
      break;
    }
    case Change::Replace: {
      const fs::path other = file.string() + ".new";
      fs::copy_file(file, other, fs::copy_options::overwrite_existing);
      fs::rename(other, file);
      break;
    }
  }
}

// The system's reads, with something done just before the read numbered
// `before` (0 the first, which comes after the file was opened and looked at).
class ReadsWithAChange : public FileCalls {
 public:
  long Read(int fd, void* buffer, size_t size, int64_t at) const override {
    if (reads_++ == before && change) change();
    return FileCalls::Read(fd, buffer, size, at);
  }
  int before = 0;
  std::function<void()> change;

 private:
  mutable int reads_ = 0;
};

// Keeps the record commands; runs `afterFirst` once the first has gone.
class RecordSink : public CommandSink {
 public:
  bool Put(std::string_view piece) override {
    // One command "2" without the "|" that ends a micro-instruction.
    if (piece.size() >= 3 && piece[1] == '2' && piece.find('\x1b', 1) == piece.size() - 1 &&
        piece.find('|') == std::string_view::npos) {
      records.emplace_back(piece);
      if (afterFirst) std::exchange(afterFirst, nullptr)();
    }
    return true;
  }
  std::vector<std::string> records;
  std::function<void()> afterFirst;
};

class DataFileChangeTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    h.window.caption = (dir / "demo.app").string();
    h.program().Tables = {testing::ItemsTable()};
    h.program().MyPath = dir.string();
    AddProbe(h.program(), "A", 2);
    file = dir / "ITEMS.dat";
  }
  std::string Told(int text) const {
    return SystemTextToMessage(file.string()) + LoadStringResource(text);
  }
  // The records of the whole text built into `sink` with `files`; throws as
  // the build does.
  bool Build(CommandSink& sink, DataFileSnapshot& files) {
    CheckedProgram checked;
    if (!CheckForCommandText(h.ctx, h.program(), checked)) return false;
    return WriteCommandText(h.ctx, h.program(), checked, true, sink, files);
  }
  Harness h;
  fs::path file;
};

// Compile looks at the file when it opens it; the file changes once the
// first record is read and shown. The second export reads through the system, and the
// file changes before its first read or before the read that finds its end.
// Each is refused with one message naming the file, and the export writes
// nothing.
TEST_F(DataFileChangeTest, CompileAndExportRefuseAFileChangedWhileRead) {
  // Shown once the first record is read.
  const std::string reading = LoadStringResource(Text::ReadingTableData) + "ITEMS: ";
  for (Change change : {Change::Cut, Change::Grow, Change::Replace}) {
    SCOPED_TRACE(Name(change));
    // Ten records; a cut ends in the middle of the sixth.
    const uint64_t cutAt = 5 * kRecordBytes + 4;

    WriteFile(file, Records(10));
    h.ui.messages.clear();
    h.ui.onStatus = [&, done = false](const std::string& text) mutable {
      if (text.rfind(reading, 0) == 0 && !std::exchange(done, true)) Apply(change, file, cutAt);
    };
    EXPECT_FALSE(CompileCommandText(h.ctx, h.program()));
    h.ui.onStatus = nullptr;
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, Told(Text::DataFileChangedWhileRead));
    EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);

    for (int before : {0, 1}) {
      SCOPED_TRACE(before);
      WriteFile(file, Records(10));
      h.ui.messages.clear();
      ReadsWithAChange calls;
      calls.before = before;
      calls.change = [&] { Apply(change, file, cutAt); };
      const fs::path exported = dir / "out.exw";
      EXPECT_FALSE(WriteExwFile(h.ctx, h.program(), exported.string(), calls));
      ASSERT_EQ(h.ui.messages.size(), 1u);
      EXPECT_EQ(h.ui.messages[0].text, Told(Text::DataFileChangedWhileRead));
      EXPECT_FALSE(fs::exists(exported));
    }
  }
  // Left alone, the same file compiles and exports.
  WriteFile(file, Records(10));
  h.ui.messages.clear();
  EXPECT_TRUE(CompileCommandText(h.ctx, h.program()));
  EXPECT_TRUE(WriteExwFile(h.ctx, h.program(), (dir / "out.exw").string()));
  EXPECT_TRUE(h.ui.messages.empty());
}

// A file of many chunks cut while it is read: ahead of the reading, so that
// the last line read is a piece of a line; and behind it, so that the bytes
// after the last line end already read are a line without its end when the
// file ends. Neither piece is taken for a record: every record built is a
// whole line of the file as it was, and the build stops with the file named.
TEST_F(DataFileChangeTest, AFileCutWhileReadGivesNoPieceOfALineAsARecord) {
  constexpr int kCount = 100000;  // 1.2 MB: several chunks
  struct Case {
    const char* name;
    uint64_t cutAt;
  };
  const std::vector<Case> cases = {
      {"ahead", 80000 * kRecordBytes + 5},
      {"behind", 10 * kRecordBytes + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, Records(kCount));
    ReadsWithAChange calls;
    calls.before = 2;
    calls.change = [&] { Apply(Change::Cut, file, c.cutAt); };
    DataFileSnapshot files(DataFileSnapshot::Use::Read, calls);
    RecordSink sink;
    try {
      Build(sink, files);
      ADD_FAILURE() << "the build went on to the end";
    } catch (const DataFileChanged& e) {
      EXPECT_EQ(e.what(), Told(Text::DataFileChangedWhileRead));
    }
    ASSERT_FALSE(sink.records.empty());
    ASSERT_LT(sink.records.size(), static_cast<size_t>(kCount));
    for (size_t i = 0; i < sink.records.size(); ++i)
      ASSERT_EQ(sink.records[i], E("2" + Record(static_cast<int>(i)))) << i;
  }
}

// Send builds the text twice: the second build must find every file as the
// first found it, or it stops before the file's first record.
TEST_F(DataFileChangeTest, ASecondBuildFindsEachFileAsTheFirstDid) {
  struct Case {
    const char* name;
    bool before;                        // a data file when the first build runs
    std::function<void()> between;      // what happens between the builds
    bool changed;
  };
  const std::vector<Case> cases = {
      {"left alone", true, [] {}, false},
      {"touched by nobody, none at all", false, [] {}, false},
      {"removed", true, [&] { fs::remove(file); }, true},
      {"made", false, [&] { WriteFile(file, Records(3)); }, true},
      {"replaced", true, [&] { Apply(Change::Replace, file, 0); }, true},
      {"grown", true, [&] { Apply(Change::Grow, file, 0); }, true},
      {"cut", true, [&] { Apply(Change::Cut, file, kRecordBytes); }, true},
      {"a second name beside it", true, [&] { WriteFile(dir / "items.DAT", Records(3)); fs::remove(file); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.before) WriteFile(file, Records(3));
    DataFileSnapshot files(DataFileSnapshot::Use::Sent);
    RecordSink first, second;
    ASSERT_TRUE(Build(first, files));
    EXPECT_EQ(first.records.size(), c.before ? 3u : 0u);
    c.between();
    if (!c.changed) {
      EXPECT_TRUE(Build(second, files));
      EXPECT_EQ(second.records, first.records);
      continue;
    }
    EXPECT_THROW(Build(second, files), DataFileChanged);
    EXPECT_TRUE(second.records.empty());
  }
}

// A new mode, a second name or a read with its access time set moves a
// file's change time and leaves its bytes: Send goes on through each,
// whether it comes during the count, between the two builds or while the
// records go out, and so does Compile. A byte changed with the size and the
// modification time put back is found by the bytes themselves, and a new
// modification time counts as a change.
TEST_F(DataFileChangeTest, SendStopsOnlyForWhatMayHaveChangedTheBytes) {
  using testing::ChangeOneByteKeepingTheTime;
  using testing::PassChangeTime;
  const fs::path otherName = dir / "second-name";
  struct Case {
    const char* name;
    std::function<void()> change;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"chmod", [&] { ASSERT_EQ(::chmod(file.c_str(), 0600), 0); }, false},
      {"a hard link", [&] { fs::create_hard_link(file, otherName); }, false},
      {"touch -a",
       [&] {
         const struct timespec times[2] = {{12345, 0}, {0, UTIME_OMIT}};
         ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
       },
       false},
      {"a byte, its time put back", [&] { ChangeOneByteKeepingTheTime(file.string()); }, true},
      {"touch -m",
       [&] {
         const struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
       },
       true},
  };
  // The change time moves with every change here: each comes a tick of the
  // file system's clock after the file was written.
  const auto changeNow = [&](const Case& c) {
    struct ::stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    ASSERT_NO_FATAL_FAILURE(PassChangeTime(dir.string(), st.st_ctim));
    ASSERT_NO_FATAL_FAILURE(c.change());
  };
  enum class When { InTheCount, BetweenTheBuilds, WhileSent };
  for (const Case& c : cases) {
    for (When when : {When::InTheCount, When::BetweenTheBuilds, When::WhileSent}) {
      SCOPED_TRACE(std::string(c.name) + (when == When::InTheCount         ? ", in the count"
                                          : when == When::BetweenTheBuilds ? ", between the builds"
                                                                           : ", while sent"));
      fs::remove(otherName);
      WriteFile(file, Records(3));
      DataFileSnapshot files(DataFileSnapshot::Use::Sent);
      RecordSink first, second;
      if (when == When::InTheCount) first.afterFirst = [&] { changeNow(c); };
      if (when == When::WhileSent) second.afterFirst = [&] { changeNow(c); };
      bool refused = false;
      try {
        ASSERT_TRUE(Build(first, files));
        if (when == When::BetweenTheBuilds) {
          ASSERT_NO_FATAL_FAILURE(changeNow(c));
        }
        ASSERT_TRUE(Build(second, files));
      } catch (const DataFileChanged& e) {
        EXPECT_EQ(e.what(), Told(Text::DataFileChangedWhileSent));
        refused = true;
      }
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(refused, c.changed);
      if (!c.changed) {
        EXPECT_EQ(second.records, first.records);
      }
    }
    if (c.changed) continue;
    // Compile, with the change as the first record is read.
    SCOPED_TRACE("Compile");
    fs::remove(otherName);
    WriteFile(file, Records(3));
    h.ui.messages.clear();
    const std::string reading = LoadStringResource(Text::ReadingTableData) + "ITEMS: ";
    h.ui.onStatus = [&, done = false](const std::string& text) mutable {
      if (text.rfind(reading, 0) == 0 && !std::exchange(done, true)) changeNow(c);
    };
    EXPECT_TRUE(CompileCommandText(h.ctx, h.program()));
    h.ui.onStatus = nullptr;
    EXPECT_TRUE(h.ui.messages.empty());
  }
}

}  // namespace
}  // namespace kelvrin
