#pragma once
// Every piece of a program travels as lines of single-byte text: the source
// file, the clipboard text of copied lines and the temporary file of a line
// clone. Sections and blocks read and write through these two interfaces.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
};

// Every reader splits lines at CR LF, CR and LF alike, so no value read back
// can hold a line end. True when the text holds one (such a value could not
// be saved and read back as it is).
bool HoldsLineEnd(std::string_view text);
// The position of the first line end (CR or LF) in [p, p + n), or n. Every
// byte of a file being loaded passes through here.
size_t FindLineEnd(const char* p, size_t n);

class Ui;
// For the places that set a label, a prompt, a remark text or a jump target:
// true, after a message box saying so, when the value holds a line end and
// must be refused.
bool RefuseLineEnd(Ui& ui, std::string_view value);

// The next line of text starting at pos, without its end (CR LF, CR or LF);
// pos moves past the end. False when pos is at the end of the text.
bool NextLine(std::string_view text, size_t& pos, std::string& line);

// Reads a whole file into text. Only a regular file is read: a FIFO, a
// device or a folder is refused without waiting on it, and a file too large
// for memory is refused too. False, with a readable reason, on any failure.
bool ReadRegularFile(const std::string& path, std::string& text, std::string& error);

// A source file read a chunk at a time, so that reading a large file never
// holds more than a chunk of it (or the longest line) in memory. Lines end
// at CR LF, CR or LF, wherever the chunks split them.
class SourceFileReader : public SourceReader {
 public:
  static constexpr size_t kChunkSize = 256 * 1024;
  explicit SourceFileReader(size_t chunkSize = kChunkSize);
  ~SourceFileReader() override;
  SourceFileReader(const SourceFileReader&) = delete;
  SourceFileReader& operator=(const SourceFileReader&) = delete;
  // False when the file cannot be read (the rules of ReadRegularFile);
  // Error() says why.
  bool Open(const std::string& path);
  bool ReadSourceLine(std::string& line) override;
  bool ReadSourceLine(std::string_view& line) override;
  // Set when reading failed, also after Open succeeded: the lines read up
  // to then are all that was given.
  const std::string& Error() const { return error_; }
  // The size the file reported when opened (0 when it reports none).
  size_t FileSize() const { return fileSize_; }

  // Reads lines from text already in memory.
  void SetText(std::string text);

 private:
  // Keeps the unread bytes and reads the next chunk after them. False when
  // nothing more came (end of file or a failure).
  bool Fill();
  void Close();

  size_t chunkSize_;
  int fd_ = -1;
  std::string buffer_, error_;
  size_t begin_ = 0, end_ = 0;  // the unread bytes of buffer_
  bool ended_ = true;           // nothing more to read after end_
  size_t fileSize_ = 0;
};

// Writes a file safely. The lines are gathered in memory; Commit writes them
// to a temporary file of a short fixed-length name in the target's folder,
// syncs it, renames it over the target and syncs the folder, so a failed save
// never loses the old file. A target reached through a symbolic link is the
// file the link points to; the link stays. A target the user may not write is
// refused, as writing it directly would be. When the folder takes no new
// file but the target itself is writable, the target is written in place.
class SourceFileWriter : public SourceWriter {
 public:
  SourceFileWriter() = default;
  SourceFileWriter(const SourceFileWriter&) = delete;
  SourceFileWriter& operator=(const SourceFileWriter&) = delete;

  // False (with Error()) when the target cannot be written at all.
  bool Open(const std::string& path);
  void WriteSourceLine(std::string_view text) override;
  // Writes raw bytes without a line end.
  void WriteBytes(std::string_view bytes);
  // Puts the written bytes in place of the target. False when anything
  // failed; the target is then untouched and no temporary file is left.
  bool Commit();
  const std::string& Error() const { return error_; }

 private:
  bool WriteInPlace();
  std::string path_, error_, bytes_;
  bool open_ = false;
};

// The clipboard text as a line source and sink: writing appends the line and
// CR LF; reading takes the text up to the first line end (CR LF, CR or LF, as
// in a file) off the front. A last line without a line end is never given
// and stays in the text.
class ClipboardText : public SourceReader, public SourceWriter {
 public:
  using SourceReader::ReadSourceLine;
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
  bool ReadSourceLine(std::string_view& line) override;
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
