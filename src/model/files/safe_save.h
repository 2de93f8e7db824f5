#pragma once
// Saving a file without ever losing the old one: the new bytes are made safe
// beside the target before it is replaced, and several files saved as one
// (a program and its side file) are either all replaced or all left as they
// were. Every system call a save makes goes through FileCalls, so that a
// test can make any one of them fail.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/files/bytes_hash.h"
#include "model/files/file_calls.h"
#include "model/source_lines.h"

namespace kelvrin {

// What a save does with a symbolic link under the target's name.
enum class Links {
  Follow,   // writes the file the link points to; the link stays
  Replace,  // puts the file in the link's place; what it points to is never written
};

// What a save's target holds after the save.
enum class TargetState {
  Unchanged,     // byte for byte what it held before (or, as before, nothing)
  Replaced,      // the new bytes
  MayBeDamaged,  // written in place and not put back whole
  MovedAside,    // not under its name: its old bytes are kept under AsidePath()
};

// Writes a file safely. The lines go, a chunk at a time, to a temporary file
// of a short fixed-length name in the target's folder, made when the writer
// opens; Commit syncs it, renames it over the target and syncs the folder, so
// a failed save never loses the old file. A target reached through a symbolic
// link is the file the link points to; the link stays (unless links are
// replaced: the link then gives way to the new file). A target the user may
// not write is refused, as writing it directly would be. A save also removes
// the temporary files that saves in the same folder left behind when they
// never finished (killed, or the machine went down), once they are
// kStaleAfterSeconds old.
//
// When the folder takes no new file but the target itself is writable, the
// target is written in place, and still nothing is cut before the new bytes
// are safe: the old bytes are kept in memory, room for the new size is made
// first (what goes past the old end is written before anything else), then
// the rest is written, the file cut to its new length and synced. When any
// step fails the old bytes are written back and read again to be sure.
class SafeFileWriter : public SourceWriter {
 public:
  // How long a temporary file may go unwritten, or a kept old file stand
  // since a save made it, before a later save takes it for one left behind:
  // far beyond any save that is still going on.
  static constexpr int64_t kStaleAfterSeconds = 60 * 60;

  explicit SafeFileWriter(const FileCalls& calls = FileCalls::System()) : calls_(calls) {}
  ~SafeFileWriter() override;
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Called after each call that may have waited on the device (a write of
  // bytes, a sync), so that a writer the windows wait on lets them paint
  // there; a slow device then keeps nothing from painting.
  void AfterEachWait(std::function<void()> pause) { pause_ = std::move(pause); }
  // False (with Error()) when the target cannot be written at all.
  bool Open(const std::string& path, Links links = Links::Follow);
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
  bool TargetUnchanged() const { return state_ == TargetState::Unchanged; }
  // What the target holds after Commit (Unchanged before).
  TargetState Target() const { return state_; }
  // Where the old bytes are kept when the target was MovedAside.
  const std::string& AsidePath() const { return aside_; }
  // The file that is written: the target after its links (the name itself
  // when links are replaced).
  const std::string& Path() const { return path_; }
  // The hash of every byte written (model/bytes_hash.h), made as they went
  // out: what the target holds once it was Replaced.
  uint64_t Hash() const { return written_.Value(); }

 private:
  friend bool CommitTogether(std::initializer_list<SafeFileWriter*> writers);
  enum class Stage { none, open, staged, placed, done };
  // How the old target is kept while it is replaced, so that the replacement
  // can be undone: a second name for it (the target is never missing), or,
  // where the file system has no second names, the target itself renamed
  // aside for the moment of the rename.
  enum class Kept { none, linked, aside };
  // The new bytes made safe without touching the target: in a temporary
  // file, synced; or, where the folder takes no new file, the target opened
  // and its old bytes read for putting back.
  bool Prepare();
  // The target replaced: the temporary file renamed over it, or the target
  // written in place.
  bool Place();
  bool RenameInPlace();
  bool WriteInPlace();
  // Puts the old bytes back into a target written in place (rewriting them
  // where they may have been overwritten) and reads them again; true when
  // it is as it was.
  bool PutBack(bool rewrite);
  // Undoes a Place after a later file of the same save failed. Returns
  // whether the target is as it was.
  bool Undo();
  // The old target back under its name from where it was kept; the state
  // it is then in.
  TargetState Restore();
  // Removes a temporary file and a kept old target, and closes the target.
  void Release();
  bool WriteAllAt(int fd, std::string_view bytes, int64_t at);
  int SyncWaited(int fd);
  void Waited() const {
    if (pause_) pause_();
  }
  // Writes the gathered bytes to the temporary file.
  bool Flush();
  bool Fail(int code);

  static constexpr size_t kChunk = 1024 * 1024;

  const FileCalls& calls_;
  std::function<void()> pause_;
  std::string path_, error_, bytes_;
  Stage stage_ = Stage::none;
  TargetState state_ = TargetState::Unchanged;
  bool existed_ = false, inPlace_ = false;
  Links links_ = Links::Follow;
  Kept kept_ = Kept::none;
  std::string temp_, old_, aside_;
  int tempFd_ = -1;
  int64_t streamed_ = 0;  // bytes written to the temporary file
  BytesHash written_;
  int fd_ = -1;           // the target, while it is written in place
};

// Saves several files as one: each is made safe first (written and synced
// to its temporary file), and only when all are does any replace its
// target, in the order given but those written in place last: a rename is
// surer to be undone than a write in place, and a write in place the likelier
// to fail. Each folder is synced once at the end. When a file fails, the ones
// placed before it are put back. False when any failed; that writer's Error() says
// why, and each writer's Target() what its target holds now.
bool CommitTogether(std::initializer_list<SafeFileWriter*> writers);

// The reason of a failed Commit for a message: the writer's error, then
// whether the file on disk was left as it was or may be damaged.
std::string SaveFailureText(const SafeFileWriter& writer);

// The folder of a file path, without its closing "/" ("/" alone for a file
// at the root); empty when the path names no folder.
std::string FolderOf(std::string_view path);

}  // namespace kelvrin
