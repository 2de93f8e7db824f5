// Saves that fail part way: a folder that takes no new file, so that the
// target is written in place, on a file system without room, with a device
// that fails a write, a cut or a sync; the side file that cannot be written;
// the program and its side file saved as one. Whatever fails, the old bytes
// stay exactly, or the message says they may not have.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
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
#include <sstream>

#include "instructions/display/function_remark.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
using testing::ReadFile;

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
    SourceFileWriter out(calls);
    ASSERT_TRUE(out.Open(path.string()));
    for (size_t at = 0; at < c.next.size(); at += 1000)
      out.WriteBytes(std::string_view(c.next).substr(at, 1000));
    EXPECT_EQ(out.Commit(), c.saved);
    EXPECT_EQ(ReadFile(path), c.saved ? c.next : old);
    if (!c.saved) {
      EXPECT_TRUE(out.TargetUnchanged());
      EXPECT_EQ(SaveFailureText(out), out.Error() + "\n" + LoadStringResource(2540));
    }
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  }
}

TEST_F(SafeSaveTest, OldBytesThatCannotBePutBackAreNeverCalledUnchanged) {
  const fs::path path = dir / "p.app";
  const std::string old(100, 'o');
  std::ofstream(path, std::ios::binary) << old;
  FaultyCalls calls;
  calls.partialWrite = 2;  // the growth is written, half the rest, then nothing more
  calls.writeError = EIO;
  calls.writesStayFailed = true;
  SourceFileWriter out(calls);
  ASSERT_TRUE(out.Open(path.string()));
  out.WriteBytes(std::string(300, 'L'));
  EXPECT_FALSE(out.Commit());
  EXPECT_NE(ReadFile(path), old);
  EXPECT_FALSE(out.TargetUnchanged());
  EXPECT_EQ(SaveFailureText(out),
            std::string(std::strerror(EIO)) + "\n" + LoadStringResource(2541));
}

TEST_F(SafeSaveTest, FilesSavedTogetherArePutBackWhenALaterOneFails) {
  const fs::path side = dir / "p.RVT", program = dir / "p.app";
  std::ofstream(side, std::ios::binary) << "Quadrel 831\r\n";
  std::ofstream(program, std::ios::binary) << "VERSION 1.0\r\n";
  FaultyCalls calls;
  calls.allocateError = ENOSPC;  // only the program grows
  SourceFileWriter sideOut(calls), programOut(calls);
  ASSERT_TRUE(sideOut.Open(side.string()));
  ASSERT_TRUE(programOut.Open(program.string()));
  sideOut.WriteSourceLine("Quadrel 852");
  programOut.WriteSourceLine("VERSION 1.0");
  programOut.WriteSourceLine("BEGIN Configuration");
  EXPECT_FALSE(CommitTogether({&sideOut, &programOut}));
  EXPECT_EQ(ReadFile(side), "Quadrel 831\r\n");
  EXPECT_EQ(ReadFile(program), "VERSION 1.0\r\n");
  EXPECT_TRUE(sideOut.TargetUnchanged());
  EXPECT_TRUE(programOut.TargetUnchanged());
  EXPECT_TRUE(sideOut.Error().empty());
  EXPECT_EQ(programOut.Error(), std::strerror(ENOSPC));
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
    Harness h;
    AddRemarks(h.program(), 3);
    ASSERT_TRUE(h.program().OnSave(h.ctx, program.string()));
    const std::string before = ReadFile(program);
    fs::remove(side);
    c.make(side);
    AddRemarks(h.program(), 1);
    h.program().bModified = true;
    EXPECT_FALSE(h.program().OnSave(h.ctx, program.string()));
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.ui.messages[0].text,
              LoadStringResource(1001) + "\n" + side.string() + "\nnot a regular file");
    EXPECT_TRUE(h.program().bModified);
    // Neither file was replaced.
    EXPECT_EQ(ReadFile(program), before);
    EXPECT_FALSE(fs::is_regular_file(side));
  }
}

TEST_F(SafeSaveTest, AProgramNamedAsItsOwnSideFileKeepsTheProgram) {
  const fs::path path = dir / "p.RVT";
  Harness h;
  AddRemarks(h.program(), 2);
  ASSERT_TRUE(h.program().OnSave(h.ctx, path.string()));
  EXPECT_EQ(ReadFile(path).rfind("VERSION 1.0\r\n", 0), 0u);
  Harness again;
  ASSERT_TRUE(again.program().OnLoad(again.ctx, path.string()));
  EXPECT_EQ(again.program().LineCount(), 2);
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

bool SetImmutable(const fs::path& folder, bool on) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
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
  Harness h;
  AddRemarks(h.program(), 20);
  if (!h.program().OnSave(h.ctx, program.string())) return "error=first save failed\n";
  const std::string before = ReadFile(program), sideBefore = ReadFile(side);
  if (!MakeFolderTakeNoNewFile(folder)) return "skip=the folder cannot be locked here\n";
  std::string report = fill();
  if (report.empty()) {
    AddRemarks(h.program(), 200);
    h.program().bModified = true;
    const bool saved = h.program().OnSave(h.ctx, program.string());
    std::ostringstream out;
    out << "saved=" << saved << "\nmodified=" << h.program().bModified
        << "\nsame=" << (ReadFile(program) == before)
        << "\nsideSame=" << (ReadFile(side) == sideBefore) << "\nmessages=" << h.ui.messages.size()
        << "\n";
    if (!h.ui.messages.empty()) {
      std::string text = h.ui.messages[0].text;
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
  EXPECT_EQ(r.at("modified"), "1");
  EXPECT_EQ(r.at("same"), "1");
  EXPECT_EQ(r.at("sideSame"), "1");
  ASSERT_EQ(r.at("messages"), "1");
  EXPECT_EQ(r.at("message").rfind(LoadStringResource(1001) + "|" + program.string() + "|", 0), 0u)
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
