#pragma once
// Every piece of a program travels as lines of single-byte text: the source
// file, the clipboard text of copied lines and the temporary file of a line
// clone. Sections and blocks read and write through these two interfaces.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

class SourceReader {
 public:
  virtual ~SourceReader() = default;
  // The next line without its end; false (line untouched) when none is left.
  virtual bool ReadSourceLine(std::string& line) = 0;
};

class SourceWriter {
 public:
  virtual ~SourceWriter() = default;
  // Writes one line; the line end (CR LF) is added.
  virtual void WriteSourceLine(std::string_view text) = 0;
};

// A source file read whole into memory. Lines end at CR LF, CR or LF.
class SourceFileReader : public SourceReader {
 public:
  SourceFileReader() = default;
  // The read position is a view into the reader's own storage.
  SourceFileReader(const SourceFileReader&) = delete;
  SourceFileReader& operator=(const SourceFileReader&) = delete;
  // False when the file cannot be read.
  bool Open(const std::string& path);
  bool ReadSourceLine(std::string& line) override;

  // Reads lines from text already in memory.
  void SetText(std::string text);

 private:
  // A file's bytes are read into a plain buffer (no zero-filling of a large
  // file before it is overwritten); text set directly stays in text_.
  std::unique_ptr<char[]> file_;
  std::string text_;
  std::string_view view_;
  size_t pos_ = 0;
};

// Writes a file safely: the lines go to a temporary file in the target's
// folder, which replaces the target only when every write succeeded. A failed
// save therefore never loses the old file.
class SourceFileWriter : public SourceWriter {
 public:
  SourceFileWriter() = default;
  ~SourceFileWriter() override;
  SourceFileWriter(const SourceFileWriter&) = delete;
  SourceFileWriter& operator=(const SourceFileWriter&) = delete;

  bool Open(const std::string& path);
  void WriteSourceLine(std::string_view text) override;
  // Writes raw bytes without a line end.
  void WriteBytes(std::string_view bytes);
  // Moves the temporary file over the target. False when anything failed;
  // the target is then untouched and the temporary file removed.
  bool Commit();
  const std::string& Error() const { return error_; }

 private:
  void Abandon();
  std::string path_, temp_, error_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// The clipboard text as a line source and sink: writing appends the line and
// CR LF; reading takes the text up to the first CR LF off the front. A last
// line without CR LF is never given and stays in the text.
class ClipboardText : public SourceReader, public SourceWriter {
 public:
  ClipboardText() = default;
  explicit ClipboardText(std::string text) : text_(std::move(text)) {}
  bool ReadSourceLine(std::string& line) override;
  void WriteSourceLine(std::string_view text) override;
  std::string Text() const { return text_.substr(pos_); }
  void SetText(std::string text) { text_ = std::move(text); pos_ = 0; }

 private:
  std::string text_;
  size_t pos_ = 0;
};

// Lines kept in memory, for tests and for line clones.
class LineBuffer : public SourceReader, public SourceWriter {
 public:
  LineBuffer() = default;
  explicit LineBuffer(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool ReadSourceLine(std::string& line) override;
  void WriteSourceLine(std::string_view text) override { lines_.emplace_back(text); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines joined with CR LF after each.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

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
bool MatchKey(const std::string& line, std::string_view prefix, std::string& value);

// Reads the lines of a nested block up to and including "   END" and hands
// each other line to the handler. Returns false when the input ended first.
template <typename Handler>
bool ReadBlock(SourceReader& in, Handler&& handle) {
  std::string line;
  while (in.ReadSourceLine(line)) {
    if (line == "   END") return true;
    handle(line);
  }
  return false;
}

}  // namespace kelvrin
