#include "model/files/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "model/ansi.h"
#include "model/files/text_file_reader.h"
#include "model/texts.h"

namespace kelvrin {

namespace {

std::string ErrnoText(int code) { return std::strerror(code); }

// The folder that holds a file, "." for a bare name.
std::string FolderHolding(const std::string& path) {
  std::string folder = FolderOf(path);
  return folder.empty() ? "." : folder;
}

// The file a path names at last, following symbolic links (a dangling link
// gives the path it points to, where a save creates the file).
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : FolderHolding(path) + "/" + target;
  }
  return path;
}

// The names a save gives its files beside the target: a hidden prefix and
// eight lower-case hex digits. The new bytes go under kTempPrefix; the old
// target is kept under kKeptPrefix while it is replaced, and may stay there
// as the only copy of what it held (TargetState::MovedAside), so the two
// never share a prefix.
constexpr std::string_view kTempPrefix = ".kv";
constexpr std::string_view kKeptPrefix = ".ko";
constexpr size_t kNameDigits = 8;
constexpr char kHex[] = "0123456789abcdef";

// A short name of fixed length, so that any name the system allows for the
// target leaves room for the temporary file beside it.
std::string TemporaryName(const std::string& folder, std::string_view prefix,
                          std::mt19937& random) {
  std::string name = folder + "/";
  name += prefix;
  for (size_t i = 0; i < kNameDigits; ++i) name += kHex[random() % 16];
  return name;
}

// Whether a name in a folder is one TemporaryName gives with the prefix.
bool IsSaveName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kNameDigits || name.substr(0, prefix.size()) != prefix)
    return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes what saves in the folder left behind when they never finished:
// temporary files of the user's, not written for kStaleAfterSeconds; and a
// kept old target made that long ago, only while it has another name, which
// holds the same bytes. Anything else is left alone, whatever its name.
void RemoveStaleFiles(const std::string& folder, const std::string& own, const FileCalls& calls) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int64_t now = calls.Now();
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const bool temp = IsSaveName(name, kTempPrefix);
    if (!temp && !IsSaveName(name, kKeptPrefix)) continue;
    const std::string path = folder + "/" + std::string(name);
    struct stat st {};
    if (path == own || calls.Status(path.c_str(), false, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != user)
      continue;
    // A kept old target is a second name of the old file, so it carries the
    // old file's modification time, however old; the link that made it set
    // its change time, so that says how long ago a save kept it (a save
    // still going on needs it to put the old file back).
    const int64_t since = static_cast<int64_t>(temp ? st.st_mtime : st.st_ctime);
    if (now - since <= SafeFileWriter::kStaleAfterSeconds) continue;
    if (temp || st.st_nlink > 1) calls.Unlink(path.c_str());
  }
  ::closedir(dir);
}

std::mt19937 SeededRandom() {
  std::random_device seed;
  return std::mt19937(seed());
}

}  // namespace

std::string FolderOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return "";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

SafeFileWriter::~SafeFileWriter() { Release(); }

