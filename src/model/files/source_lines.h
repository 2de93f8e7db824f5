#pragma once
// Every piece of a program travels as lines of single-byte text: the source
// file, the clipboard text of copied lines (model/clipboard_text.h) and a
// line clone. Sections and blocks read and write through these two
// interfaces, and find their keys with the key-line helpers below. A file is
// read here a chunk at a time; it is written by the safe save
// (model/files/safe_save.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/files/bytes_hash.h"

struct stat;

namespace kelvrin {

class FileCalls;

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

// The reasons a file is refused where the system gives none: the readers
// here, the safe save and the table data files say the same.
inline constexpr const char* kNotRegularFile = "not a regular file";
inline constexpr const char* kTooLargeToRead = "too large to read";

// Reads a whole file into text. Only a regular file is read: a FIFO, a
// device or a folder is refused without waiting on it, and a file too large
// for memory is refused too, as is one of more than maxBytes (its size is
// looked at before anything is read, and the read stops past the bound when
// the file grows meanwhile). False, with a readable reason, on any failure.
bool ReadRegularFile(const std::string& path, std::string& text, std::string& error,
                     size_t maxBytes = SIZE_MAX);

// Which file a name led to (device and inode), its size, its last
// modification and its last change. Two equal stamps of one file mean, as
// far as the system can tell, the same bytes. The change time is the
// system's own: a program can put the modification time back (touch -r,
// cp -p of an edited copy), but any write, and the putting back itself,
// moves the change time on.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  int64_t changedSeconds = 0, changedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of what `st` describes.
FileStamp StampOf(const struct ::stat& st);

// The lines of a text file of any kind (a program's source and side file, a
// table's data file) read a chunk at a time, so that reading a large file
// never holds more than a chunk of it (or the longest line) in memory. Lines
// end at CR LF, CR or LF, wherever the chunks split them.
class TextFileReader : public SourceReader {
 public:
  static constexpr size_t kChunkSize = 256 * 1024;
  // The longest line a source file may hold. The program's own lines are far
  // shorter: a value typed in its windows holds at most 32767 characters.
  static constexpr size_t kMaxLineLength = 64 * 1024;
  // What a line longer than the bound does: a source file is refused at that
  // line (Error() names it); a table's data file keeps the first characters
  // of the line, as many as the bound, and passes over the rest without
  // keeping it.
  enum class LongLines { Refuse, Cut };

  explicit TextFileReader(size_t chunkSize = kChunkSize);
  // Sets the bound and what a longer line does (kMaxLineLength and Refuse
  // when never set). Holds for every file opened after.
  void SetLineBound(size_t bound, LongLines longLines);
  // Reads the file's bytes through `calls` (model/files/file_calls.h)
  // instead of the system itself, so that a test can step in between two
  // reads.
  void ReadThrough(const FileCalls& calls) { calls_ = &calls; }
  // Hashes the bytes as they come in, for every file opened after: only
  // where a save will compare them (the program and its side file), and a
  // data file only in Send's first build, whose bytes the second compares
  // when something moved the file's change time. Elsewhere a data file is
  // not hashed: the hash costs about an instruction a byte.
  void HashBytes() { hashing_ = true; }
  ~TextFileReader() override;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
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
  // The lines given since the file was opened.
  int64_t LinesRead() const { return linesRead_; }
  // The file as it was when opened, before anything of it was read.
  const FileStamp& Opened() const { return opened_; }
  // The bytes taken from the file so far, given as lines or not.
  uint64_t BytesRead() const { return bytesRead_; }
  // The hash of those bytes, made as they came in: once every line was
  // given, of the whole file as it was read. Nothing without HashBytes().
  std::optional<uint64_t> Hash() const {
    return hashing_ ? std::optional<uint64_t>(hash_.Value()) : std::nullopt;
  }
  // True once the file's end was reached and every line was given.
  bool AtEnd() const { return ended_ && begin_ == end_; }
  // The bytes read from the file and not yet given as lines: after Open, its
  // first chunk (a small file whole).
  std::string_view Buffered() const { return std::string_view(buffer_).substr(begin_, end_ - begin_); }

  // Reads lines from text already in memory.
  void SetText(std::string text);

 private:
  // Keeps the unread bytes and reads the next chunk after them. False when
  // nothing more came (end of file or a failure).
  bool Fill();
  void Close();
  // Ends reading at a line longer than the bound, with the reason.
  void RefuseLongLine();

  size_t chunkSize_;
  size_t bound_ = kMaxLineLength;
  LongLines longLines_ = LongLines::Refuse;
  int fd_ = -1;
  std::string buffer_, error_;
  std::string cut_;             // the kept beginning of a line that was cut
  size_t begin_ = 0, end_ = 0;  // the unread bytes of buffer_
  bool ended_ = true;           // nothing more to read after end_
  size_t fileSize_ = 0;
  int64_t linesRead_ = 0;
  FileStamp opened_;
  uint64_t bytesRead_ = 0;
  bool hashing_ = false;
  BytesHash hash_;
  const FileCalls* calls_ = nullptr;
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
