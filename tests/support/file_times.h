#pragma once
// A file changed as a program that hides its change changes it: bytes
// written, then the modification time put back (touch -r, cp -p of an edited
// copy). Only the change time, which no program can set, still shows it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace kelvrin::testing {

inline bool Later(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Returns once the file system's clock reads later than `time`, a change
// time of a file in `folder`. That clock moves a tick at a time (a few
// milliseconds): a change made within the tick of the file's last one would
// leave its change time as it was, and no stamp could show it. Nothing is
// guessed: a probe file is touched until its own change time is later.
inline void PassChangeTime(const std::string& folder, const struct timespec& time) {
  const std::string probe = folder + "/.change-clock";
  struct stat st {};
  do {
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << probe;
    const bool ok = ::futimens(fd, nullptr) == 0 && ::fstat(fd, &st) == 0;
    ::close(fd);
    ASSERT_TRUE(ok) << probe;
  } while (!Later(st.st_ctim, time));
  ::unlink(probe.c_str());
}

// Runs `change` on the file at `path` (or the file a link there leads to),
// then puts its access and modification times back as they were.
inline void ChangeWithItsTimePutBack(const std::string& path, const std::function<void()>& change) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0) << path;
  const size_t slash = path.find_last_of('/');
  ASSERT_NO_FATAL_FAILURE(PassChangeTime(slash == std::string::npos ? "." : path.substr(0, slash), before.st_ctim));
  ASSERT_NO_FATAL_FAILURE(change());
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0) << path;
  ASSERT_EQ(after.st_size, before.st_size) << path << ": the change is to keep the size";
  ASSERT_FALSE(Later(after.st_mtim, before.st_mtim) || Later(before.st_mtim, after.st_mtim)) << path;
}

// One byte in the middle of the file changed in place: the same size, the
// same inode, other bytes.
inline void ChangeOneByte(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  struct stat st {};
  char byte = 0;
  bool ok = ::fstat(fd, &st) == 0 && st.st_size > 0;
  const off_t at = st.st_size / 2;
  ok = ok && ::pread(fd, &byte, 1, at) == 1;
  byte = static_cast<char>(byte ^ 1);
  ok = ok && ::pwrite(fd, &byte, 1, at) == 1;
  ::close(fd);
  ASSERT_TRUE(ok) << path;
}

// Both: the file's bytes changed, its time put back.
inline void ChangeOneByteKeepingTheTime(const std::string& path) {
  ChangeWithItsTimePutBack(path, [&] { ChangeOneByte(path); });
}

}  // namespace kelvrin::testing
