#pragma once
// Lines held in memory rather than in a file: the clipboard's text of copied
// lines, and a buffer of lines (a line's block cloned, a section in a test).
// Both read and write as a source file does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/source_lines.h"

namespace kelvrin {

// The clipboard text as a line source and sink: writing appends the line and
// CR LF; reading takes the text up to the first line end (CR LF, CR or LF, as
// in a file) off the front. A last line without a line end is never given
// and stays in the text. A line longer than a source file's bound ends the
// reading, as it refuses a file: Error() then names it.
class ClipboardText : public SourceReader, public SourceWriter {
 public:
  using SourceReader::ReadSourceLine;
  ClipboardText() = default;
  explicit ClipboardText(std::string text) : text_(std::move(text)) {}
  bool ReadSourceLine(std::string& line) override;
  void WriteSourceLine(std::string_view text) override;
  std::string Text() const { return text_.substr(pos_); }
  void SetText(std::string text) {
    text_ = std::move(text);
    pos_ = 0;
    linesRead_ = 0;
    error_.clear();
  }
  // Set when reading stopped at a line over the bound; the lines before it
  // are all that was given.
  const std::string& Error() const { return error_; }

 private:
  std::string text_, error_;
  size_t pos_ = 0;
  int64_t linesRead_ = 0;
};

// Lines kept in memory, for tests and for line clones.
class LineBuffer : public SourceReader, public SourceWriter {
 public:
  LineBuffer() = default;
  explicit LineBuffer(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool ReadSourceLine(std::string& line) override;
  bool ReadSourceLine(std::string_view& line) override;
  void WriteSourceLine(std::string_view text) override { lines_.emplace_back(text); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines joined with CR LF after each.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

}  // namespace kelvrin
