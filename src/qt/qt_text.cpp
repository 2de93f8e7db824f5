/*
 * Converts between the core's byte strings and QString. Paths are decoded as UTF-8 one sequence at
 * a time; each byte that fails either becomes one escaped code unit, which ToPath turns back into
 * that byte, or is shown as a Windows-1252 character. Decode walks the bytes and hands each bad
 * one to a handler chosen by the caller, and AppendSequence and AppendUtf8 do the bit work in each
 * direction.
 */
#include "qt/qt_text.h"

#include "model/texts.h"

namespace kelvrin::ui {

namespace {

// Byte 0xE9, for example, becomes U+DCE9.
constexpr char16_t kEscapedByte = 0xDC00;  // + the byte, for 0x80..0xFF

// Appends the code point of the sequence of `len` bytes at `at` (as checked
// by Utf8SequenceLength).
void AppendSequence(QString& out, std::string_view text, size_t at, size_t len) {
  auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + k])); };
  // Example: the bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = len == 1 ? byte(0)
                : len == 2 ? ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F)
                : len == 3 ? ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F)
                           : ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) |
                                 ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  // A code point above U+FFFF, such as U+1F600, takes two UTF-16 units.
  if (QChar::requiresSurrogates(cp)) {
    out += QChar(QChar::highSurrogate(cp));
    out += QChar(QChar::lowSurrogate(cp));
  } else {
    out += QChar(static_cast<char16_t>(cp));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // The reverse of the decoding: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the path; each byte that is not UTF-8 goes to `stray`.
template <typename Stray>
QString Decode(std::string_view path, Stray stray) {
  QString out;
  out.reserve(static_cast<qsizetype>(path.size()));
  for (size_t i = 0; i < path.size();) {
    const size_t len = Utf8SequenceLength(path, i);
    // A byte that starts no valid sequence is handed over alone, and decoding resumes at the next
    // byte.
    if (len == 0) {
      stray(out, static_cast<unsigned char>(path[i]));
      ++i;
    } else {
      AppendSequence(out, path, i, len);
      i += len;
    }
  }
  return out;
}

}  // namespace

QString FromPath(std::string_view path) {
  return Decode(path, [](QString& out, unsigned char b) { out += QChar(char16_t(kEscapedByte + b)); });
}

std::string ToPath(const QString& path) {
  std::string out;
  out.reserve(static_cast<size_t>(path.size()));
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t u = path.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
      AppendUtf8(out, QChar::surrogateToUcs4(u, path.at(i + 1).unicode()));
      ++i;
    } else if (u >= kEscapedByte + 0x80 && u <= kEscapedByte + 0xFF) {
      out += static_cast<char>(u - kEscapedByte);
    } else if (QChar::isSurrogate(u)) {
      // A lone surrogate, including U+DC00 to U+DC7F, has no UTF-8 form and is written as U+FFFD.
      AppendUtf8(out, QChar::ReplacementCharacter);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

QString ShownPath(std::string_view path) {
  return Decode(path, [](QString& out, unsigned char b) {
    // Each stray byte is converted alone, as one Windows-1252 character.
    out += FromAnsi(std::string_view(reinterpret_cast<const char*>(&b), 1));
  });
}

QStringList PathArguments(int argc, const char* const* argv) {
  QStringList arguments;
  // A null argument becomes an empty string.
  for (int i = 0; i < argc; ++i) arguments << FromPath(argv[i] ? argv[i] : "");
  return arguments;
}

bool HoldsControlCharacter(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 32 || c.unicode() == 127) return true;
  return false;
}

QString UiText(int n) { return FromAnsi(LoadStringResource(n)); }

}  // namespace kelvrin::ui
