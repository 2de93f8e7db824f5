// What a save compares before it writes over a file it read: the name's
// identity (device, inode, size, modification time, a symbolic link), and
// the safe save that puts its file in a link's place without ever writing
// what the link points to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "model/file_identity.h"
#include "model/safe_save.h"
#include "temp_folder.h"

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

TEST_F(FileIdentityTest, ALinkIsFollowedOnlyWhenItIsTheLinkThatWasRead) {
  const fs::path target = dir / "real.app", name = dir / "p.app";
  Write(target, "VERSION 1.0\r\n");
  fs::create_symlink(target, name);
  const FileIdentity read = IdentifyFile(name);
  EXPECT_TRUE(read.link);
  EXPECT_EQ(read.size, 13);
  EXPECT_EQ(read.inode, IdentifyFile(target).inode);
  EXPECT_EQ(LinksFor(read, IdentifyFile(name)), Links::Follow);

  // Another link to the same file put in its place: not the link that was read.
  fs::create_symlink(target, dir / "other");
  fs::rename(dir / "other", name);
  EXPECT_EQ(LinksFor(read, IdentifyFile(name)), Links::Replace);
  // A regular file read, a link there now: replaced.
  const FileIdentity regular = IdentifyFile(target);
  EXPECT_EQ(LinksFor(regular, IdentifyFile(name)), Links::Replace);
  EXPECT_EQ(LinksFor(regular, regular), Links::Replace);
  EXPECT_EQ(LinksFor(FileIdentity{}, IdentifyFile(name)), Links::Replace);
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
