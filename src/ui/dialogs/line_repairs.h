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
// Values no dialog shows and whose meaning on the terminal is not known (a
// length the model does not take, a beep code no list holds, a menu key of
// several characters) are left as they are: the check refuses them, naming
// the line and the value.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvrin {

class BaseFunction;
class Instruction;
class Program;

// Puts the instruction as its dialog shows it on the terminal model named
// `modelName`. Returns what changed, one text for each rule that acted
// (empty when the line was left as it was).
std::vector<std::string> PutAsShown(Instruction& fnc, const std::string& modelName);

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
// dialogs show them: a label without the blanks around it (a label from
// `freshLabel` where that is another line's label, or empty), every jump
// without them (a jump that named a label so changed names the new one),
// then PutAsShown. Each line changed is said to the program (LineChanged).
LinesPutRight PutLinesAsShown(Program& program, int32_t first, int32_t last,
                              const std::string& modelName,
                              const std::function<std::string(const BaseFunction&)>& freshLabel);

}  // namespace kelvrin
