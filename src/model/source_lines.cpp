#include "model/source_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace kelvrin {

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
