// Saves that fail part way: a folder that takes no new file, so that the
// target is written in place, on a file system without room, with a device
// that fails a write, a cut or a sync; the side file that cannot be written;
// the program and its side file saved as one, failing at every call in turn.
// Whatever fails, the old bytes stay exactly, or the message says which file
// holds what.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "instructions/display/function_remark.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/files/safe_save.h"
#include "model/texts.h"
#include "support/immutable.h"
#include "model/temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::SetImmutable;

// The system's own calls, with the faults a test asks for.
class FaultyCalls : public FileCalls {
 public:
  // No new file can be made in any folder (as in a read-only folder).
  bool folderTakesNoFile = true;
  // What reserving room answers (0: the system's answer).
  int allocateError = 0;
  // Write call number `partialWrite` stores only half its bytes; the call
  // after it fails with `writeError`, and so does every later one while
  // `writesStayFailed` is set.
  int partialWrite = 0;
  int writeError = ENOSPC;
  bool writesStayFailed = false;
  int truncateError = 0;   // the first cut fails with it
  int failSyncNumber = 0;  // this sync call fails with EIO

  int Open(const char* path, int flags, unsigned mode) const override {
    if ((flags & O_CREAT) && folderTakesNoFile) {
      errno = EACCES;
      return -1;
    }
    return System().Open(path, flags, mode);
  }
  long Write(int fd, const void* bytes, size_t size, int64_t at) const override {
    ++writes_;
    if (partialWrite > 0 && writes_ == partialWrite && size > 1)
      return System().Write(fd, bytes, size / 2, at);
    if (partialWrite > 0 &&
        (writes_ == partialWrite + 1 || (writesStayFailed && writes_ > partialWrite))) {
      errno = writeError;
      return -1;
    }
    return System().Write(fd, bytes, size, at);
  }
  int Allocate(int fd, int64_t at, int64_t length) const override {
    return allocateError ? allocateError : System().Allocate(fd, at, length);
  }
  int Truncate(int fd, int64_t length) const override {
    if (truncateError && !truncated_) {
      truncated_ = true;
      errno = truncateError;
      return -1;
    }
    return System().Truncate(fd, length);
  }
  int Sync(int fd) const override {
    if (++syncs_ == failSyncNumber) {
      errno = EIO;
      return -1;
    }
    return System().Sync(fd);
  }

 private:
  mutable int writes_ = 0, syncs_ = 0;
  mutable bool truncated_ = false;
};

using SafeSaveTest = testing::TempFolderTest;

