#pragma once
// A program on disk: its source file and, beside it, the side file that
// names the terminal model. Reading and writing them needs no window: what
// was read, left out or refused, and what a failed save left on disk, come
// back as values. The program window shows the messages made from them,
// selects the model and keeps what it keeps (its caption, whether a save asks
// for a new name, the modified flag).
//
// The source file holds, in this order: "VERSION 1.0", "EXPORT" when saved
// for export, the options section, one section per register, one per table
// with its field blocks, then one block per line. Each section and block has
// its own reader and writer beside its class (model/program.h, the
// instructions' own); the line and key-line grammar is model/source_lines.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/files/file_identity.h"
#include "model/platform.h"
#include "model/program.h"
#include "model/files/safe_save.h"

namespace kelvrin {

class Program;
class ProgramWindow;

// The side file's path: the source file's path with its file name cut before
// its first "." (folders are never cut), then ".RVT"; ".RVT" is appended to a
// name without a ".".
std::string SideFilePath(const std::string& programPath);

// What the side file beside a program held.
struct SideFileRead {
  enum class State {
    Missing,     // no side file: the window selects the default model
    Unreadable,  // there but not readable: the model stays as it was
    Empty,       // no line: the model stays, the kept display text comes back
    Named,       // a line holding "Quadrel": `model` is the model to select
    Other,       // a line that names no model: nothing changes
  };
  State state = State::Missing;
  std::string model;
};

// What reading a program file gave.
struct ProgramFileRead {
  // The whole file was read as a program file.
  bool read = false;
  // Why it was not, as the system (or the line bound) said; may be empty.
  std::string error;
  // Labels of the lines left out because another line had their label.
  std::vector<std::string> dropped;
  // Lines left out past the most a program holds.
  int32_t beyondLimit = 0;
  // Read only when the source file was.
  SideFileRead side;
  // What stood under the two names as they were read (taken before each
  // read), and the hash of the bytes read: a save compares them with what
  // stands there then.
  FileSeen file, sideFile;
  // Every line of the file is in the program: saving it over the file loses
  // nothing.
  bool Whole() const { return dropped.empty() && beyondLimit == 0; }
};

// Reads the program file at `path` into `program`: its options (keys the
// file lacks keep the values they had), registers and tables (those the
// program had go), and its lines, added after those the program has. Then
// the side file. A file that is missing, is no program file of a known
// version or cannot be read to its end leaves the program exactly as it
// was (read false). Register 1 holds "00" after a read. With `trims`, the
// lines come through Program::AppendLineTrimmed (Program::FinishTrims
// follows a read).
ProgramFileRead ReadProgramFile(const std::string& path, Program& program,
                                Program::TrimsAsRead* trims = nullptr);

// What the program window does with the side file of a read: selects the
// model it names ("Quadrel 831" when there is none), then fits what the
// lines' blocks left to the model to the one it then has. True when the
// display text the window keeps goes back on the display (a side file
// without a line, or one whose model was selected).
bool TakeSideFile(ProgramWindow& window, Program& program, const SideFileRead& side);

// The messages a read calls for, in the order they are shown: the refusal
// of a file that was not read, or the lines left out.
struct FileMessage {
  std::string text;
  MsgIcon icon;
};
std::vector<FileMessage> ReadMessages(const std::string& path, const ProgramFileRead& read);

// What writing a program file did.
struct ProgramFileWrite {
  bool saved = false;
  // The side file's line was written: the window keeps the display text with
  // it (the model and the text shown go together).
  bool sideWritten = false;
  // After a failure: the file whose step failed and why.
  std::string failedPath, error;
  // What each file holds now. A program file named as its own side file has
  // no side file of its own: `side` stays Unchanged.
  std::string programPath, sidePath;
  TargetState program = TargetState::Unchanged, side = TargetState::Unchanged;
  // Where a file moved aside keeps what it held.
  std::string programAside, sideAside;
  // The hash of what each file holds, where this write put it there.
  std::optional<uint64_t> programHash, sideHash;
};

// Writes `program` to `path` and the model's name to its side file, as one:
// both files are replaced, or both stay byte for byte as they were; only
// when putting one back fails too do they differ, and the result says what
// each holds. `exportFlag` writes the "EXPORT" line. `programLinks` and
// `sideLinks` say what becomes of a symbolic link under either name.
ProgramFileWrite WriteProgramFile(const Program& program, const std::string& path,
                                  const std::string& model, bool exportFlag = false,
                                  const FileCalls& calls = FileCalls::System(),
                                  Links programLinks = Links::Follow, Links sideLinks = Links::Follow);

// The message of a failed write: "not changed" only when both files are as
// they were; otherwise what each file holds.
std::string SaveFailureMessage(const ProgramFileWrite& write);

}  // namespace kelvrin
