#pragma once
// Every piece of a program travels as lines of single-byte text: the source
// file, the clipboard text of copied lines and the temporary file of a line
// clone. Sections and blocks read and write through these two interfaces.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
  // The longest line a source file may hold. The program's own lines are far
  // shorter: a value typed in its windows holds at most 32767 characters.
  static constexpr size_t kMaxLineLength = 64 * 1024;
  // What a line longer than the bound does: a source file is refused at that
  // line (Error() names it); a table's data file keeps the first characters
  // of the line, as many as the bound, and passes over the rest without
  // keeping it.
  enum class LongLines { Refuse, Cut };

  explicit SourceFileReader(size_t chunkSize = kChunkSize);
  // Sets the bound and what a longer line does (kMaxLineLength and Refuse
  // when never set). Holds for every file opened after.
  void SetLineBound(size_t bound, LongLines longLines);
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
  // The lines given since the file was opened.
  int64_t LinesRead() const { return linesRead_; }

  // Reads lines from text already in memory.
  void SetText(std::string text);
  // Reads the bytes [from, to) of a file opened by a SourceFile, as if they
  // were a file of their own; the file stays open with its owner, and
  // several readers may read parts of it at once.
  void OpenPart(int fd, uint64_t from, uint64_t to);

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
  bool ownsFd_ = true;
  // Reading a part: where the next read starts and where the part ends.
  uint64_t partAt_ = 0, partEnd_ = 0;
  bool part_ = false;
  std::string buffer_, error_;
  std::string cut_;             // the kept beginning of a line that was cut
  size_t begin_ = 0, end_ = 0;  // the unread bytes of buffer_
  bool ended_ = true;           // nothing more to read after end_
  size_t fileSize_ = 0;
  int64_t linesRead_ = 0;
};

// A regular file held open to be read in parts, each by a SourceFileReader
// of its own (see OpenPart), so that every part comes from the same file.
class SourceFile {
 public:
  SourceFile() = default;
  ~SourceFile();
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;
  // The rules of ReadRegularFile; false, with Error(), when refused.
  bool Open(const std::string& path);
  int Fd() const { return fd_; }
  uint64_t Size() const { return size_; }
  const std::string& Error() const { return error_; }
  // Up to `size` bytes from `at` into `bytes` (resized to what came).
  void ReadAt(uint64_t at, size_t size, std::string& bytes) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  std::string error_;
};

// The system calls a save makes, so that a test can make any one of them
// fail as a full disk, a quota or a failing device would. System() makes the
// calls themselves. Each returns what the call returns, except Allocate,
// which returns 0 or an error number as posix_fallocate does.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, unsigned mode) const;
  virtual long Read(int fd, void* buffer, size_t size, int64_t at) const;
  virtual long Write(int fd, const void* bytes, size_t size, int64_t at) const;
  // Makes room for `length` bytes from `at` on, growing the file to hold them.
  virtual int Allocate(int fd, int64_t at, int64_t length) const;
  virtual int Truncate(int fd, int64_t length) const;
  virtual int Sync(int fd) const;
  virtual int Close(int fd) const;
  virtual int Rename(const char* from, const char* to) const;
  static const FileCalls& System();
};

// Writes a file safely. The lines go, a chunk at a time, to a temporary file
// of a short fixed-length name in the target's folder, made when the writer
// opens; Commit syncs it, renames it over the target and syncs the folder, so
// a failed save never loses the old file. A target reached through a symbolic
// link is the file the link points to; the link stays. A target the user may
// not write is refused, as writing it directly would be.
//
// When the folder takes no new file but the target itself is writable, the
// target is written in place, and still nothing is cut before the new bytes
// are safe: the old bytes are kept in memory, room for the new size is made
// first (what goes past the old end is written before anything else), then
// the rest is written, the file cut to its new length and synced. When any
// step fails the old bytes are written back and read again to be sure.
class SourceFileWriter : public SourceWriter {
 public:
  explicit SourceFileWriter(const FileCalls& calls = FileCalls::System()) : calls_(calls) {}
  ~SourceFileWriter() override;
  SourceFileWriter(const SourceFileWriter&) = delete;
  SourceFileWriter& operator=(const SourceFileWriter&) = delete;

  // False (with Error()) when the target cannot be written at all.
  bool Open(const std::string& path);
  // Writing a line or bytes after a failure (of the temporary file) does
  // nothing; Commit then fails with the reason.
  void WriteSourceLine(std::string_view text) override;
  void WriteKeyLine(std::string_view prefix, std::string_view value) override;
  // Writes raw bytes without a line end.
  void WriteBytes(std::string_view bytes);
  // Puts the written bytes in place of the target. False when anything
  // failed: Error() says what, TargetUnchanged() whether the target is still
  // byte for byte what it was.
  bool Commit();
  const std::string& Error() const { return error_; }
  // After a failed Commit: true when the target was left as it was, or put
  // back and read back equal to what it was; false when it may be damaged.
  bool TargetUnchanged() const { return unchanged_; }
  // The file that is written: the target after its links.
  const std::string& Path() const { return path_; }

 private:
  friend bool CommitTogether(std::initializer_list<SourceFileWriter*> writers);
  enum class Stage { none, open, staged, placed, done };
  // The new bytes made safe without touching the target: in a temporary
  // file, synced; or, where the folder takes no new file, the target opened
  // and its old bytes read for putting back.
  bool Prepare();
  // The target replaced: the temporary file renamed over it, or the target
  // written in place.
  bool Place();
  bool WriteInPlace();
  // Puts the old bytes back into a target written in place (rewriting them
  // where they may have been overwritten) and reads them again; true when
  // it is as it was.
  bool PutBack(bool rewrite);
  // Undoes a Place after a later file of the same save failed, where it
  // can. Returns whether the target is as it was.
  bool Undo();
  // Removes a temporary file and closes the target.
  void Release();
  bool WriteAllAt(int fd, std::string_view bytes, int64_t at);
  // Writes the gathered bytes to the temporary file.
  bool Flush();
  bool Fail(int code);

  static constexpr size_t kChunk = 1024 * 1024;

  const FileCalls& calls_;
  std::string path_, error_, bytes_;
  Stage stage_ = Stage::none;
  bool existed_ = false, inPlace_ = false, unchanged_ = true;
  std::string temp_, old_;
  int tempFd_ = -1;
  int64_t streamed_ = 0;  // bytes written to the temporary file
  int fd_ = -1;           // the target, while it is written in place
};

// Saves several files as one: each is made safe first (written and synced
// to its temporary file), and only when all are does any replace its
// target, in the order given; each folder is synced once at the end. When a
// file fails, the ones placed before it are put back where that can be done.
// False when any failed; that writer's Error() says why, and the others'
// TargetUnchanged() say whether their targets are as they were.
bool CommitTogether(std::initializer_list<SourceFileWriter*> writers);

// The reason of a failed Commit for a message: the writer's error, then
// whether the file on disk was left as it was or may be damaged.
std::string SaveFailureText(const SourceFileWriter& writer);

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
