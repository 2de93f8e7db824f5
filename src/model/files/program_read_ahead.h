#pragma once
// A program file read ahead, on a thread of its own, from the moment the
// application knows which file it opens, so that the file is read while the
// windows are still being built. The first window takes the program read
// rather than reading the file itself; the side file's model, the messages
// and what the window keeps are its own (model/program_file.h).
#include <future>
#include <memory>
#include <string>

#include "model/program.h"
#include "model/files/program_file.h"

namespace kelvrin {

class ProgramReadAhead {
 public:
  struct Read {
    std::unique_ptr<Program> program;
    ProgramFileRead report;
    // What was trimmed of its labels and jumps as it was read, for the
    // window to tell (Program::AppendLineTrimmed).
    Program::LabelsTrimmed trimmed;
  };

  // Whether a read ahead can gain anything: with a single processor to run
  // on, it only takes turns with the windows being built.
  static bool HasSpareProcessor();

  explicit ProgramReadAhead(std::string path);
  // Waits for a read still going.
  ~ProgramReadAhead();
  ProgramReadAhead(const ProgramReadAhead&) = delete;
  ProgramReadAhead& operator=(const ProgramReadAhead&) = delete;

  const std::string& Path() const { return path_; }
  // Returns once the file is read (at once after Take).
  void Wait() const;
  // What was read, once it is read, and only once; no program when the file
  // could not be read as a program (the window's own load then reads it
  // again and says why) or it was taken before.
  Read Take();

 private:
  static std::future<Read> Start(const std::string& path);

  std::string path_;
  std::future<Read> read_;
};

}  // namespace kelvrin
