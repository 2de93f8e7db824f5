#include "model/source_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvrin {

bool SourceFileReader::Open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // A folder opens too, and reports a size that no buffer can take.
  struct stat st {};
  if (::fstat(::fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return false;
  }
  // One buffer of the file's size, then whatever else it holds by now.
  size_t capacity = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long size = std::ftell(f);
    if (size > 0) capacity = static_cast<size_t>(size);
    std::rewind(f);
  }
  std::unique_ptr<char[]> buffer(new char[capacity + 1]);
  size_t used = std::fread(buffer.get(), 1, capacity, f);
  std::string rest;
  if (used == capacity) {
    char chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) rest.append(chunk, got);
  }
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return false;
  if (rest.empty()) {
    file_ = std::move(buffer);
    text_.clear();
    view_ = std::string_view(file_.get(), used);
    pos_ = 0;
  } else {
    // The file grew while it was read.
    SetText(std::string(buffer.get(), used) + rest);
  }
  return true;
}

void SourceFileReader::SetText(std::string text) {
  file_.reset();
  text_ = std::move(text);
  view_ = text_;
  pos_ = 0;
}

bool SourceFileReader::ReadSourceLine(std::string& line) {
  if (pos_ >= view_.size()) return false;
  const char* begin = view_.data() + pos_;
  const char* end = view_.data() + view_.size();
  const char* p = begin;
  while (p != end && *p != '\r' && *p != '\n') ++p;
  line.assign(begin, p);
  pos_ = static_cast<size_t>(p - view_.data());
  if (p != end) {
    ++pos_;
    if (*p == '\r' && pos_ < view_.size() && view_[pos_] == '\n') ++pos_;
  }
  return true;
}

SourceFileWriter::~SourceFileWriter() {
  if (file_) Abandon();
}

bool SourceFileWriter::Open(const std::string& path) {
  if (file_) Abandon();
  path_ = path;
  error_.clear();
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The replacement keeps the permissions of the file it replaces.
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0666;
  std::random_device rd;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp_ = folder + "." + name + ".tmp" + std::to_string(rd() % 1000000);
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error_ = std::strerror(errno);
    return false;
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error_ = std::strerror(errno);
    ::close(fd);
    std::remove(temp_.c_str());
    return false;
  }
  failed_ = false;
  return true;
}

void SourceFileWriter::WriteSourceLine(std::string_view text) {
  WriteBytes(text);
  WriteBytes("\r\n");
}

void SourceFileWriter::WriteBytes(std::string_view bytes) {
  if (!file_ || failed_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    error_ = std::strerror(errno);
  }
}

bool SourceFileWriter::Commit() {
  if (!file_) {
    if (error_.empty()) error_ = "not open";
    return false;
  }
  std::FILE* f = file_;
  file_ = nullptr;
  bool ok = !failed_ && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  if (!ok && error_.empty()) error_ = std::strerror(errno);
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error_ = std::strerror(errno);
  }
  if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) {
    ok = false;
    error_ = std::strerror(errno);
  }
  if (!ok) std::remove(temp_.c_str());
  return ok;
}

void SourceFileWriter::Abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::remove(temp_.c_str());
}

bool ClipboardText::ReadSourceLine(std::string& line) {
  size_t p = text_.find("\r\n", pos_);
  if (p == std::string::npos) return false;
  line.assign(text_, pos_, p - pos_);
  pos_ = p + 2;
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
