#pragma once
// What stood under a file's name when a window read or wrote it, and a hash
// of the bytes it held, so that a later save can tell whether another
// program changed, replaced or removed the file since, or put a symbolic
// link in its place.
#include <cstdint>
#include <optional>
#include <string>

#include "model/files/file_calls.h"
#include "model/files/safe_save.h"
#include "model/files/text_file_reader.h"

namespace kelvrin {

// The stamp (device, inode, size, last modification and last change) is of
// the file the name leads to: zero for a link that leads nowhere.
struct FileIdentity : FileStamp {
  bool present = false;  // something stood under the name
  int error = 0;         // why the name could not be looked at (not a missing file)
  bool link = false;     // the name itself was a symbolic link
  // The name's own entry: the link itself when it is one.
  uint64_t nameDevice = 0, nameInode = 0;
  // What the link holds, the name it leads to (empty when no link).
  std::string linkText;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentifyFile(const std::string& path, const FileCalls& calls = FileCalls::System());

// A file as a window last read or wrote it: what stood under its name, and
// the hash of every byte it held (none when not every byte passed the
// window, or nothing stood there).
struct FileSeen {
  FileIdentity identity;
  std::optional<uint64_t> hash;
};

// The hash of the file a name leads to, read whole a chunk at a time;
// nothing when it is not a regular file or cannot be read.
std::optional<uint64_t> HashOfFile(const std::string& path, const FileCalls& calls = FileCalls::System());

// What a save finds under a name since the window read or wrote it.
enum class FileFound {
  Same,     // the bytes the window saw, though the stamp may differ (touched, rewritten alike)
  Changed,  // other bytes, another link in its place, or a name that cannot be looked at
  Removed,  // nothing there, or a link that leads nowhere now
};
// Reads the file once only when its stamp is not the one seen, to compare
// its bytes with the hash.
FileFound FoundSince(const std::string& path, const FileSeen& seen,
                     const FileCalls& calls = FileCalls::System());

// How a save writes a name that stood as `then` when the window read or wrote
// it and stands as `now`: through a symbolic link only while it still leads
// to what was there, the same link text to the same file; any other link
// in the file's place is replaced, never written through.
Links LinksFor(const FileIdentity& then, const FileIdentity& now);

}  // namespace kelvrin
