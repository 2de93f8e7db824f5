#include "model/source_lines.h"

#include "model/ansi.h"
#include "model/platform.h"
#include "model/texts.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvrin {

namespace {

constexpr const char* kNotRegular = "not a regular file";
// "The file holds a line longer than 65536 characters ...", then its number.
constexpr int kTextLineTooLong = Text::LineTooLong;
// "The clipboard holds a line longer than 65536 characters ...", then its
// number.
constexpr int kTextClipboardLineTooLong = Text::ClipboardLineTooLong;
constexpr const char* kNoMemory = "too large to read";

std::string ErrnoText(int code) { return std::strerror(code); }

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a path names at last, following symbolic links (a dangling link
// gives the path it points to, where a save creates the file).
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

// A short name of fixed length, so that any name the system allows for the
// target leaves room for the temporary file beside it.
std::string TemporaryName(const std::string& folder, std::mt19937& random) {
  static const char kHex[] = "0123456789abcdef";
  std::string name = folder + "/.kv";
  for (int i = 0; i < 8; ++i) name += kHex[random() % 16];
  return name;
}

}  // namespace

// Eight bytes are tested at a time: a byte equal to CR or LF sets the high
// bit of its place in the test word.
size_t FindLineEnd(const char* p, size_t n) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  size_t i = 0;
  // The lowest matching byte is the first one in memory on little-endian
  // machines only; others test byte by byte.
  for (; std::endian::native == std::endian::little && i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    const uint64_t cr = word ^ (kOnes * '\r'), lf = word ^ (kOnes * '\n');
    // Exact for the lowest matching byte, which is the one wanted.
    const uint64_t found = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
    if (found) return i + static_cast<size_t>(std::countr_zero(found)) / 8;
  }
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') return i;
  return n;
}

bool HoldsLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool RefuseLineEnd(Ui& ui, std::string_view value) {
  if (!HoldsLineEnd(value)) return false;
  ui.MessageBox(LoadStringResource(Text::ValueHoldsLineBreak), MsgIcon::Exclamation);
  return true;
}

