#pragma once
// Lines that a file or the clipboard brings with values no dialog of this
// program makes, and that the run or the terminal would take otherwise than
// the line's dialog shows them: a label or a jump with blanks around it, a
// menu key in small letters or with blanks, symbologies that exclude each
// other, an operation the terminal reads another way, an exception key the
// terminal model lacks. Such a line is put as its dialog shows it where it
// comes into a program (loading, pasting, a model chosen), and the user is
// told once; from then on the dialog, the run and the command text tell one
// story. A line any dialog of this program made is never changed here.
// Values a file may hold that no dialog makes (a length above the model's
// string size, a beep code no list holds, a menu key of several characters)
// are left as they are: they are shown, run and sent as held. The check
// refuses only what the command text cannot carry, naming the line and the
// value.
#include <cstdint>
#include <string>
#include <vector>

#include "model/program.h"

namespace kelvrin {

class BaseFunction;

// What putting lines right changed, for the one box that tells the user:
// an entry for each of the first kListed lines changed ("label: what
// changed", the label cut as a message names it), and how many more lines
// changed.
struct LinesPutRight {
  static constexpr size_t kListed = 20;
  std::vector<std::string> entries;
  int32_t more = 0;
  bool Any() const { return !entries.empty(); }
  // The entries, and the count of the lines not named as the last.
  std::vector<std::string> Listed() const;
};

// Puts lines first to last of the program as the label box and their
// dialogs show them: the labels and jumps by the program's rules for what
// comes with blanks around it (Program::PutLabelsAsShown, new labels from
// `freshLabel`), then by the rules of each line's type on the terminal model
// named `modelName`. Each line changed is said to the program
// (LineChanged). `ahead` names what was trimmed already where the file was
// read (Program::AppendLineTrimmed), which the entries tell as if trimmed
// here.
LinesPutRight PutLinesAsShown(Program& program, int32_t first, int32_t last,
                              const std::string& modelName, const Program::FreshLabel& freshLabel,
                              const Program::LabelsTrimmed* ahead = nullptr);

}  // namespace kelvrin