bool SafeFileWriter::Open(const std::string& path, Links links) {
  Release();
  links_ = links;
  path_ = links == Links::Follow ? FollowLinks(path) : path;
  error_.clear();
  bytes_.clear();
  stage_ = Stage::none;
  inPlace_ = false;
  state_ = TargetState::Unchanged;
  kept_ = Kept::none;
  aside_.clear();
  streamed_ = 0;
  written_ = BytesHash();
  struct stat st {};
  const bool follow = links == Links::Follow;
  existed_ = calls_.Status(path_.c_str(), follow, &st) == 0;
  // A link that gives way to the file: nothing of what it points to is
  // read, checked or written.
  const bool link = existed_ && !follow && S_ISLNK(st.st_mode);
  const int statusError = errno;
  if (existed_ && !link) {
    if (!S_ISREG(st.st_mode)) {
      error_ = kNotRegularFile;
      return false;
    }
    // What writing the file directly would refuse is refused here too, so a
    // protected file is never replaced behind the user's back.
    if (::access(path_.c_str(), W_OK) != 0) {
      error_ = ErrnoText(errno);
      return false;
    }
  } else if (!existed_ && statusError != ENOENT) {
    error_ = ErrnoText(statusError);
    return false;
  } else if (!existed_ && (::stat(FolderHolding(path_).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    error_ = ErrnoText(errno ? errno : ENOTDIR);
    return false;
  }
  // The bytes go to a temporary file beside the target as they come, a
  // chunk at a time, so that a save holds little of them in memory.
  const std::string folder = FolderHolding(path_);
  std::mt19937 random = SeededRandom();
  for (int attempt = 0; attempt < 100 && tempFd_ < 0; ++attempt) {
    temp_ = TemporaryName(folder, kTempPrefix, random);
    tempFd_ =
        calls_.Open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed_ && !link ? 0600 : 0666);
    if (tempFd_ < 0 && errno != EEXIST) break;
  }
  if (tempFd_ < 0) {
    const int code = errno;
    temp_.clear();
    // A link is never written through: it can only be replaced.
    if (!existed_ || link || (code != EACCES && code != EPERM)) {
      error_ = ErrnoText(code);
      return false;
    }
    // A folder that takes no new file: the target, writable, is written in
    // place at the commit, so its new bytes are all kept until then. A file
    // is mostly saved again at about the size it had: room for that and a
    // little more spares the buffer its copies as it grows.
    inPlace_ = true;
    const auto size = static_cast<size_t>(st.st_size);
    try {
      bytes_.reserve(size + size / 16 + 4096);
    } catch (const std::exception&) {
      // Without the room the bytes are gathered all the same.
    }
  } else if (existed_ && !link && ::fchmod(tempFd_, st.st_mode & 07777) != 0 && errno != EPERM) {
    // The replacement keeps the permissions of the file it replaces.
    error_ = ErrnoText(errno);
    Release();
    return false;
  } else {
    // The folder takes new files: what earlier saves left in it goes now.
    RemoveStaleFiles(folder, temp_, calls_);
    // Room for a chunk, or for the file replaced when it is smaller: a small
    // file saved often (the settings, key by key) should not map a megabyte
    // each time.
    const size_t expected = existed_ ? static_cast<size_t>(st.st_size) + 4096 : size_t{64} * 1024;
    bytes_.reserve(std::min(kChunk, expected) + 4096);
  }
  stage_ = Stage::open;
  return true;
}

void SafeFileWriter::WriteSourceLine(std::string_view text) {
  if (stage_ != Stage::open) return;
  bytes_.append(text);
  bytes_.append("\r\n", 2);
  if (tempFd_ >= 0 && bytes_.size() >= kChunk) Flush();
}

void SafeFileWriter::WriteKeyLine(std::string_view prefix, std::string_view value) {
  if (stage_ != Stage::open) return;
  bytes_.append(prefix);
  bytes_.append(value);
  bytes_.append("\r\n", 2);
  if (tempFd_ >= 0 && bytes_.size() >= kChunk) Flush();
}

void SafeFileWriter::WriteBytes(std::string_view bytes) {
  if (stage_ != Stage::open) return;
  bytes_.append(bytes);
  if (tempFd_ >= 0 && bytes_.size() >= kChunk) Flush();
}

bool SafeFileWriter::Flush() {
  // After a failure the rest is not written: the commit fails anyway.
  bool ok = error_.empty() && WriteAllAt(tempFd_, bytes_, streamed_);
  written_.Add(bytes_);
  streamed_ += static_cast<int64_t>(bytes_.size());
  bytes_.clear();
  return ok;
}

bool SafeFileWriter::Fail(int code) {
  // The first failure is the one the user is told of.
  if (error_.empty()) error_ = ErrnoText(code ? code : EIO);
  return false;
}

bool SafeFileWriter::WriteAllAt(int fd, std::string_view bytes, int64_t at) {
  while (!bytes.empty()) {
    long n = calls_.Write(fd, bytes.data(), bytes.size(), at);
    const int code = errno;
    Waited();
    if (n < 0 && code == EINTR) continue;
    // A write that takes nothing would never end.
    if (n <= 0) return Fail(n < 0 ? code : ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return true;
}

int SafeFileWriter::SyncWaited(int fd) {
  const int result = calls_.Sync(fd);
  const int code = errno;
  Waited();
  errno = code;
  return result;
}

bool SafeFileWriter::Prepare() {
  if (stage_ != Stage::open) {
    if (error_.empty()) error_ = "not open";
    return false;
  }
  if (!error_.empty()) return false;
  if (!inPlace_) {
    bool ok = Flush() && (SyncWaited(tempFd_) == 0 || Fail(errno));
    const int fd = tempFd_;
    tempFd_ = -1;
    if (calls_.Close(fd) != 0 && ok) ok = Fail(errno);
    if (!ok) return false;
    stage_ = Stage::staged;
    return true;
  }
  written_.Add(bytes_);
  // Nothing of the target is touched yet; its bytes are kept to put back.
  // A link put in the file's place since the writer opened is not followed.
  fd_ = calls_.Open(path_.c_str(), O_RDWR | O_CLOEXEC | (links_ == Links::Replace ? O_NOFOLLOW : 0), 0);
  if (fd_ < 0) return Fail(errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return Fail(errno);
  if (!S_ISREG(st.st_mode)) {
    error_ = kNotRegularFile;
    return false;
  }
  try {
    std::string old(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0), '\0');
    size_t got = 0;
    for (;;) {
      if (got == old.size()) old.resize(old.size() + 4096);
      long n = calls_.Read(fd_, old.data() + got, old.size() - got, static_cast<int64_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Fail(errno);
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    old.resize(got);
    old_.swap(old);
  } catch (const std::exception&) {
    error_ = kTooLargeToRead;
    return false;
  }
  stage_ = Stage::staged;
  return true;
}

bool SafeFileWriter::Place() {
  if (!(inPlace_ ? WriteInPlace() : RenameInPlace())) return false;
  stage_ = Stage::placed;
  state_ = TargetState::Replaced;
  return true;
}

bool SafeFileWriter::RenameInPlace() {
  if (existed_) {
    // The old file keeps a second name until the save is over, so that
    // replacing it can be undone when another file of the save fails.
    const std::string folder = FolderHolding(path_);
    std::mt19937 random = SeededRandom();
    for (int attempt = 0; attempt < 100 && existed_ && kept_ == Kept::none; ++attempt) {
      aside_ = TemporaryName(folder, kKeptPrefix, random);
      if (calls_.Link(path_.c_str(), aside_.c_str()) == 0) {
        kept_ = Kept::linked;
      } else if (errno == ENOENT) {
        // Gone since the save began: there is nothing to keep.
        existed_ = false;
      } else if (errno != EEXIST) {
        // A file system without second names (a memory card's): the old
        // file is renamed aside for the moment of the rename instead.
        struct stat st {};
        if (::lstat(aside_.c_str(), &st) == 0) continue;
        if (calls_.Rename(path_.c_str(), aside_.c_str()) != 0) {
          aside_.clear();
          return Fail(errno);
        }
        kept_ = Kept::aside;
      }
    }
    if (existed_ && kept_ == Kept::none) {
      aside_.clear();
      return Fail(EEXIST);
    }
    if (!existed_) aside_.clear();
  }
  if (calls_.Rename(temp_.c_str(), path_.c_str()) != 0) {
    Fail(errno);
    // A linked old file never left its name.
    if (kept_ == Kept::aside) state_ = Restore();
    return false;
  }
  temp_.clear();
  return true;
}

TargetState SafeFileWriter::Restore() {
  if (calls_.Rename(aside_.c_str(), path_.c_str()) != 0)
    return kept_ == Kept::aside && stage_ != Stage::placed ? TargetState::MovedAside
                                                           : TargetState::Replaced;
  aside_.clear();
  kept_ = Kept::none;
  return TargetState::Unchanged;
}

bool SafeFileWriter::WriteInPlace() {
  const auto oldSize = static_cast<int64_t>(old_.size());
  const auto newSize = static_cast<int64_t>(bytes_.size());
  const std::string_view bytes = bytes_;
  bool ok = true;
  if (newSize > oldSize) {
    int code;
    do code = calls_.Allocate(fd_, oldSize, newSize - oldSize);
    while (code == EINTR);
    // A file system that reserves no room is given it by the write past
    // the old end just below.
    if (code != 0 && code != EOPNOTSUPP && code != ENOSYS && code != EINVAL) ok = Fail(code);
    // What goes past the old end is written first: the old bytes stay
    // whole until the new ones have all their room.
    if (ok) ok = WriteAllAt(fd_, bytes.substr(static_cast<size_t>(oldSize)), oldSize);
  }
  bool touched = false;  // whether any old byte may have been overwritten
  if (ok) {
    touched = true;
    ok = WriteAllAt(fd_, bytes.substr(0, static_cast<size_t>(std::min(oldSize, newSize))), 0);
  }
  if (ok && newSize < oldSize && calls_.Truncate(fd_, newSize) != 0) ok = Fail(errno);
  if (ok && SyncWaited(fd_) != 0) ok = Fail(errno);
  if (ok) return true;
  state_ = PutBack(touched) ? TargetState::Unchanged : TargetState::MayBeDamaged;
  return false;
}

bool SafeFileWriter::PutBack(bool rewrite) {
  const std::string error = error_;
  // Only the old bytes count: the length first (a failed growth may have
  // left the file longer), then the bytes where they may have been
  // overwritten, then the file read again.
  bool ok = (!rewrite || WriteAllAt(fd_, old_, 0)) &&
            calls_.Truncate(fd_, static_cast<int64_t>(old_.size())) == 0 && SyncWaited(fd_) == 0;
  error_ = error;
  if (!ok) return false;
  std::string again(old_.size() + 1, '\0');
  size_t got = 0;
  while (got < again.size()) {
    long n = calls_.Read(fd_, again.data() + got, again.size() - got, static_cast<int64_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got == old_.size() && std::string_view(again.data(), got) == old_;
}

bool SafeFileWriter::Undo() {
  if (stage_ != Stage::placed) return TargetUnchanged();
  if (inPlace_) {
    state_ = PutBack(true) ? TargetState::Unchanged : TargetState::MayBeDamaged;
  } else if (kept_ != Kept::none) {
    state_ = Restore();
  } else if (!existed_ && calls_.Unlink(path_.c_str()) == 0) {
    // A file that was not there before goes again.
    state_ = TargetState::Unchanged;
  }
  return TargetUnchanged();
}

void SafeFileWriter::Release() {
  if (tempFd_ >= 0) calls_.Close(tempFd_);
  tempFd_ = -1;
  if (!temp_.empty()) calls_.Unlink(temp_.c_str());
  temp_.clear();
  // The old file's second name goes once the save is over, unless it holds
  // the only copy of what the target held.
  if (kept_ != Kept::none && state_ != TargetState::MovedAside) calls_.Unlink(aside_.c_str());
  if (state_ != TargetState::MovedAside) aside_.clear();
  kept_ = Kept::none;
  if (fd_ >= 0) calls_.Close(fd_);
  fd_ = -1;
  std::string().swap(old_);
  if (stage_ != Stage::none) stage_ = Stage::done;
}

bool SafeFileWriter::Commit() { return CommitTogether({this}); }

bool CommitTogether(std::initializer_list<SafeFileWriter*> writers) {
  bool ok = true;
  for (SafeFileWriter* w : writers)
    if (ok && !w->Prepare()) ok = false;
  std::vector<SafeFileWriter*> order, placed;
  for (bool inPlace : {false, true})
    for (SafeFileWriter* w : writers)
      if (w->inPlace_ == inPlace) order.push_back(w);
  if (ok) {
    for (SafeFileWriter* w : order) {
      if (!w->Place()) {
        ok = false;
        break;
      }
      placed.push_back(w);
    }
  }
  if (!ok) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) (*it)->Undo();
  } else {
    // The renames are made durable by syncing each folder once. A folder
    // that cannot be synced still holds the new files: the save stands.
    std::vector<std::string> folders;
    for (SafeFileWriter* w : writers) {
      const std::string folder = FolderHolding(w->path_);
      if (w->inPlace_ || std::find(folders.begin(), folders.end(), folder) != folders.end())
        continue;
      folders.push_back(folder);
      int dir = w->calls_.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
      if (dir >= 0) {
        w->SyncWaited(dir);
        w->calls_.Close(dir);
      }
    }
  }
  for (SafeFileWriter* w : writers) w->Release();
  return ok;
}

std::string SaveFailureText(const SafeFileWriter& writer) {
  return SystemTextToMessage(writer.Error()) + "\n" +
         LoadStringResource(writer.TargetUnchanged() ? Text::FileOnDiskUnchanged
                                                     : Text::FileOnDiskMayBeDamaged);
}

}  // namespace kelvrin
