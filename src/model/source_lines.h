#pragma once
// Every piece of a program travels as lines of single-byte text: the source
// file, the clipboard text of copied lines (model/clipboard_text.h) and a
// line clone. Sections and blocks read and write through these two
// interfaces, and find their keys with the key-line helpers below. A file is
// read a chunk at a time by model/files/text_file_reader.h; it is written by
// the safe save (model/files/safe_save.h).
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvrin {

class SourceReader {
 public:
  virtual ~SourceReader() = default;
  // The next line without its end; false (line untouched) when none is left.
  virtual bool ReadSourceLine(std::string& line) = 0;
  // The same as a view, valid until the next read: readers that hold the
  // text give it in place, without a copy.
  virtual bool ReadSourceLine(std::string_view& line);

 private:
  std::string viewed_;
};

class SourceWriter {
 public:
  virtual ~SourceWriter() = default;
  // Writes one line; the line end (CR LF) is added.
  virtual void WriteSourceLine(std::string_view text) = 0;
  // Writes a key line, its prefix and value, as one line; writers that
  // gather bytes take both without the line being built first.
  virtual void WriteKeyLine(std::string_view prefix, std::string_view value);
};

// The longest line a source file may hold. The program's own lines are far
// shorter: a value typed in its windows holds at most 32767 characters.
inline constexpr size_t kMaxSourceLineLength = 64 * 1024;

// Every reader splits lines at CR LF, CR and LF alike, so no value read back
// can hold a line end. True when the text holds one (such a value could not
// be saved and read back as it is).
bool HoldsLineEnd(std::string_view text);
// The position of the first line end (CR or LF) in [p, p + n), or n. Every
// byte of a file being loaded passes through here.
size_t FindLineEnd(const char* p, size_t n);

// The next line of text starting at pos, without its end (CR LF, CR or LF);
// pos moves past the end. False when pos is at the end of the text.
bool NextLine(std::string_view text, size_t& pos, std::string& line);

// Key lines. Level 1: three blanks, the key padded to 25, "= " (30 characters),
// then the value. Level 2: six blanks, the key padded to 25, "= " (33).
std::string KeyPrefix1(std::string_view key);
std::string KeyPrefix2(std::string_view key);
// Appends the level-2 prefix to out, for writers that reuse one line buffer.
void AppendKeyPrefix2(std::string& out, std::string_view key);
inline std::string KeyLine1(std::string_view key, std::string_view value) {
  return KeyPrefix1(key).append(value);
}
inline std::string KeyLine2(std::string_view key, std::string_view value) {
  return KeyPrefix2(key).append(value);
}
// True when the line begins with the prefix (the line's first characters
// equal it exactly); value gets the rest of the line.
bool MatchKey(std::string_view line, std::string_view prefix, std::string& value);
bool MatchKey(std::string_view line, std::string_view prefix, std::string_view& value);

// Reads the lines of a nested block up to and including "   END" and hands
// each other line to the handler (as a view, valid during the call).
// Returns false when the input ended first.
template <typename Handler>
bool ReadBlock(SourceReader& in, Handler&& handle) {
  std::string_view line;
  while (in.ReadSourceLine(line)) {
    if (line == "   END") return true;
    handle(line);
  }
  return false;
}

}  // namespace kelvrin