TEST_F(SafeSaveTest, InPlaceWritesKeepTheOldBytesWhateverStepFails) {
  const std::string old(100, 'o'), larger(300, 'L'), smaller(40, 's');
  // Larger than the chunks in which a save writes its temporary file.
  std::string huge;
  for (int i = 0; huge.size() < 2500 * 1024; ++i) huge += std::to_string(i) + "\r\n";
  struct Case {
    const char* what;
    const std::string& next;
    std::function<void(FaultyCalls&)> fault;
    bool saved;
    bool unchanged;  // after a failure
  };
  const Case cases[] = {
      {"grows", larger, [](FaultyCalls&) {}, true, false},
      {"shrinks", smaller, [](FaultyCalls&) {}, true, false},
      {"no room for the growth", larger, [](FaultyCalls& c) { c.allocateError = ENOSPC; }, false,
       true},
      {"room not reserved; the write past the end runs out", larger,
       [](FaultyCalls& c) {
         c.allocateError = EOPNOTSUPP;
         c.partialWrite = 1;
       },
       false, true},
      {"the device fails while the old bytes are overwritten", larger,
       [](FaultyCalls& c) {
         c.partialWrite = 2;
         c.writeError = EIO;
       },
       false, true},
      {"the cut to the shorter length fails", smaller,
       [](FaultyCalls& c) { c.truncateError = EIO; }, false, true},
      {"the sync fails", smaller, [](FaultyCalls& c) { c.failSyncNumber = 1; }, false, true},
      {"a writable folder: the temporary file runs out", larger,
       [](FaultyCalls& c) {
         c.folderTakesNoFile = false;
         c.partialWrite = 1;
       },
       false, true},
      {"a writable folder, many chunks", huge, [](FaultyCalls& c) { c.folderTakesNoFile = false; },
       true, false},
      {"a writable folder: a chunk fails part way", huge,
       [](FaultyCalls& c) {
         c.folderTakesNoFile = false;
         c.partialWrite = 1;
         c.writeError = EIO;
       },
       false, true},
      {"many chunks in place", huge, [](FaultyCalls&) {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = dir / "p.app";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    FaultyCalls calls;
    c.fault(calls);
    SafeFileWriter out(calls);
    ASSERT_TRUE(out.Open(path.string()));
    for (size_t at = 0; at < c.next.size(); at += 1000)
      out.WriteBytes(std::string_view(c.next).substr(at, 1000));
    EXPECT_EQ(out.Commit(), c.saved);
    EXPECT_EQ(ReadFile(path), c.saved ? c.next : old);
    if (!c.saved) {
      EXPECT_TRUE(out.TargetUnchanged());
      EXPECT_EQ(SaveFailureText(out), out.Error() + "\n" + LoadStringResource(Text::FileOnDiskUnchanged));
    }
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  }
}

// The clock of a save, set by the test.
class ClockedCalls : public FileCalls {
 public:
  int64_t now = 2'000'000'000;
  int64_t Now() const override { return now; }
};

// What a save left behind when it never finished goes with the next save in
// its folder once an hour has passed without a write to it; only names a
// save makes qualify, and a kept old file only while another name holds its
// bytes. Everything else stays.
TEST_F(SafeSaveTest, StaleTemporaryFilesGoWithTheNextSaveInTheirFolder) {
  ClockedCalls calls;
  const int64_t hour = SafeFileWriter::kStaleAfterSeconds;
  const auto setAge = [&](const std::string& name, int64_t age) {
    const timespec times[2] = {{static_cast<time_t>(calls.now - age), 0},
                               {static_cast<time_t>(calls.now - age), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  };
  const auto make = [&](const std::string& name, int64_t age) {
    std::ofstream(dir / name, std::ios::binary) << name;
    setAge(name, age);
  };
  struct Entry {
    const char* name;
    int64_t age;
    bool removed;
  };
  const Entry entries[] = {
      {".kv0123abcd", hour + 1, true},       // a temporary file an hour and a second old
      {".kvffffffff", 30 * 24 * hour, true},  // a month old
      {".kv0123abce", hour, false},          // exactly an hour: a save may still be going on
      {".kvdeadbeef", 10, false},            // a save going on now
      {".kv0123ABCD", 2 * hour, false},      // not a name a save makes
      {".kv0123abc", 2 * hour, false},
      {".kv0123abcde", 2 * hour, false},
      {"kv0123abcd", 2 * hour, false},
      {".kw0123abcd", 2 * hour, false},
      {".ko0123abcd", 2 * hour, false},  // a kept old file, its only copy
      {"notes.txt", 2 * hour, false},
  };
  for (const Entry& e : entries) make(e.name, e.age);
  // A kept old file that still has its other name goes; the other name stays.
  make("other.txt", 2 * hour);
  fs::create_hard_link(dir / "other.txt", dir / ".ko4444aaaa");
  // What is not a file is left alone whatever its name.
  fs::create_directory(dir / ".kv00000000");
  setAge(".kv00000000", 2 * hour);
  fs::create_symlink(dir / "notes.txt", dir / ".kv11111111");
  setAge(".kv11111111", 2 * hour);

  // A save in another folder touches nothing here.
  fs::create_directory(dir / "sub");
  SafeFileWriter elsewhere(calls);
  ASSERT_TRUE(elsewhere.Open((dir / "sub" / "p.app").string()));
  elsewhere.WriteSourceLine("x");
  ASSERT_TRUE(elsewhere.Commit());
  const auto names = [&] {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
  };
  std::set<std::string> expected = names();

  SafeFileWriter out(calls);
  ASSERT_TRUE(out.Open((dir / "p.app").string()));
  out.WriteSourceLine("saved");
  ASSERT_TRUE(out.Commit());
  expected.insert("p.app");
  for (const Entry& e : entries)
    if (e.removed) expected.erase(e.name);
  expected.erase(".ko4444aaaa");
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(ReadFile(dir / "other.txt"), "other.txt");
  EXPECT_EQ(ReadFile(dir / "p.app"), "saved\r\n");
}

TEST_F(SafeSaveTest, OldBytesThatCannotBePutBackAreNeverCalledUnchanged) {
  const fs::path path = dir / "p.app";
  const std::string old(100, 'o');
  std::ofstream(path, std::ios::binary) << old;
  FaultyCalls calls;
  calls.partialWrite = 2;  // the growth is written, half the rest, then nothing more
  calls.writeError = EIO;
  calls.writesStayFailed = true;
  SafeFileWriter out(calls);
  ASSERT_TRUE(out.Open(path.string()));
  out.WriteBytes(std::string(300, 'L'));
  EXPECT_FALSE(out.Commit());
  EXPECT_NE(ReadFile(path), old);
  EXPECT_FALSE(out.TargetUnchanged());
  EXPECT_EQ(SaveFailureText(out),
            std::string(std::strerror(EIO)) + "\n" + LoadStringResource(Text::FileOnDiskMayBeDamaged));
}

// The program file and its side file saved as one over the bytes they
// hold, each growing.
struct PairSave {
  PairSave(const fs::path& dir, const FileCalls& calls)
      : side(dir / "p.RVT"), program(dir / "p.app"), sideOut(calls), programOut(calls) {
    std::ofstream(side, std::ios::binary) << "Quadrel 831\r\n";
    std::ofstream(program, std::ios::binary) << "VERSION 1.0\r\n";
  }
  bool Commit() {
    if (!sideOut.Open(side.string()) || !programOut.Open(program.string())) {
      ADD_FAILURE() << "not opened: " << sideOut.Error() << programOut.Error();
      return false;
    }
    sideOut.WriteSourceLine("Quadrel 852");
    programOut.WriteSourceLine("VERSION 1.0");
    programOut.WriteSourceLine("BEGIN Configuration");
    return CommitTogether({&sideOut, &programOut});
  }
  // Both files hold what they held, and their writers say so.
  void ExpectAsTheyWere() const {
    EXPECT_EQ(ReadFile(side), "Quadrel 831\r\n");
    EXPECT_EQ(ReadFile(program), "VERSION 1.0\r\n");
    EXPECT_TRUE(sideOut.TargetUnchanged());
    EXPECT_TRUE(programOut.TargetUnchanged());
  }
  fs::path side, program;
  SafeFileWriter sideOut, programOut;
};

TEST_F(SafeSaveTest, FilesSavedTogetherArePutBackWhenALaterOneFails) {
  FaultyCalls calls;
  calls.allocateError = ENOSPC;  // only the program grows
  PairSave save(dir, calls);
  EXPECT_FALSE(save.Commit());
  save.ExpectAsTheyWere();
  EXPECT_TRUE(save.sideOut.Error().empty());
  // The side file's old bytes were kept under a second name only while the
  // save lasted.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
  EXPECT_EQ(save.programOut.Error(), std::strerror(ENOSPC));
}

// Another instance saves in the same folder while a pair save is placing
// its files: just before the side file is replaced, its old bytes are kept
// under a second name, which carries the old file's modification time of
// two hours ago. The other save's clean-up leaves that name all the same,
// since it was made just now, and the pair save, failing at the program
// file, still puts the side file back.
TEST_F(SafeSaveTest, AnotherSavesCleanUpLeavesWhatARunningSaveKept) {
  // The other save runs as the side file is about to be replaced; the
  // program file's rename fails.
  struct OtherSaveMeanwhile : FileCalls {
    std::string side, program;
    std::function<void()> meanwhile;
    mutable bool ran = false;
    int Rename(const char* from, const char* to) const override {
      if (to == side && !ran) {
        ran = true;
        meanwhile();
      }
      if (to != program) return System().Rename(from, to);
      errno = EIO;
      return -1;
    }
  } calls;
  PairSave save(dir, calls);
  const timespec old = {static_cast<time_t>(FileCalls::System().Now() - 2 * SafeFileWriter::kStaleAfterSeconds), 0};
  const timespec times[2] = {old, old};
  for (const fs::path& p : {save.side, save.program}) ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
  calls.side = save.side.string();
  calls.program = save.program.string();
  int kept = 0;
  calls.meanwhile = [&] {
    SafeFileWriter other;
    ASSERT_TRUE(other.Open((dir / "other.app").string())) << other.Error();
    other.WriteSourceLine("VERSION 1.0");
    ASSERT_TRUE(other.Commit()) << other.Error();
    for (const auto& e : fs::directory_iterator(dir)) kept += e.path().filename().string().rfind(".ko", 0) == 0;
  };
  EXPECT_FALSE(save.Commit());
  EXPECT_EQ(kept, 1);
  save.ExpectAsTheyWere();
  EXPECT_EQ(save.programOut.Error(), std::strerror(EIO));
  // Nothing is left beside the three files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3);
}

// ---------------------------------------------------------------- the program's save

void AddRemarks(Program& p, int count) {
  const int32_t first = p.LineCount();
  for (int i = 1; i <= count; ++i)
    p.AppendLine(std::make_unique<BaseFunction>('R' + std::to_string(first + i),
                                                std::make_unique<FunctionRemark>()));
}

TEST_F(SafeSaveTest, ASideFileThatCannotBeWrittenFailsTheSave) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path program = dir / "p.app", side = dir / "p.RVT";
    Program p;
    AddRemarks(p, 3);
    ASSERT_TRUE(WriteProgramFile(p, program.string(), "Quadrel 831").saved);
    const std::string before = ReadFile(program);
    fs::remove(side);
    c.make(side);
    AddRemarks(p, 1);
    const ProgramFileWrite written = WriteProgramFile(p, program.string(), "Quadrel 831");
    EXPECT_FALSE(written.saved);
    EXPECT_FALSE(written.sideWritten);
    EXPECT_EQ(SaveFailureMessage(written),
              LoadStringResource(Text::ProgramNotSaved) + "\n" + side.string() + "\nnot a regular file");
    // Neither file was replaced.
    EXPECT_EQ(ReadFile(program), before);
    EXPECT_FALSE(fs::is_regular_file(side));
  }
}

TEST_F(SafeSaveTest, AProgramNamedAsItsOwnSideFileKeepsTheProgram) {
  const fs::path path = dir / "p.RVT";
  Program p;
  AddRemarks(p, 2);
  const ProgramFileWrite written = WriteProgramFile(p, path.string(), "Quadrel 831");
  ASSERT_TRUE(written.saved);
  EXPECT_FALSE(written.sideWritten);
  EXPECT_EQ(ReadFile(path).rfind("VERSION 1.0\r\n", 0), 0u);
  Program again;
  ASSERT_TRUE(ReadProgramFile(path.string(), again).read);
  EXPECT_EQ(again.LineCount(), 2);
}

// ---------------------------------------------------------------- the pair, failing at every call

// The system's own calls, counted; the calls whose numbers are in `failing`
// fail with `code`. A folder may take no new file (`noNewFileIn`), and the
// file system may have no second names for a file (`noSecondNames`), as a
// memory card's has none.
class CountedCalls : public FileCalls {
 public:
  std::set<int> failing;
  int code = ENOSPC;
  std::string noNewFileIn;
  bool noSecondNames = false;
  mutable int calls = 0;
  // What each call was, and the kind of the first that failed.
  mutable std::vector<std::string> made;
  mutable std::string failed;

  int Open(const char* path, int flags, unsigned mode) const override {
    if (Fails("open")) return -1;
    if ((flags & O_CREAT) && !noNewFileIn.empty() && FolderOf(path) == noNewFileIn) {
      errno = EACCES;
      return -1;
    }
    return System().Open(path, flags, mode);
  }
  long Read(int fd, void* b, size_t n, int64_t at) const override {
    return Fails("read") ? -1 : System().Read(fd, b, n, at);
  }
  long Write(int fd, const void* b, size_t n, int64_t at) const override {
    return Fails("write") ? -1 : System().Write(fd, b, n, at);
  }
  int Allocate(int fd, int64_t at, int64_t n) const override {
    return Fails("allocate") ? code : System().Allocate(fd, at, n);
  }
  int Truncate(int fd, int64_t n) const override { return Fails("truncate") ? -1 : System().Truncate(fd, n); }
  int Sync(int fd) const override { return Fails("sync") ? -1 : System().Sync(fd); }
  int Close(int fd) const override {
    // A close that fails has closed the file all the same.
    if (Fails("close")) {
      System().Close(fd);
      return -1;
    }
    return System().Close(fd);
  }
  int Rename(const char* from, const char* to) const override {
    return Fails("rename") ? -1 : System().Rename(from, to);
  }
  int Link(const char* from, const char* to) const override {
    if (Fails("link")) return -1;
    if (noSecondNames) {
      errno = EPERM;
      return -1;
    }
    return System().Link(from, to);
  }
  int Unlink(const char* path) const override { return Fails("unlink") ? -1 : System().Unlink(path); }

 private:
  bool Fails(const char* kind) const {
    made.emplace_back(kind);
    if (!failing.count(++calls)) return false;
    if (failed.empty()) failed = kind;
    errno = code;
    return true;
  }
};

// Where a program and its side file lie: a folder of their own, or a link
// to a program in a folder that takes no new file, where it is written in
// place, beside its side file in a folder that does.
struct PairPlace {
  const char* what;
  bool secondNames;
  bool programInPlace;
};

struct Pair {
  fs::path program, side, programFile;
  std::string oldProgram, newProgram;
};

Pair MakePair(const fs::path& dir, const PairPlace& place, CountedCalls& calls) {
  fs::remove_all(dir);
  fs::create_directories(dir / "locked");
  Pair pair{dir / "p.app", dir / "p.RVT", dir / "p.app", {}, {}};
  if (place.programInPlace) {
    pair.programFile = dir / "locked" / "p.app";
    fs::create_symlink("locked/p.app", pair.program);
    calls.noNewFileIn = (dir / "locked").string();
  }
  calls.noSecondNames = !place.secondNames;
  Program p;
  AddRemarks(p, 5);
  EXPECT_TRUE(WriteProgramFile(p, pair.program.string(), "Quadrel 831").saved);
  pair.oldProgram = ReadFile(pair.programFile);
  AddRemarks(p, 3);
  const fs::path fresh = dir / "fresh.app";
  EXPECT_TRUE(WriteProgramFile(p, fresh.string(), "Quadrel 852").saved);
  pair.newProgram = ReadFile(fresh);
  fs::remove(fresh);
  fs::remove(dir / "fresh.RVT");
  return pair;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(fs::relative(e.path(), dir).string());
  return names;
}

const PairPlace kPlaces[] = {
    {"a folder of their own", true, false},
    {"a file system without second names", false, false},
    {"a program written in place through a link", true, true},
};

// Each call of a save failing in turn, with a full disk and with a failing
// device: the program and its side file are both new, or both byte for
// byte as they were and the message says the file on disk has not changed.
TEST_F(SafeSaveTest, ASaveFailingAtAnyCallLeavesProgramAndSideFileAsTheyWere) {
  for (const PairPlace& place : kPlaces) {
    SCOPED_TRACE(place.what);
    CountedCalls counting;
    const Pair pair = MakePair(dir, place, counting);
    const std::set<std::string> before = Names(dir);
    Program p;
    ASSERT_TRUE(ReadProgramFile(pair.program.string(), p).read);
    AddRemarks(p, 3);
    counting.calls = 0;
    ASSERT_TRUE(WriteProgramFile(p, pair.program.string(), "Quadrel 852", false, counting).saved);
    ASSERT_EQ(ReadFile(pair.programFile), pair.newProgram);
    const int total = counting.calls;
    ASSERT_GT(total, 8);
    for (int code : {ENOSPC, EIO}) {
      for (int k = 1; k <= total; ++k) {
        SCOPED_TRACE(std::string(std::strerror(code)) + " at call " + std::to_string(k));
        CountedCalls calls;
        MakePair(dir, place, calls);
        calls.failing = {k};
        calls.code = code;
        const ProgramFileWrite written = WriteProgramFile(p, pair.program.string(), "Quadrel 852", false, calls);
        SCOPED_TRACE(calls.failed);
        if (written.saved) {
          EXPECT_EQ(ReadFile(pair.programFile), pair.newProgram);
          EXPECT_EQ(ReadFile(pair.side), "Quadrel 852\r\n");
          // Only what could not be cleaned away once both were saved stays.
          if (calls.failed != "unlink") {
            EXPECT_EQ(Names(dir), before);
          }
          continue;
        }
        EXPECT_EQ(ReadFile(pair.programFile), pair.oldProgram);
        EXPECT_EQ(ReadFile(pair.side), "Quadrel 831\r\n");
        EXPECT_EQ(Names(dir), before);
        EXPECT_EQ(written.program, TargetState::Unchanged);
        EXPECT_EQ(written.side, TargetState::Unchanged);
        EXPECT_EQ(SaveFailureMessage(written),
                  LoadStringResource(Text::ProgramNotSaved) + "\n" + written.failedPath + "\n" + std::strerror(code));
        EXPECT_TRUE(written.failedPath == pair.program.string() || written.failedPath == pair.side.string());
      }
    }
  }
}

// When putting a file back fails too, the files may disagree: the message
// then says what each one holds, and it holds that.
TEST_F(SafeSaveTest, WhenPuttingBackFailsTheMessageSaysWhatEachFileHolds) {
  struct Case {
    const char* what;
    PairPlace place;
    // The call that fails, by kind and the how-manieth of that kind in a
    // save that succeeds; the call after it, the first of the way back,
    // fails too.
    std::string kind;
    int nth;
    TargetState program, side;
  };
  const Case cases[] = {
      {"the program's rename, then the side file's way back", kPlaces[0], "rename", 2,
       TargetState::Unchanged, TargetState::Replaced},
      {"without second names: the program's rename, then its own way back", kPlaces[1], "rename", 4,
       TargetState::MovedAside, TargetState::Unchanged},
      {"in place: a write over the old bytes, then the write putting them back", kPlaces[2], "write", 3,
       TargetState::MayBeDamaged, TargetState::Unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Which call is the how-manieth of its kind, from a save that fails none.
    CountedCalls counting;
    const Pair pair = MakePair(dir, c.place, counting);
    Program p;
    ASSERT_TRUE(ReadProgramFile(pair.program.string(), p).read);
    AddRemarks(p, 3);
    counting.calls = 0;
    counting.made.clear();
    ASSERT_TRUE(WriteProgramFile(p, pair.program.string(), "Quadrel 852", false, counting).saved);
    CountedCalls calls;
    MakePair(dir, c.place, calls);
    int seen = 0;
    for (size_t i = 0; i < counting.made.size(); ++i)
      if (counting.made[i] == c.kind && ++seen == c.nth) calls.failing = {static_cast<int>(i) + 1, static_cast<int>(i) + 2};
    ASSERT_EQ(calls.failing.size(), 2u);
    calls.code = EIO;
    const ProgramFileWrite written = WriteProgramFile(p, pair.program.string(), "Quadrel 852", false, calls);
    ASSERT_FALSE(written.saved);
    EXPECT_EQ(written.program, c.program);
    EXPECT_EQ(written.side, c.side);
    const std::string sideNow = c.side == TargetState::Replaced ? "Quadrel 852\r\n" : "Quadrel 831\r\n";
    EXPECT_EQ(ReadFile(pair.side), sideNow);
    const std::string why = "\n" + std::string(std::strerror(EIO));
    std::string expected;
    switch (c.program) {
      case TargetState::Unchanged:
        EXPECT_EQ(ReadFile(pair.programFile), pair.oldProgram);
        expected = LoadStringResource(Text::SaveFailedFilesDisagree) + "\n" + pair.program.string() + "\n" + LoadStringResource(Text::FileOnDiskUnchanged) +
                   "\n" + pair.side.string() + "\n" + LoadStringResource(Text::FileOnDiskHoldsNewBytes) + why;
        break;
      case TargetState::MovedAside:
        EXPECT_FALSE(fs::exists(pair.programFile));
        EXPECT_EQ(ReadFile(written.programAside), pair.oldProgram);
        expected = LoadStringResource(Text::SaveFailedFilesDisagree) + "\n" + pair.program.string() + "\n" + LoadStringResource(Text::FileOnDiskMovedAside) +
                   " " + written.programAside + "\n" + pair.side.string() + "\n" + LoadStringResource(Text::FileOnDiskUnchanged) + why;
        break;
      default:
        EXPECT_NE(ReadFile(pair.programFile), pair.oldProgram);
        expected = LoadStringResource(Text::SaveFailedFileMayBeDamaged) + "\n" + pair.program.string() + why;
    }
    EXPECT_EQ(SaveFailureMessage(written), expected);
  }
}

// Runs `body` in a child process, which may change what only it should see:
// its own mounts, its file size limit. The body gives "key=value" lines, or
// "skip=reason" when what it needs cannot be had here.
std::map<std::string, std::string> InChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {{"skip", "no pipe"}};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("error=") + e.what() + "\n";
    }
    const char* p = report.data();
    size_t left = report.size();
    while (left > 0) {
      ssize_t n = ::write(pipeEnds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  if (!WIFEXITED(status)) values["error"] = "the child ended abnormally";
  return values;
}

// A folder that takes no new file though its files stay writable: without
// write permission for a user; for root, who may write anywhere, marked
// immutable. False when neither can be done here.
bool MakeFolderTakeNoNewFile(const fs::path& folder) {
  if (::geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return true;
  }
  return SetImmutable(folder, true);
}

// The program of `lines` remarks saved into `folder`, then `more` lines
// added; the folder made to take no new file by `lock`, the file system
// made to have no room for the growth by `fill`; then the save, and what
// it did.
std::string SaveGrownProgram(const fs::path& folder, const std::function<std::string()>& fill) {
  const fs::path program = folder / "p.app", side = folder / "p.RVT";
  Program p;
  AddRemarks(p, 20);
  if (!WriteProgramFile(p, program.string(), "Quadrel 831").saved) return "error=first save failed\n";
  const std::string before = ReadFile(program), sideBefore = ReadFile(side);
  if (!MakeFolderTakeNoNewFile(folder)) return "skip=the folder cannot be locked here\n";
  std::string report = fill();
  if (report.empty()) {
    AddRemarks(p, 200);
    const ProgramFileWrite written = WriteProgramFile(p, program.string(), "Quadrel 852");
    std::ostringstream out;
    out << "saved=" << written.saved << "\nsame=" << (ReadFile(program) == before)
        << "\nsideSame=" << (ReadFile(side) == sideBefore) << "\n";
    if (!written.saved) {
      std::string text = SaveFailureMessage(written);
      for (char& ch : text)
        if (ch == '\n') ch = '|';
      out << "message=" << text << "\n";
    }
    report = out.str();
  }
  if (::geteuid() == 0)
    SetImmutable(folder, false);
  else
    fs::permissions(folder, fs::perms::owner_all);
  return report;
}

void ExpectKeptOldBytes(const std::map<std::string, std::string>& r, const fs::path& program) {
  if (r.count("skip")) GTEST_SKIP() << r.at("skip");
  ASSERT_EQ(r.count("error"), 0u) << r.at("error");
  EXPECT_EQ(r.at("saved"), "0");
  EXPECT_EQ(r.at("same"), "1");
  EXPECT_EQ(r.at("sideSame"), "1");
  ASSERT_EQ(r.count("message"), 1u);
  EXPECT_EQ(r.at("message").rfind(LoadStringResource(Text::ProgramNotSaved) + "|" + program.string() + "|", 0), 0u)
      << r.at("message");
}

class InPlaceSaveTest : public testing::TempFolderTest {
 protected:
  void TearDown() override {
    if (::geteuid() == 0) SetImmutable(dir / "prog", false);
    TempFolderTest::TearDown();
  }
};

TEST_F(InPlaceSaveTest, AReadOnlyFolderOnANearlyFullFileSystemKeepsTheOldBytes) {
  const fs::path folder = dir / "prog";
  const auto report = InChild([&]() -> std::string {
    // A small file system of the child's own, gone when the child ends.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
      return "skip=no small file system can be mounted here\n";
    fs::create_directory(folder);
    return SaveGrownProgram(folder, [&]() -> std::string {
      // Filled up to a few pages, far less than the growth needs.
      std::ofstream filler(dir / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
             filler.flush()) {
      }
      filler.close();
      fs::resize_file(dir / "filler", fs::file_size(dir / "filler") - 3 * 4096);
      return "";
    });
  });
  ExpectKeptOldBytes(report, folder / "p.app");
}

TEST_F(InPlaceSaveTest, AReadOnlyFolderAtTheFileSizeLimitKeepsTheOldBytes) {
  const fs::path folder = dir / "prog";
  fs::create_directory(folder);
  const auto report = InChild([&]() -> std::string {
    return SaveGrownProgram(folder, [&]() -> std::string {
      // The file may grow by a few bytes only; past them a write fails as
      // on a full disk.
      ::signal(SIGXFSZ, SIG_IGN);
      const auto size = static_cast<rlim_t>(fs::file_size(folder / "p.app"));
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = size + 64;
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "skip=no file size limit\n";
      return "";
    });
  });
  ExpectKeptOldBytes(report, folder / "p.app");
}

}  // namespace
}  // namespace kelvrin
