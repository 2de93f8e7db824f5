#include "model/source_lines.h"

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

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText(errno);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = ErrnoText(errno);
    return false;
  }
  return true;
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
  ui.MessageBox(LoadStringResource(2500), MsgIcon::Exclamation);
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

bool SourceReader::ReadSourceLine(std::string_view& line) {
  if (!ReadSourceLine(viewed_)) return false;
  line = viewed_;
  return true;
}

SourceFileReader::SourceFileReader(size_t chunkSize) : chunkSize_(chunkSize > 0 ? chunkSize : 1) {}

SourceFileReader::~SourceFileReader() { Close(); }

void SourceFileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool SourceFileReader::Open(const std::string& path) {
  Close();
  std::string().swap(buffer_);
  error_.clear();
  begin_ = end_ = 0;
  ended_ = true;
  fileSize_ = 0;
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
    ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<size_t>(n);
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
  for (;;) {
    const char* p = buffer_.data() + begin_;
    const size_t n = end_ - begin_;
    const size_t end = scanned + FindLineEnd(p + scanned, n - scanned);
    if (end < n) {
      // A CR that ends the bytes read so far may be the first half of CR LF.
      if (p[end] == '\r' && end + 1 == n && !ended_) {
        Fill();
        scanned = end;
        continue;
      }
      line = std::string_view(p, end);
      begin_ += end + 1;
      if (p[end] == '\r' && end + 1 < n && p[end + 1] == '\n') ++begin_;
      return true;
    }
    if (!ended_) {
      Fill();
      scanned = n;
      continue;
    }
    if (n == 0) return false;
    line = std::string_view(p, n);
    begin_ = end_;
    return true;
  }
}

bool SourceFileReader::ReadSourceLine(std::string& line) {
  std::string_view view;
  if (!ReadSourceLine(view)) return false;
  line.assign(view.data(), view.size());
  return true;
}

bool SourceFileWriter::Open(const std::string& path) {
  path_ = FollowLinks(path);
  error_.clear();
  bytes_.clear();
  open_ = false;
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) {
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
    // A file is mostly saved again at about the size it had: room for that
    // and a little more spares the buffer its copies as it grows.
    const auto size = static_cast<size_t>(st.st_size);
    try {
      bytes_.reserve(size + size / 16 + 4096);
    } catch (const std::exception&) {
      // Without the room the bytes are gathered all the same.
    }
  } else if (errno != ENOENT) {
    error_ = ErrnoText(errno);
    return false;
  } else if (::stat(FolderOf(path_).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error_ = ErrnoText(errno ? errno : ENOTDIR);
    return false;
  }
  open_ = true;
  return true;
}

void SourceFileWriter::WriteSourceLine(std::string_view text) {
  WriteBytes(text);
  WriteBytes("\r\n");
}

void SourceFileWriter::WriteBytes(std::string_view bytes) {
  if (open_) bytes_.append(bytes);
}

bool SourceFileWriter::WriteInPlace() {
  int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    error_ = ErrnoText(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes_, error_);
  if (::close(fd) != 0 && ok) {
    error_ = ErrnoText(errno);
    ok = false;
  }
  return ok;
}

bool SourceFileWriter::Commit() {
  if (!open_) {
    if (error_.empty()) error_ = "not open";
    return false;
  }
  open_ = false;
  const std::string folder = FolderOf(path_);
  struct stat old {};
  const bool exists = ::stat(path_.c_str(), &old) == 0;
  std::random_device seed;
  std::mt19937 random(seed());
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TemporaryName(folder, random);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int code = errno;
    // A folder that takes no new file: a writable target is written in place.
    if (exists && (code == EACCES || code == EPERM)) return WriteInPlace();
    error_ = ErrnoText(code);
    return false;
  }
  // The replacement keeps the permissions of the file it replaces.
  bool ok = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0 || errno == EPERM) &&
            WriteAll(fd, bytes_, error_);
  if (!ok && error_.empty()) error_ = ErrnoText(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error_ = ErrnoText(errno);
  }
  if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) {
    ok = false;
    error_ = ErrnoText(errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is made durable by syncing the folder.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ClipboardText::ReadSourceLine(std::string& line) {
  // A last line without a line end stays on the clipboard.
  if (pos_ >= text_.size() ||
      FindLineEnd(text_.data() + pos_, text_.size() - pos_) == text_.size() - pos_)
    return false;
  return NextLine(text_, pos_, line);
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
