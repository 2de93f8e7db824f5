#pragma once
// The data file of a table: the table's name with ".dat", in the program's
// folder, one record per line. Runs read it into the simulated table store;
// the compiler sends its lines as record commands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/files/file_calls.h"
#include "model/files/text_file_reader.h"

namespace kelvrin {

// Whether a table name can stand as one file name inside a folder: not empty,
// not "." or "..", and without "/", "\", ":" or a control character. Any other name
// would reach outside the folder or name no file at all.
bool IsSafeTableFileName(std::string_view name);

// Path of the table's data file in the folder: Name + ".dat" by its exact name
// first, then the first entry of the folder whose name matches without regard
// to case (files made on Windows keep whatever case they were given). Nothing
// when the folder is empty (a program never saved or opened), the name is not
// safe, or there is no such file. Folders are never taken for files.
std::optional<std::string> FindTableDataFile(const std::string& folder, const std::string& tableName);

// Reads a data file's records. Lines end at CR LF, CR or LF; a last line
// without an ending counts like the others; an empty file has no records.
// False, with a readable reason in `error`, when the file cannot be read or
// is not a regular file.
bool ReadTableDataFile(const std::string& path, std::vector<std::string>& records, std::string& error);

// Opens a data file to be read one record at a time, each line cut to
// `width` characters (what the table's fields and their separators take; the
// rest of a longer line is passed over), so that memory holds one
// record whatever the length of the file or of its lines. Lines end as
// above. False, with the reason in in.Error(), as for ReadTableDataFile.
bool OpenTableDataFile(TextFileReader& in, const std::string& path, size_t width);

// The data files of one command text, table by table, as the first build of
// the text found them: which file, its size and its last modification. Compile
// and the exports build the text once; Send builds it twice, once to count
// its frames and once as it goes out, and the second build must find every
// file's bytes as the first did. A file that is not what was noted has
// changed, and what was read of it is not the file.
//
// Only what a write moves counts: another file under the name, another size
// or another modification time. A new mode or owner, a second link or a
// read with its access time set moves the file's change time alone, and
// leaves its bytes as they were. A write with its modification time put back
// (touch -r) moves the change time too: Send, which must send the very bytes
// it counted, keeps the hash of what its first build read, and reads the
// file again to compare when the change time alone has moved. Compile and
// the exports read the file once and hash nothing.
class DataFileSnapshot {
 public:
  // What the text is built for: only read (Compile, the exports), or sent
  // to a terminal as it is built (Send), where every record's file is
  // looked at again before the record goes.
  enum class Use { Read, Sent };
  explicit DataFileSnapshot(Use use = Use::Read, const FileCalls& calls = FileCalls::System())
      : use_(use), calls_(calls) {}
  Use use() const { return use_; }
  // What the files' bytes are read through.
  const FileCalls& Calls() const { return calls_; }

  // The file the folder holds for table position `table` now (nothing when
  // none). The first time it is noted; later, false when it is not the
  // noted one (another name, none where there was one, or the other way).
  bool Found(size_t table, const std::optional<std::string>& path);
  // The path noted for the table ("" when none was).
  std::string NotedPath(size_t table) const;
  // Whether the reader of the table's file is to hash its bytes: for Send,
  // until the first build has read the file whole.
  bool HashWanted(size_t table) const;
  // The table's file as the reader opened it: noted the first time; later,
  // false when it is not the file noted, or it was changed since.
  bool Opened(size_t table, const FileStamp& stamp);
  // True while the table's file still stands as it was noted.
  bool Unchanged(size_t table);
  // The reading of the table's file ended after `bytes` bytes: true when
  // they were the whole file as noted and it still stands so. The hash of
  // those bytes, when the reader made one, is noted the first time.
  bool Whole(size_t table, uint64_t bytes, std::optional<uint64_t> hash = std::nullopt);

 private:
  struct Noted {
    std::optional<std::string> path;
    std::optional<FileStamp> stamp;  // once opened
    std::optional<uint64_t> hash;    // once read whole, for Send
  };
  // Whether a file that stands as `now` holds the bytes noted as `noted`;
  // the noted change time moves on to `now`'s when its bytes are the same.
  bool SameBytes(Noted& noted, const FileStamp& now);
  const Noted* At(size_t table) const;

  Use use_;
  const FileCalls& calls_;
  std::vector<std::optional<Noted>> tables_;
};

}  // namespace kelvrin
