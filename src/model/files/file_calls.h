#pragma once
// The system calls the file layer makes (the safe save, the readers that can
// be stepped into, the lookups of a file's identity), behind one interface
// so that a test can make any one of them fail or change what it sees.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

namespace kelvrin {

// The calls of the file layer: the safe save's, the reads of a file reader
// given them (TextFileReader::ReadThrough) and of a data file's snapshot,
// and the lookups of a file's identity and hash. A test overrides one to
// fail as a full disk, a quota or a failing device would, or to change a
// file between two reads. System() makes the calls themselves. Each returns
// what the call returns, except Allocate, which returns 0 or an error number
// as posix_fallocate does.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, unsigned mode) const;
  virtual long Read(int fd, void* buffer, size_t size, int64_t at) const;
  virtual long Write(int fd, const void* bytes, size_t size, int64_t at) const;
  // Makes room for `length` bytes from `at` on, growing the file to hold them.
  virtual int Allocate(int fd, int64_t at, int64_t length) const;
  virtual int Truncate(int fd, int64_t length) const;
  virtual int Sync(int fd) const;
  virtual int Close(int fd) const;
  virtual int Rename(const char* from, const char* to) const;
  // A second name for an existing file (a hard link).
  virtual int Link(const char* from, const char* to) const;
  virtual int Unlink(const char* path) const;
  // stat(), or lstat() when `followLinks` is false.
  virtual int Status(const char* path, bool followLinks, struct ::stat* st) const;
  // What a symbolic link holds, as readlink() gives it (not ended by a NUL).
  virtual long ReadLink(const char* path, char* buffer, size_t size) const;
  // The time, in seconds since the epoch, against which a temporary file
  // left behind by a save that never finished is judged old enough to go.
  virtual int64_t Now() const;
  static const FileCalls& System();
};

}  // namespace kelvrin
