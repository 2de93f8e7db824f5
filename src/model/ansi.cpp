/*
 * Converts and compares Windows-1252 text: case folding one byte at a time, strict parsing of
 * whole numbers and truth values that throws ConversionError on bad input, and conversion between
 * Windows-1252 and UTF-8 through the one table for bytes 0x80..0x9F. Utf8SequenceLength checks one
 * UTF-8 sequence, so SystemTextToMessage can send each valid sequence through Utf8ToAnsi and copy
 * every other byte as it is.
 */
#include "model/ansi.h"

#include <array>
#include <charconv>

namespace kelvrin {

char UpperAnsiChar(char c) {
  auto u = static_cast<unsigned char>(c);
  // ASCII letters and the 0xE0..0xFE block both sit 32 above their capitals; 0xF7 is left out of
  // the block and falls through to the switch, which returns it unchanged.
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  // The remaining lower-case letters lie outside those blocks, so each is mapped to its capital
  // here.
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

std::string UpperAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAnsiChar(c);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Folding keeps one byte per byte, so strings of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAnsiChar(a[i]) != UpperAnsiChar(b[i])) return false;
  return true;
}

int64_t ParseWhole(std::string_view text, int64_t min, int64_t max) {
  // Only spaces are trimmed, not tabs: " 42 " parses as 42, but "\t42" throws.
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string_view t = text.substr(b, e - b);
  // from_chars accepts a minus sign but no plus, so a single leading plus is dropped first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole trimmed text must be used up: "12ab" stops at 'a' and throws, and so does an empty
  // or blank text. A value too large for int64_t gives result_out_of_range and is reported as not
  // a whole number.
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
    throw ConversionError("not a whole number: \"" + std::string(text) + "\"");
  // For example, ParseByte("256") parses 256, which is above 255, so it throws "out of range".
  if (value < min || value > max)
    throw ConversionError("out of range: \"" + std::string(text) + "\"");
  return value;
}

int16_t ParseInt16(std::string_view text) {
  // The cast cannot cut the value, because ParseWhole has already kept it within the type's range.
  return static_cast<int16_t>(ParseWhole(text, INT16_MIN, INT16_MAX));
}
int32_t ParseInt32(std::string_view text) {
  return static_cast<int32_t>(ParseWhole(text, INT32_MIN, INT32_MAX));
}
uint8_t ParseByte(std::string_view text) {
  return static_cast<uint8_t>(ParseWhole(text, 0, 255));
}

bool ParseBool(std::string_view text) {
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  throw ConversionError("not a truth value: \"" + std::string(text) + "\"");
}

bool ParseTruth(std::string_view text) {
  // The words are compared before any trimming, so " true " is not taken as a word; it then fails
  // as a number too and throws.
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string_view t = text.substr(b, e - b);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double number = 0;
  // The text is read as a double, so "0.0" is false and "2.5" or "-1" is true.
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
    throw ConversionError("not a truth value: \"" + std::string(text) + "\"");
  return number != 0;
}

std::string BoolToText(bool value) { return value ? "True" : "False"; }

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the byte is unused;
// those map to the C1 control of the same number, as Windows does).
constexpr std::array<uint16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one code point as at most three bytes. Its callers pass only byte values and table
// entries, all below 0x10000. For example, 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) {
    auto u = static_cast<unsigned char>(c);
    // Outside 0x80..0x9F a byte's code point equals its value, so 0x41 stays one byte and 0xE9
    // becomes two.
    AppendUtf8(out, u >= 0x80 && u <= 0x9F ? kHigh[u - 0x80] : u);
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Each step decodes a lead byte with the bytes after it, without checking those continuation
  // bytes. A stray continuation byte, or a lead whose sequence would run past the end, gives '?'
  // and moves on one byte.
  for (size_t i = 0; i < utf8.size();) {
    auto u = static_cast<unsigned char>(utf8[i]);
    uint32_t cp;
    size_t len;
    if (u < 0x80) { cp = u; len = 1; }
    else if ((u & 0xE0) == 0xC0 && i + 1 < utf8.size()) { cp = ((u & 0x1F) << 6) | (utf8[i + 1] & 0x3F); len = 2; }
    else if ((u & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
      cp = ((u & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F); len = 3;
    } else if ((u & 0xF8) == 0xF0 && i + 3 < utf8.size()) { cp = 0x10FFFF + 1; len = 4; }
    else { cp = '?'; len = 1; }
    i += len;
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point. Other values are looked up
    // in the table, and any not found there, such as U+4E2D, becomes '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
    char mapped = '?';
    for (size_t k = 0; k < kHigh.size(); ++k)
      if (kHigh[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
    out += mapped;
  }
  return out;
}

size_t Utf8SequenceLength(std::string_view text, size_t at) {
  // Returns 0 rather than read past the end, here and again when a sequence is cut short.
  if (at >= text.size()) return 0;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char u = byte(0);
  if (u < 0x80) return 1;
  size_t len;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // Leads 0xC0, 0xC1 and 0xF5 or above, like continuation bytes, reach the last branch and give 0.
  if (u >= 0xC2 && u <= 0xDF) {
    len = 2;
  } else if (u >= 0xE0 && u <= 0xEF) {
    len = 3;
    if (u == 0xE0) low = 0xA0;   // no overlong forms
    if (u == 0xED) high = 0x9F;  // no surrogates
  } else if (u >= 0xF0 && u <= 0xF4) {
    len = 4;
    if (u == 0xF0) low = 0x90;
    if (u == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (at + len > text.size()) return 0;
  // Only the second byte has a narrowed range; later bytes need only the 10xxxxxx pattern. For
  // example, ED A0 80 fails here because 0xA0 is above 0x9F.
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < len; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  return len;
}

std::string SystemTextToMessage(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // For example, "caf\xC3\xA9" becomes "caf\xE9", while "caf\xE9" is copied unchanged, because its
  // lead 0xE9 expects two more bytes.
  for (size_t i = 0; i < text.size();) {
    const size_t len = Utf8SequenceLength(text, i);
    if (len == 0) {
      out += text[i++];
    } else {
      out += Utf8ToAnsi(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

}  // namespace kelvrin
