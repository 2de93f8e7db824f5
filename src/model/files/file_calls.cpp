/*
 * Passes each file operation straight to its POSIX or C library call and returns that call's
 * result, with errno left as the call set it. Callers such as IdentifyFile reach the file system
 * through this object, and System gives one shared instance.
 */
#include "model/files/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace kelvrin {

int FileCalls::Open(const char* path, int flags, unsigned mode) const {
  return ::open(path, flags, static_cast<mode_t>(mode));
}
long FileCalls::Read(int fd, void* buffer, size_t size, int64_t at) const {
  // pread and pwrite take an explicit offset and leave the descriptor's position unchanged; the
  // 64-bit offset is narrowed to off_t.
  return ::pread(fd, buffer, size, static_cast<off_t>(at));
}
long FileCalls::Write(int fd, const void* bytes, size_t size, int64_t at) const {
  return ::pwrite(fd, bytes, size, static_cast<off_t>(at));
}
int FileCalls::Allocate(int fd, int64_t at, int64_t length) const {
  // posix_fallocate returns an error number itself instead of returning -1 and setting errno,
  // unlike the other calls here.
  return ::posix_fallocate(fd, static_cast<off_t>(at), static_cast<off_t>(length));
}
int FileCalls::Truncate(int fd, int64_t length) const {
  return ::ftruncate(fd, static_cast<off_t>(length));
}
int FileCalls::Sync(int fd) const { return ::fsync(fd); }
int FileCalls::Close(int fd) const { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) const { return std::rename(from, to); }
int FileCalls::Link(const char* from, const char* to) const { return ::link(from, to); }
int FileCalls::Unlink(const char* path) const { return ::unlink(path); }
int FileCalls::Status(const char* path, bool followLinks, struct ::stat* st) const {
  // lstat describes a symbolic link itself, and stat describes the file it leads to.
  return followLinks ? ::stat(path, st) : ::lstat(path, st);
}
long FileCalls::ReadLink(const char* path, char* buffer, size_t size) const {
  // readlink adds no terminating zero; the count it returns is the only length.
  return ::readlink(path, buffer, size);
}
int64_t FileCalls::Now() const { return static_cast<int64_t>(std::time(nullptr)); }
const FileCalls& FileCalls::System() {
  static const FileCalls calls;
  return calls;
}

}  // namespace kelvrin
