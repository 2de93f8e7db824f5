#include "model/files/file_identity.h"

#include <fcntl.h>

#include <cerrno>

#include "model/files/bytes_hash.h"

namespace kelvrin {

namespace {

// The same link, leading to the same file: the link text says where it
// leads, the file's device and inode that the file there is the one seen.
// The link's own inode says nothing: a link removed and made again with
// another text may well get the number the old one had.
bool SameLink(const FileIdentity& then, const FileIdentity& now) {
  return then.link && now.link && then.linkText == now.linkText && then.inode != 0 &&
         then.device == now.device && then.inode == now.inode;
}

bool LeadsNowhere(const FileIdentity& id) { return id.link && id.device == 0 && id.inode == 0; }

}  // namespace

FileIdentity IdentifyFile(const std::string& path, const FileCalls& calls) {
  FileIdentity id;
  struct ::stat st {};
  if (calls.Status(path.c_str(), false, &st) != 0) {
    if (errno != ENOENT) id.error = errno ? errno : EIO;
    return id;
  }
  id.present = true;
  id.link = S_ISLNK(st.st_mode);
  id.nameDevice = static_cast<uint64_t>(st.st_dev);
  id.nameInode = static_cast<uint64_t>(st.st_ino);
  if (id.link) {
    // Room for what the link said it holds, and a byte to see that nothing
    // was cut (it may have been made again, longer, meanwhile).
    std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
    const long n = calls.ReadLink(path.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<size_t>(n) >= text.size()) {
      id.error = n < 0 && errno ? errno : EIO;
      return id;
    }
    text.resize(static_cast<size_t>(n));
    id.linkText = std::move(text);
    if (calls.Status(path.c_str(), true, &st) != 0) {
      // Leading nowhere is no fault of the lookup.
      if (errno != ENOENT) id.error = errno ? errno : EIO;
      return id;
    }
  }
  static_cast<FileStamp&>(id) = StampOf(st);
  return id;
}

std::optional<uint64_t> HashOfFile(const std::string& path, const FileCalls& calls) {
  struct ::stat st {};
  if (calls.Status(path.c_str(), true, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Without blocking, should a FIFO have been put there since.
  const int fd = calls.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  BytesHash hash;
  std::string chunk(TextFileReader::kChunkSize, '\0');
  int64_t at = 0;
  bool ok = true;
  for (;;) {
    const long n = calls.Read(fd, chunk.data(), chunk.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    hash.Add(std::string_view(chunk.data(), static_cast<size_t>(n)));
    at += n;
  }
  calls.Close(fd);
  if (!ok) return std::nullopt;
  return hash.Value();
}

FileFound FoundSince(const std::string& path, const FileSeen& seen, const FileCalls& calls) {
  const FileIdentity now = IdentifyFile(path, calls);
  if (now == seen.identity) return FileFound::Same;
  if (now.error != 0) return FileFound::Changed;
  if (!now.present || LeadsNowhere(now)) return seen.identity.present ? FileFound::Removed : FileFound::Same;
  // Another link in the file's place leads elsewhere, whatever it holds.
  if (now.link && !SameLink(seen.identity, now)) return FileFound::Changed;
  if (!seen.hash) return FileFound::Changed;
  // The stamp differs: the bytes say whether anything changed.
  const std::optional<uint64_t> hash = HashOfFile(path, calls);
  return hash && *hash == *seen.hash ? FileFound::Same : FileFound::Changed;
}

Links LinksFor(const FileIdentity& then, const FileIdentity& now) {
  return SameLink(then, now) ? Links::Follow : Links::Replace;
}

}  // namespace kelvrin
