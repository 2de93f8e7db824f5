#pragma once
// Reading a file: a whole regular file at once, or the lines of a text file
// a chunk at a time (TextFileReader, a SourceReader of model/source_lines.h),
// and the stamp that tells whether a file is still the one that was read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/files/bytes_hash.h"
#include "model/source_lines.h"

struct stat;

namespace kelvrin {

class FileCalls;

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
  // The longest line a source file may hold (model/source_lines.h).
  static constexpr size_t kMaxLineLength = kMaxSourceLineLength;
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

}  // namespace kelvrin
