#include "model/files/text_file_reader.h"

#include "model/ansi.h"
#include "model/files/file_calls.h"
#include "model/platform.h"
#include "model/texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvrin {

namespace {

// "The file holds a line longer than 65536 characters ...", then its number.
constexpr int kTextLineTooLong = Text::LineTooLong;

std::string ErrnoText(int code) { return std::strerror(code); }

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
    error = S_ISREG(st.st_mode) ? ErrnoText(errno) : kNotRegularFile;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FileStamp StampOf(const struct ::stat& st) {
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  stamp.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  stamp.changedSeconds = static_cast<int64_t>(st.st_ctim.tv_sec);
  stamp.changedNanoseconds = static_cast<int64_t>(st.st_ctim.tv_nsec);
  return stamp;
}

bool ReadRegularFile(const std::string& path, std::string& text, std::string& error,
                     size_t maxBytes) {
  text.clear();
  struct stat st {};
  int fd = OpenRegular(path, st, error);
  if (fd < 0) return false;
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    error = kTooLargeToRead;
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
      if (text.size() > maxBytes) {
        error = kTooLargeToRead;
        ok = false;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    error = kTooLargeToRead;
    ok = false;
  } catch (const std::length_error&) {
    error = kTooLargeToRead;
    ok = false;
  }
  ::close(fd);
  if (!ok) std::string().swap(text);
  return ok;
}

TextFileReader::TextFileReader(size_t chunkSize) : chunkSize_(chunkSize > 0 ? chunkSize : 1) {}

void TextFileReader::SetLineBound(size_t bound, LongLines longLines) {
  bound_ = bound;
  longLines_ = longLines;
}

void TextFileReader::RefuseLongLine() {
  error_ = LoadStringResource(kTextLineTooLong) + std::to_string(linesRead_ + 1);
  ended_ = true;
  begin_ = end_ = 0;
  std::string().swap(buffer_);
  Close();
}

TextFileReader::~TextFileReader() { Close(); }

void TextFileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TextFileReader::Open(const std::string& path) {
  Close();
  std::string().swap(buffer_);
  error_.clear();
  begin_ = end_ = 0;
  ended_ = true;
  fileSize_ = 0;
  linesRead_ = 0;
  opened_ = {};
  bytesRead_ = 0;
  hash_ = BytesHash();
  struct stat st {};
  fd_ = OpenRegular(path, st, error_);
  if (fd_ < 0) return false;
  fileSize_ = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  opened_ = StampOf(st);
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

void TextFileReader::SetText(std::string text) {
  Close();
  buffer_ = std::move(text);
  begin_ = 0;
  end_ = buffer_.size();
  ended_ = true;
  error_.clear();
  fileSize_ = buffer_.size();
  linesRead_ = 0;
  opened_ = {};
  bytesRead_ = buffer_.size();
  hash_ = BytesHash();
  if (hashing_) hash_.Add(buffer_);
}

bool TextFileReader::Fill() {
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
    error_ = kTooLargeToRead;
  } catch (const std::length_error&) {
    error_ = kTooLargeToRead;
  }
  if (!error_.empty()) {
    ended_ = true;
    Close();
    return false;
  }
  begin_ = 0;
  end_ = kept;
  for (;;) {
    char* const into = buffer_.data() + end_;
    const size_t room = buffer_.size() - end_;
    const ssize_t n = calls_ ? calls_->Read(fd_, into, room, static_cast<int64_t>(bytesRead_))
                             : ::read(fd_, into, room);
    if (n > 0) {
      if (hashing_) hash_.Add(std::string_view(into, static_cast<size_t>(n)));
      end_ += static_cast<size_t>(n);
      bytesRead_ += static_cast<uint64_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = ErrnoText(errno);
    ended_ = true;
    Close();
    return false;
  }
}

bool TextFileReader::ReadSourceLine(std::string_view& line) {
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

bool TextFileReader::ReadSourceLine(std::string& line) {
  std::string_view view;
  if (!ReadSourceLine(view)) return false;
  line.assign(view.data(), view.size());
  return true;
}

}  // namespace kelvrin