bool NextLine(std::string_view text, size_t& pos, std::string& line) {
  if (pos >= text.size()) return false;
  size_t end = pos + FindLineEnd(text.data() + pos, text.size() - pos);
  line.assign(text.data() + pos, end - pos);
  pos = end;
  if (pos < text.size()) {
    ++pos;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return true;
}

namespace {
// Opens a file for reading if it is a regular file. Without blocking:
// opening a FIFO for reading would wait for a writer. -1, with a readable
// reason, when the file is refused.
int OpenRegular(const std::string& path, struct stat& st, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText(errno);
    return -1;
  }
  st = {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISREG(st.st_mode) ? ErrnoText(errno) : kNotRegular;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  struct stat st {};
  int fd = OpenRegular(path, st, error);
  if (fd < 0) return false;
  bool ok = true;
  try {
    // Some files report no size (those of /proc): read to the end anyway.
    if (st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        error = ErrnoText(errno);
        ok = false;
        break;
      }
      text.append(chunk, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    error = kNoMemory;
    ok = false;
  } catch (const std::length_error&) {
    error = kNoMemory;
    ok = false;
  }
  ::close(fd);
  if (!ok) std::string().swap(text);
  return ok;
}

void SourceWriter::WriteKeyLine(std::string_view prefix, std::string_view value) {
  std::string line;
  line.reserve(prefix.size() + value.size());
  line.append(prefix).append(value);
  WriteSourceLine(line);
}

bool SourceReader::ReadSourceLine(std::string_view& line) {
  if (!ReadSourceLine(viewed_)) return false;
  line = viewed_;
  return true;
}

SourceFileReader::SourceFileReader(size_t chunkSize) : chunkSize_(chunkSize > 0 ? chunkSize : 1) {}

void SourceFileReader::SetLineBound(size_t bound, LongLines longLines) {
  bound_ = bound;
  longLines_ = longLines;
}

void SourceFileReader::RefuseLongLine() {
  error_ = LoadStringResource(kTextLineTooLong) + std::to_string(linesRead_ + 1);
  ended_ = true;
  begin_ = end_ = 0;
  std::string().swap(buffer_);
  Close();
}

SourceFileReader::~SourceFileReader() { Close(); }

void SourceFileReader::Close() {
  if (fd_ >= 0 && ownsFd_) ::close(fd_);
  fd_ = -1;
  ownsFd_ = true;
  part_ = false;
}

void SourceFileReader::OpenPart(int fd, uint64_t from, uint64_t to) {
  Close();
  std::string().swap(buffer_);
  error_.clear();
  begin_ = end_ = 0;
  linesRead_ = 0;
  fd_ = fd;
  ownsFd_ = false;
  part_ = true;
  partAt_ = from;
  partEnd_ = std::max(from, to);
  fileSize_ = static_cast<size_t>(partEnd_ - from);
  ended_ = false;
  Fill();
}

bool SourceFileReader::Open(const std::string& path) {
  Close();
  std::string().swap(buffer_);
  error_.clear();
  begin_ = end_ = 0;
  ended_ = true;
  fileSize_ = 0;
  linesRead_ = 0;
  struct stat st {};
  fd_ = OpenRegular(path, st, error_);
  if (fd_ < 0) return false;
  fileSize_ = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  ended_ = false;
  // The first chunk is read now, so that a file that cannot be read at all
  // is refused here, before anything of it is taken.
  Fill();
  if (!error_.empty()) {
    Close();
    return false;
  }
  return true;
}

void SourceFileReader::SetText(std::string text) {
  Close();
  buffer_ = std::move(text);
  begin_ = 0;
  end_ = buffer_.size();
  ended_ = true;
  error_.clear();
  fileSize_ = buffer_.size();
  linesRead_ = 0;
}

bool SourceFileReader::Fill() {
  if (ended_) return false;
  const size_t kept = end_ - begin_;
  try {
    // The unread bytes move to the front; when they fill more than half of
    // the buffer (a line longer than that) it grows, so any line is given
    // whole.
    if (buffer_.empty() || kept > buffer_.size() / 2) {
      // A small file takes no more than its size (and a byte to see its end).
      const size_t first = fileSize_ > 0 ? std::min(chunkSize_, fileSize_ + 1) : chunkSize_;
      std::string larger(buffer_.empty() ? first : 2 * buffer_.size(), '\0');
      std::memcpy(larger.data(), buffer_.data() + begin_, kept);
      buffer_.swap(larger);
    } else if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    }
  } catch (const std::bad_alloc&) {
    error_ = kNoMemory;
  } catch (const std::length_error&) {
    error_ = kNoMemory;
  }
  if (!error_.empty()) {
    ended_ = true;
    Close();
    return false;
  }
  begin_ = 0;
  end_ = kept;
  for (;;) {
    size_t room = buffer_.size() - end_;
    if (part_) room = static_cast<size_t>(std::min<uint64_t>(room, partEnd_ - partAt_));
    ssize_t n = 0;
    if (room > 0)
      n = part_ ? ::pread(fd_, buffer_.data() + end_, room, static_cast<off_t>(partAt_))
                : ::read(fd_, buffer_.data() + end_, room);
    if (n > 0) {
      end_ += static_cast<size_t>(n);
      if (part_) partAt_ += static_cast<uint64_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = ErrnoText(errno);
    ended_ = true;
    Close();
    return false;
  }
}

bool SourceFileReader::ReadSourceLine(std::string_view& line) {
  size_t scanned = 0;  // bytes after begin_ known to hold no line end
  bool cut = false;    // the line is longer than the bound and cut_ holds its start
  for (;;) {
    const char* p = buffer_.data() + begin_;
    const size_t n = end_ - begin_;
    const size_t end = scanned + FindLineEnd(p + scanned, n - scanned);
    // Whatever comes after the bound is never kept, so a line of any length
    // costs no more memory than the bound.
    if (end > bound_ || (cut && end > 0)) {
      if (!cut) {
        if (longLines_ == LongLines::Refuse) {
          RefuseLongLine();
          return false;
        }
        cut_.assign(p, bound_);
        cut = true;
      }
      begin_ += end;
      scanned = 0;
      continue;
    }
    if (end < n) {
      // A CR that ends the bytes read so far may be the first half of CR LF.
      if (p[end] == '\r' && end + 1 == n && !ended_) {
        Fill();
        scanned = end;
        continue;
      }
      line = cut ? std::string_view(cut_) : std::string_view(p, end);
      begin_ += end + 1;
      if (p[end] == '\r' && end + 1 < n && p[end + 1] == '\n') ++begin_;
      ++linesRead_;
      return true;
    }
    if (!ended_) {
      Fill();
      scanned = n;
      continue;
    }
    if (n == 0 && !cut) return false;
    line = cut ? std::string_view(cut_) : std::string_view(p, n);
    begin_ = end_;
    ++linesRead_;
    return true;
  }
}

bool SourceFileReader::ReadSourceLine(std::string& line) {
  std::string_view view;
  if (!ReadSourceLine(view)) return false;
  line.assign(view.data(), view.size());
  return true;
}

SourceFile::~SourceFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool SourceFile::Open(const std::string& path) {
  struct stat st {};
  fd_ = OpenRegular(path, st, error_);
  size_ = fd_ >= 0 && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  return fd_ >= 0;
}

void SourceFile::ReadAt(uint64_t at, size_t size, std::string& bytes) const {
  bytes.resize(size);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, size - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
}

// ---------------------------------------------------------------- safe save

int FileCalls::Open(const char* path, int flags, unsigned mode) const {
  return ::open(path, flags, static_cast<mode_t>(mode));
}
long FileCalls::Read(int fd, void* buffer, size_t size, int64_t at) const {
  return ::pread(fd, buffer, size, static_cast<off_t>(at));
}
long FileCalls::Write(int fd, const void* bytes, size_t size, int64_t at) const {
  return ::pwrite(fd, bytes, size, static_cast<off_t>(at));
}
int FileCalls::Allocate(int fd, int64_t at, int64_t length) const {
  return ::posix_fallocate(fd, static_cast<off_t>(at), static_cast<off_t>(length));
}
int FileCalls::Truncate(int fd, int64_t length) const {
  return ::ftruncate(fd, static_cast<off_t>(length));
}
int FileCalls::Sync(int fd) const { return ::fsync(fd); }
int FileCalls::Close(int fd) const { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) const { return std::rename(from, to); }
const FileCalls& FileCalls::System() {
  static const FileCalls calls;
  return calls;
}

SourceFileWriter::~SourceFileWriter() { Release(); }

bool SourceFileWriter::Open(const std::string& path) {
  Release();
  path_ = FollowLinks(path);
  error_.clear();
  bytes_.clear();
  stage_ = Stage::none;
  inPlace_ = false;
  unchanged_ = true;
  streamed_ = 0;
  struct stat st {};
  existed_ = ::stat(path_.c_str(), &st) == 0;
  if (existed_) {
    if (!S_ISREG(st.st_mode)) {
      error_ = kNotRegular;
      return false;
    }
    // What writing the file directly would refuse is refused here too, so a
    // protected file is never replaced behind the user's back.
    if (::access(path_.c_str(), W_OK) != 0) {
      error_ = ErrnoText(errno);
      return false;
    }
  } else if (errno != ENOENT) {
    error_ = ErrnoText(errno);
    return false;
  } else if (::stat(FolderOf(path_).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error_ = ErrnoText(errno ? errno : ENOTDIR);
    return false;
  }
  // The bytes go to a temporary file beside the target as they come, a
  // chunk at a time, so that a save holds little of them in memory.
  const std::string folder = FolderOf(path_);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100 && tempFd_ < 0; ++attempt) {
    temp_ = TemporaryName(folder, random);
    tempFd_ =
        calls_.Open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed_ ? 0600 : 0666);
    if (tempFd_ < 0 && errno != EEXIST) break;
  }
  if (tempFd_ < 0) {
    const int code = errno;
    temp_.clear();
    if (!existed_ || (code != EACCES && code != EPERM)) {
      error_ = ErrnoText(code);
      return false;
    }
    // A folder that takes no new file: the target, writable, is written in
    // place at the commit, so its new bytes are all kept until then. A file
    // is mostly saved again at about the size it had: room for that and a
    // little more spares the buffer its copies as it grows.
    inPlace_ = true;
    const auto size = static_cast<size_t>(st.st_size);
    try {
      bytes_.reserve(size + size / 16 + 4096);
    } catch (const std::exception&) {
      // Without the room the bytes are gathered all the same.
    }
  } else if (existed_ && ::fchmod(tempFd_, st.st_mode & 07777) != 0 && errno != EPERM) {
    // The replacement keeps the permissions of the file it replaces.
    error_ = ErrnoText(errno);
    Release();
    return false;
  } else {
    // Room for a chunk, or for the file replaced when it is smaller: a small
    // file saved often (the settings, key by key) should not map a megabyte
    // each time.
    const size_t expected = existed_ ? static_cast<size_t>(st.st_size) + 4096 : size_t{64} * 1024;
    bytes_.reserve(std::min(kChunk, expected) + 4096);
  }
  stage_ = Stage::open;
  return true;
}

void SourceFileWriter::WriteSourceLine(std::string_view text) {
  if (stage_ != Stage::open) return;
  bytes_.append(text);
  bytes_.append("\r\n", 2);
  if (tempFd_ >= 0 && bytes_.size() >= kChunk) Flush();
}

void SourceFileWriter::WriteKeyLine(std::string_view prefix, std::string_view value) {
  if (stage_ != Stage::open) return;
  bytes_.append(prefix);
  bytes_.append(value);
  bytes_.append("\r\n", 2);
  if (tempFd_ >= 0 && bytes_.size() >= kChunk) Flush();
}

void SourceFileWriter::WriteBytes(std::string_view bytes) {
  if (stage_ != Stage::open) return;
  bytes_.append(bytes);
  if (tempFd_ >= 0 && bytes_.size() >= kChunk) Flush();
}

bool SourceFileWriter::Flush() {
  // After a failure the rest is not written: the commit fails anyway.
  bool ok = error_.empty() && WriteAllAt(tempFd_, bytes_, streamed_);
  streamed_ += static_cast<int64_t>(bytes_.size());
  bytes_.clear();
  return ok;
}

bool SourceFileWriter::Fail(int code) {
  // The first failure is the one the user is told of.
  if (error_.empty()) error_ = ErrnoText(code ? code : EIO);
  return false;
}

bool SourceFileWriter::WriteAllAt(int fd, std::string_view bytes, int64_t at) {
  while (!bytes.empty()) {
    long n = calls_.Write(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing would never end.
    if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return true;
}

bool SourceFileWriter::Prepare() {
  if (stage_ != Stage::open) {
    if (error_.empty()) error_ = "not open";
    return false;
  }
  if (!error_.empty()) return false;
  if (!inPlace_) {
    bool ok = Flush() && (calls_.Sync(tempFd_) == 0 || Fail(errno));
    const int fd = tempFd_;
    tempFd_ = -1;
    if (calls_.Close(fd) != 0 && ok) ok = Fail(errno);
    if (!ok) return false;
    stage_ = Stage::staged;
    return true;
  }
  // Nothing of the target is touched yet; its bytes are kept to put back.
  fd_ = calls_.Open(path_.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd_ < 0) return Fail(errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return Fail(errno);
  if (!S_ISREG(st.st_mode)) {
    error_ = kNotRegular;
    return false;
  }
  try {
    std::string old(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0), '\0');
    size_t got = 0;
    for (;;) {
      if (got == old.size()) old.resize(old.size() + 4096);
      long n = calls_.Read(fd_, old.data() + got, old.size() - got, static_cast<int64_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Fail(errno);
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    old.resize(got);
    old_.swap(old);
  } catch (const std::exception&) {
    error_ = kNoMemory;
    return false;
  }
  stage_ = Stage::staged;
  return true;
}

bool SourceFileWriter::Place() {
  if (inPlace_) {
    if (!WriteInPlace()) return false;
  } else if (calls_.Rename(temp_.c_str(), path_.c_str()) != 0) {
    return Fail(errno);
  } else {
    temp_.clear();
  }
  stage_ = Stage::placed;
  unchanged_ = false;
  return true;
}

bool SourceFileWriter::WriteInPlace() {
  const auto oldSize = static_cast<int64_t>(old_.size());
  const auto newSize = static_cast<int64_t>(bytes_.size());
  const std::string_view bytes = bytes_;
  bool ok = true;
  if (newSize > oldSize) {
    int code;
    do code = calls_.Allocate(fd_, oldSize, newSize - oldSize);
    while (code == EINTR);
    // A file system that reserves no room is given it by the write past
    // the old end just below.
    if (code != 0 && code != EOPNOTSUPP && code != ENOSYS && code != EINVAL) ok = Fail(code);
    // What goes past the old end is written first: the old bytes stay
    // whole until the new ones have all their room.
    if (ok) ok = WriteAllAt(fd_, bytes.substr(static_cast<size_t>(oldSize)), oldSize);
  }
  bool touched = false;  // whether any old byte may have been overwritten
  if (ok) {
    touched = true;
    ok = WriteAllAt(fd_, bytes.substr(0, static_cast<size_t>(std::min(oldSize, newSize))), 0);
  }
  if (ok && newSize < oldSize && calls_.Truncate(fd_, newSize) != 0) ok = Fail(errno);
  if (ok && calls_.Sync(fd_) != 0) ok = Fail(errno);
  if (ok) return true;
  unchanged_ = PutBack(touched);
  return false;
}

bool SourceFileWriter::PutBack(bool rewrite) {
  const std::string error = error_;
  // Only the old bytes count: the length first (a failed growth may have
  // left the file longer), then the bytes where they may have been
  // overwritten, then the file read again.
  bool ok = (!rewrite || WriteAllAt(fd_, old_, 0)) &&
            calls_.Truncate(fd_, static_cast<int64_t>(old_.size())) == 0 && calls_.Sync(fd_) == 0;
  error_ = error;
  if (!ok) return false;
  std::string again(old_.size() + 1, '\0');
  size_t got = 0;
  while (got < again.size()) {
    long n = calls_.Read(fd_, again.data() + got, again.size() - got, static_cast<int64_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got == old_.size() && std::string_view(again.data(), got) == old_;
}

bool SourceFileWriter::Undo() {
  if (stage_ != Stage::placed) return unchanged_;
  if (inPlace_) {
    unchanged_ = PutBack(true);
  } else {
    // A file that was not there before goes again; a replaced one cannot
    // come back.
    unchanged_ = !existed_ && ::unlink(path_.c_str()) == 0;
  }
  return unchanged_;
}

void SourceFileWriter::Release() {
  if (tempFd_ >= 0) calls_.Close(tempFd_);
  tempFd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (fd_ >= 0) calls_.Close(fd_);
  fd_ = -1;
  std::string().swap(old_);
  if (stage_ != Stage::none) stage_ = Stage::done;
}

bool SourceFileWriter::Commit() { return CommitTogether({this}); }

bool CommitTogether(std::initializer_list<SourceFileWriter*> writers) {
  bool ok = true;
  for (SourceFileWriter* w : writers)
    if (ok && !w->Prepare()) ok = false;
  std::vector<SourceFileWriter*> placed;
  if (ok) {
    for (SourceFileWriter* w : writers) {
      if (!w->Place()) {
        ok = false;
        break;
      }
      placed.push_back(w);
    }
  }
  if (!ok) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) (*it)->Undo();
  } else {
    // The renames are made durable by syncing each folder once.
    std::vector<std::string> folders;
    for (SourceFileWriter* w : writers) {
      const std::string folder = FolderOf(w->path_);
      if (w->inPlace_ || std::find(folders.begin(), folders.end(), folder) != folders.end())
        continue;
      folders.push_back(folder);
      int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
    }
  }
  for (SourceFileWriter* w : writers) w->Release();
  return ok;
}

std::string SaveFailureText(const SourceFileWriter& writer) {
  return SystemTextToMessage(writer.Error()) + "\n" +
         LoadStringResource(writer.TargetUnchanged() ? Text::FileOnDiskUnchanged
                                                     : Text::FileOnDiskMayBeDamaged);
}

bool ClipboardText::ReadSourceLine(std::string& line) {
  if (!error_.empty() || pos_ >= text_.size()) return false;
  // The line end is looked for no farther than the bound: a longer line ends
  // the reading at once, however long it is.
  const size_t rest = text_.size() - pos_;
  const size_t window = std::min(rest, SourceFileReader::kMaxLineLength + 1);
  const size_t end = FindLineEnd(text_.data() + pos_, window);
  if (end == window) {
    if (rest > SourceFileReader::kMaxLineLength)
      error_ = LoadStringResource(kTextClipboardLineTooLong) + std::to_string(linesRead_ + 1);
    // A last line without a line end stays on the clipboard.
    return false;
  }
  line.assign(text_.data() + pos_, end);
  pos_ += end + 1;
  if (text_[pos_ - 1] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++linesRead_;
  return true;
}

void ClipboardText::WriteSourceLine(std::string_view text) {
  if (pos_ > 0) {
    text_.erase(0, pos_);
    pos_ = 0;
  }
  text_.append(text);
  text_.append("\r\n");
}

bool LineBuffer::ReadSourceLine(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

bool LineBuffer::ReadSourceLine(std::string_view& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

std::string LineBuffer::Text() const {
  std::string out;
  for (const auto& l : lines_) out.append(l).append("\r\n");
  return out;
}

namespace {
void AppendKeyPrefix(std::string& out, std::string_view key, size_t indent) {
  out.append(indent, ' ');
  out.append(key);
  if (key.size() < 25) out.append(25 - key.size(), ' ');
  out.append("= ");
}
std::string KeyPrefix(std::string_view key, size_t indent) {
  std::string out;
  AppendKeyPrefix(out, key, indent);
  return out;
}
}  // namespace

std::string KeyPrefix1(std::string_view key) { return KeyPrefix(key, 3); }
std::string KeyPrefix2(std::string_view key) { return KeyPrefix(key, 6); }
void AppendKeyPrefix2(std::string& out, std::string_view key) { AppendKeyPrefix(out, key, 6); }

bool MatchKey(std::string_view line, std::string_view prefix, std::string_view& value) {
  if (line.size() < prefix.size() || line.compare(0, prefix.size(), prefix) != 0) return false;
  value = line.substr(prefix.size());
  return true;
}

bool MatchKey(std::string_view line, std::string_view prefix, std::string& value) {
  std::string_view rest;
  if (!MatchKey(line, prefix, rest)) return false;
  value.assign(rest.data(), rest.size());
  return true;
}

}  // namespace kelvrin
