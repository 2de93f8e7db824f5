#include "model/source_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace kelvrin {

bool SourceFileReader::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  SetText(std::move(text));
  return true;
}

void SourceFileReader::SetText(std::string text) {
  text_ = std::move(text);
  pos_ = 0;
}

bool SourceFileReader::ReadSourceLine(std::string& line) {
  if (pos_ >= text_.size()) return false;
  size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) {
    line.assign(text_, pos_, std::string::npos);
    pos_ = text_.size();
    return true;
  }
  line.assign(text_, pos_, end - pos_);
  pos_ = end + 1;
  if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

SourceFileWriter::~SourceFileWriter() {
  if (open_) Abandon();
}

bool SourceFileWriter::Open(const std::string& path) {
  if (open_) Abandon();
  path_ = path;
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::random_device rd;
  temp_ = folder + "." + name + ".tmp" + std::to_string(rd() % 1000000);
  std::FILE* f = std::fopen(temp_.c_str(), "wb");
  if (!f) {
    error_ = std::strerror(errno);
    return false;
  }
  std::fclose(f);
  buffer_.clear();
  error_.clear();
  open_ = true;
  return true;
}

void SourceFileWriter::WriteSourceLine(std::string_view text) {
  buffer_.append(text);
  buffer_.append("\r\n");
}

void SourceFileWriter::WriteBytes(std::string_view bytes) { buffer_.append(bytes); }

bool SourceFileWriter::Commit() {
  if (!open_) {
    if (error_.empty()) error_ = "not open";
    return false;
  }
  open_ = false;
  std::FILE* f = std::fopen(temp_.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) ok = std::fwrite(buffer_.data(), 1, buffer_.size(), f) == buffer_.size();
  if (ok) ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  if (f && std::fclose(f) != 0) ok = false;
  if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) {
    error_ = std::strerror(errno);
    std::remove(temp_.c_str());
  }
  buffer_.clear();
  return ok;
}

void SourceFileWriter::Abandon() {
  open_ = false;
  std::remove(temp_.c_str());
  buffer_.clear();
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
std::string KeyPrefix(std::string_view key, size_t indent) {
  std::string out(indent, ' ');
  out.append(key);
  if (key.size() < 25) out.append(25 - key.size(), ' ');
  out.append("= ");
  return out;
}
}  // namespace

std::string KeyPrefix1(std::string_view key) { return KeyPrefix(key, 3); }
std::string KeyPrefix2(std::string_view key) { return KeyPrefix(key, 6); }

bool MatchKey(const std::string& line, std::string_view prefix, std::string& value) {
  if (line.size() < prefix.size() || line.compare(0, prefix.size(), prefix) != 0) return false;
  value.assign(line, prefix.size(), std::string::npos);
  return true;
}

}  // namespace kelvrin
