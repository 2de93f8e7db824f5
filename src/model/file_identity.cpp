/*
 * Records what stood under a path, using lstat for the name's own entry and stat for the stamp of
 * the file it leads to. It then compares two such records to decide whether a save may write
 * through a symbolic link.
 */
#include "model/file_identity.h"

#include <cerrno>

namespace kelvrin {

FileIdentity IdentifyFile(const std::string& path, const FileCalls& calls) {
  FileIdentity id;
  struct ::stat st {};
  if (calls.Status(path.c_str(), false, &st) != 0) {
    // A missing name leaves present false with no error; any other failure keeps errno, or EIO
    // when errno is zero.
    if (errno != ENOENT) id.error = errno ? errno : EIO;
    return id;
  }
  id.present = true;
  id.link = S_ISLNK(st.st_mode);
  id.nameDevice = static_cast<uint64_t>(st.st_dev);
  id.nameInode = static_cast<uint64_t>(st.st_ino);
  if (id.link && calls.Status(path.c_str(), true, &st) != 0) return id;
  static_cast<FileStamp&>(id) = StampOf(st);
  return id;
}

Links LinksFor(const FileIdentity& then, const FileIdentity& now) {
  const bool sameLink = then.link && now.link && then.nameDevice == now.nameDevice &&
                        then.nameInode == now.nameInode;
  return sameLink ? Links::Follow : Links::Replace;
}

}  // namespace kelvrin
