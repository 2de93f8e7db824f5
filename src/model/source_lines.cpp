#include "model/source_lines.h"

#include "model/platform.h"
#include "model/texts.h"

#include <cerrno>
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
  size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line.assign(text.data() + pos, end - pos);
  pos = end;
  if (pos < text.size()) {
    ++pos;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return true;
}

bool ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  // Without blocking: opening a FIFO for reading would wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISREG(st.st_mode) ? ErrnoText(errno) : kNotRegular;
    ::close(fd);
    return false;
  }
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

bool SourceFileReader::Open(const std::string& path) {
  std::string text;
  error_.clear();
  if (!ReadRegularFile(path, text, error_)) return false;
  SetText(std::move(text));
  return true;
}

void SourceFileReader::SetText(std::string text) {
  text_ = std::move(text);
  pos_ = 0;
}

bool SourceFileReader::ReadSourceLine(std::string& line) { return NextLine(text_, pos_, line); }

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
  size_t p = text_.find_first_of("\r\n", pos_);
  if (p == std::string::npos) return false;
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

bool MatchKey(const std::string& line, std::string_view prefix, std::string& value) {
  if (line.size() < prefix.size() || line.compare(0, prefix.size(), prefix) != 0) return false;
  value.assign(line, prefix.size(), std::string::npos);
  return true;
}

}  // namespace kelvrin
