// What a save compares before it writes over a file it read: the name's
// identity (device, inode, size, modification and change time, a symbolic
// link and what it holds) and the hash of the bytes, which changes ask and which
// links are followed, and the safe save that puts its file in a link's
// place without ever writing what the link points to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "instructions/display/function_remark.h"
#include "model/files/bytes_hash.h"
#include "model/files/file_identity.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/files/safe_save.h"
#include "model/temp_folder.h"
#include "support/file_times.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// The calls of a folder that takes no new file: every creation is refused,
// so a save can only write in place.
struct NoNewFile : FileCalls {
  int Open(const char* path, int flags, unsigned mode) const override {
    if (flags & O_CREAT) {
      errno = EACCES;
      return -1;
    }
    return System().Open(path, flags, mode);
  }
};

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

bool IsLink(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

class FileIdentityTest : public testing::TempFolderTest {};

TEST_F(FileIdentityTest, EveryChangeOfAnotherProgramShowsAndNothingElseDoes) {
  const fs::path file = dir / "p.app";
  Write(file, "VERSION 1.0\r\n");
  const FileIdentity read = IdentifyFile(file);
  ASSERT_TRUE(read.present);
  EXPECT_FALSE(read.link);
  EXPECT_EQ(read.size, 13);
  EXPECT_EQ(IdentifyFile(file), read);

  // Rewritten in place with other bytes of the same length.
  Write(file, "VERSION 2.0\r\n");
  struct timespec times[2] = {{0, UTIME_OMIT}, {read.modifiedSeconds + 1, read.modifiedNanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_NE(IdentifyFile(file), read);

  // Replaced by another file (the same bytes and time, another inode).
  const FileIdentity now = IdentifyFile(file);
  fs::copy_file(file, dir / "q", fs::copy_options::copy_symlinks);
  struct timespec same[2] = {{0, UTIME_OMIT}, {now.modifiedSeconds, now.modifiedNanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "q").c_str(), same, 0), 0);
  fs::rename(dir / "q", file);
  const FileIdentity replaced = IdentifyFile(file);
  EXPECT_EQ(replaced.size, now.size);
  EXPECT_EQ(replaced.modifiedNanoseconds, now.modifiedNanoseconds);
  EXPECT_NE(replaced, now);

  // Removed.
  fs::remove(file);
  const FileIdentity gone = IdentifyFile(file);
  EXPECT_FALSE(gone.present);
  EXPECT_EQ(gone.error, 0);
  EXPECT_EQ(gone, FileIdentity{});
}

// A file system that gives a new link the number of the one just removed,
// as most do: every link's own inode is the same number.
struct LinksReuseTheirNumber : FileCalls {
  int Status(const char* path, bool followLinks, struct ::stat* st) const override {
    const int r = System().Status(path, followLinks, st);
    if (r == 0 && S_ISLNK(st->st_mode)) st->st_ino = 4242;
    return r;
  }
};

void SetModified(const fs::path& p, int64_t seconds) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

// Writes `bytes` to a new file and renames it over `p`: another inode.
void Replace(const fs::path& p, const std::string& bytes) {
  Write(p.string() + ".new", bytes);
  fs::rename(p.string() + ".new", p);
}

// Removes the link `name` and makes another one leading to `target`.
void SwapLink(const fs::path& name, const fs::path& target) {
  fs::remove(name);
  fs::create_symlink(target, name);
}

// What another program does to a file the window read, whether the save
// asks (and with which question) and whether it writes through a link under
// the name. The window read "p.app", a regular file holding kBytes or,
// where `throughLink`, a link to "real.app" holding them.
const std::string kBytes = "VERSION 1.0\r\n";
struct Since {
  const char* name;
  bool throughLink;
  void (*change)(const fs::path& dir);
  FileFound found;
  Links links;  // for the name as it stands after the change
};
const Since kSince[] = {
    {"NothingDone", false, [](const fs::path&) {}, FileFound::Same, Links::Replace},
    {"Touched", false, [](const fs::path& d) { SetModified(d / "p.app", 1'000'000'000); }, FileFound::Same,
     Links::Replace},
    {"WrittenAgainAlike", false, [](const fs::path& d) { Replace(d / "p.app", kBytes); }, FileFound::Same,
     Links::Replace},
    {"WrittenOther", false, [](const fs::path& d) { Replace(d / "p.app", "VERSION 2.0\r\n"); },
     FileFound::Changed, Links::Replace},
    // Its bytes changed in place and its modification time put back: only
    // the change time shows it, and the bytes are compared.
    {"RewrittenWithItsTimePutBack", false,
     [](const fs::path& d) { testing::ChangeOneByteKeepingTheTime(d / "p.app"); }, FileFound::Changed,
     Links::Replace},
    // Its change time alone moved on: the bytes are the same.
    {"ModeChanged", false, [](const fs::path& d) { fs::permissions(d / "p.app", fs::perms::owner_read); },
     FileFound::Same, Links::Replace},
    {"Removed", false, [](const fs::path& d) { fs::remove(d / "p.app"); }, FileFound::Removed, Links::Replace},
    {"LinkPlanted", false, [](const fs::path& d) { SwapLink(d / "p.app", d / "victim"); }, FileFound::Changed,
     Links::Replace},
    {"LinkedNothingDone", true, [](const fs::path&) {}, FileFound::Same, Links::Follow},
    {"LinkedTargetTouched", true, [](const fs::path& d) { SetModified(d / "real.app", 1'000'000'000); },
     FileFound::Same, Links::Follow},
    {"LinkedTargetWrittenInPlace", true,
     [](const fs::path& d) {
       Write(d / "real.app", "VERSION 2.0\r\n");
       SetModified(d / "real.app", 1'000'000'000);
     },
     FileFound::Changed, Links::Follow},
    {"LinkedTargetRewrittenWithItsTimePutBack", true,
     [](const fs::path& d) { testing::ChangeOneByteKeepingTheTime(d / "real.app"); }, FileFound::Changed,
     Links::Follow},
    // The same text, made again: the link still leads to what was read.
    {"LinkMadeAgain", true, [](const fs::path& d) { SwapLink(d / "p.app", "real.app"); }, FileFound::Same,
     Links::Follow},
    // Another link, its own inode number the old one's.
    {"LinkSwapped", true, [](const fs::path& d) { SwapLink(d / "p.app", "victim"); }, FileFound::Changed,
     Links::Replace},
    {"LinkSwappedToTheSameBytes", true,
     [](const fs::path& d) {
       Write(d / "victim", kBytes);
       SwapLink(d / "p.app", "victim");
     },
     FileFound::Changed, Links::Replace},
    // Another text for the same file.
    {"LinkRewordedToTheSameFile", true, [](const fs::path& d) { SwapLink(d / "p.app", d / "real.app"); },
     FileFound::Changed, Links::Replace},
    // The file the link leads to replaced by another, even with the same bytes.
    {"LinkedTargetReplaced", true, [](const fs::path& d) { Replace(d / "real.app", kBytes); },
     FileFound::Changed, Links::Replace},
    {"LinkedTargetRemoved", true, [](const fs::path& d) { fs::remove(d / "real.app"); }, FileFound::Removed,
     Links::Replace},
    {"LinkRemoved", true, [](const fs::path& d) { fs::remove(d / "p.app"); }, FileFound::Removed,
     Links::Replace},
};

TEST_F(FileIdentityTest, AsksWhereTheBytesChangedAndFollowsTheLinkThatWasRead) {
  const LinksReuseTheirNumber calls;
  for (const Since& c : kSince) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / c.name, name = folder / "p.app";
    fs::create_directory(folder);
    Write(folder / "victim", "the user's own file\n");
    if (c.throughLink) {
      Write(folder / "real.app", kBytes);
      fs::create_symlink("real.app", name);
    } else {
      Write(name, kBytes);
    }
    const FileSeen seen{IdentifyFile(name, calls), HashOfFile(name, calls)};
    ASSERT_TRUE(seen.identity.present);
    ASSERT_EQ(seen.identity.link, c.throughLink);
    ASSERT_EQ(seen.hash, HashOfBytes(kBytes));
    c.change(folder);
    EXPECT_EQ(FoundSince(name, seen, calls), c.found);
    EXPECT_EQ(LinksFor(seen.identity, IdentifyFile(name, calls)), c.links);
  }
}

// A file the window never saw whole asks at any change of its stamp; one
// that was not there asks when it comes.
TEST_F(FileIdentityTest, WithoutTheBytesSeenAnyChangeAsks) {
  const fs::path name = dir / "p.app";
  const FileSeen missing{IdentifyFile(name), std::nullopt};
  EXPECT_EQ(FoundSince(name, missing), FileFound::Same);
  Write(name, kBytes);
  EXPECT_EQ(FoundSince(name, missing), FileFound::Changed);
  const FileSeen unhashed{IdentifyFile(name), std::nullopt};
  EXPECT_EQ(FoundSince(name, unhashed), FileFound::Same);
  SetModified(name, 1'000'000'000);
  EXPECT_EQ(FoundSince(name, unhashed), FileFound::Changed);
}

// The hashes a read and a save make on the way, a chunk at a time, are
// those of the files' bytes, for a program of many chunks and its side file.
TEST_F(FileIdentityTest, TheReadAndTheSaveHashTheBytesTheyPass) {
  Program program;
  for (int i = 1; i <= 4000; ++i) {
    std::string label = "R";
    label += std::to_string(i);
    program.AppendLine(std::make_unique<BaseFunction>(std::move(label), std::make_unique<FunctionRemark>()));
  }
  const std::string path = (dir / "p.app").string();
  const ProgramFileWrite written = WriteProgramFile(program, path, "Quadrel 852");
  ASSERT_TRUE(written.saved);
  ASSERT_GT(fs::file_size(path), 2 * TextFileReader::kChunkSize);
  EXPECT_EQ(written.programHash, HashOfBytes(ReadFile(path)));
  EXPECT_EQ(written.sideHash, HashOfBytes(ReadFile(SideFilePath(path))));
  Program again;
  const ProgramFileRead read = ReadProgramFile(path, again);
  ASSERT_TRUE(read.read);
  EXPECT_EQ(read.file.hash, written.programHash);
  EXPECT_EQ(read.sideFile.hash, written.sideHash);
  EXPECT_EQ(read.file.identity, IdentifyFile(path));
  EXPECT_EQ(HashOfFile(path), written.programHash);
}

// The lookup goes through the save's file calls: a failing one is told
// apart from a missing file, and compares as a change.
TEST_F(FileIdentityTest, ALookupThatFailsIsNoMissingFile) {
  struct Refusing : FileCalls {
    int Status(const char*, bool, struct ::stat*) const override {
      errno = EACCES;
      return -1;
    }
  } refusing;
  const fs::path file = dir / "p.app";
  Write(file, "x");
  const FileIdentity failed = IdentifyFile(file, refusing);
  EXPECT_FALSE(failed.present);
  EXPECT_EQ(failed.error, EACCES);
  EXPECT_NE(failed, IdentifyFile(file));
  EXPECT_NE(failed, IdentifyFile(dir / "missing"));
}

// A link in the target's place, written with its links replaced: the new
// bytes take the link's place and its target keeps its bytes, also a
// dangling link's target is not created; when the folder takes no new file
// the link is not written through but the save fails.
TEST_F(FileIdentityTest, ReplacingALinkNeverWritesItsTarget) {
  const fs::path target = dir / "victim", name = dir / "p.app";
  Write(target, "the user's own file\n");
  fs::create_symlink(target, name);
  SafeFileWriter w;
  ASSERT_TRUE(w.Open(name.string(), Links::Replace)) << w.Error();
  w.WriteSourceLine("VERSION 1.0");
  ASSERT_TRUE(w.Commit()) << w.Error();
  EXPECT_FALSE(IsLink(name));
  EXPECT_EQ(ReadFile(name), "VERSION 1.0\r\n");
  EXPECT_EQ(ReadFile(target), "the user's own file\n");

  fs::remove(name);
  fs::create_symlink(dir / "nowhere", name);
  SafeFileWriter dangling;
  ASSERT_TRUE(dangling.Open(name.string(), Links::Replace)) << dangling.Error();
  dangling.WriteSourceLine("VERSION 1.0");
  ASSERT_TRUE(dangling.Commit()) << dangling.Error();
  EXPECT_FALSE(IsLink(name));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));

  // A folder that takes no new file: writing in place would write the target.
  const NoNewFile noNewFile;
  fs::remove(name);
  fs::create_symlink(target, name);
  SafeFileWriter inPlace(noNewFile);
  EXPECT_FALSE(inPlace.Open(name.string(), Links::Replace));
  EXPECT_FALSE(inPlace.Error().empty());
  EXPECT_TRUE(IsLink(name));
  EXPECT_EQ(ReadFile(target), "the user's own file\n");
  // Followed, as a link the user opened is, the target is what is written.
  SafeFileWriter followed(noNewFile);
  ASSERT_TRUE(followed.Open(name.string(), Links::Follow)) << followed.Error();
  followed.WriteSourceLine("VERSION 1.0");
  ASSERT_TRUE(followed.Commit()) << followed.Error();
  EXPECT_TRUE(IsLink(name));
  EXPECT_EQ(ReadFile(target), "VERSION 1.0\r\n");
}

// A link put in the place after the writer opened, when the folder takes
// no new file: the write in place does not follow it.
TEST_F(FileIdentityTest, ALinkPlantedWhileTheSaveRunsIsNotWrittenThrough) {
  const NoNewFile noNewFile;
  const fs::path target = dir / "victim", name = dir / "p.app";
  Write(target, "the user's own file\n");
  Write(name, "VERSION 1.0\r\n");
  SafeFileWriter w(noNewFile);
  ASSERT_TRUE(w.Open(name.string(), Links::Replace)) << w.Error();
  w.WriteSourceLine("VERSION 2.0");
  fs::remove(name);
  fs::create_symlink(target, name);
  EXPECT_FALSE(w.Commit());
  EXPECT_TRUE(w.TargetUnchanged());
  EXPECT_EQ(ReadFile(target), "the user's own file\n");
}

}  // namespace
}  // namespace kelvrin
