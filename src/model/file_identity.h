#pragma once
// What stood under a file's name when a window read or wrote it, so that a
// later save can tell whether another program changed, replaced or removed
// the file since, or put a symbolic link in its place.
#include <cstdint>
#include <string>

#include "model/safe_save.h"
#include "model/source_lines.h"

namespace kelvrin {

// The stamp (device, inode, size, last change) is of the file the name
// leads to: zero for a link that leads nowhere.
struct FileIdentity : FileStamp {
  bool present = false;  // something stood under the name
  int error = 0;         // why the name could not be looked at (not a missing file)
  bool link = false;     // the name itself was a symbolic link
  // The name's own entry: the link itself when it is one.
  uint64_t nameDevice = 0, nameInode = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentifyFile(const std::string& path, const FileCalls& calls = FileCalls::System());

// How a save writes a name that stood as `then` when the window read or wrote
// it and stands as `now`: through a symbolic link only when the name is that
// very link; any other link put in the file's place is replaced, never
// written through.
Links LinksFor(const FileIdentity& then, const FileIdentity& now);

}  // namespace kelvrin
