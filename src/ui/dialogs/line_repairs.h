#pragma once
// Lines that a file or the clipboard brings with values no dialog of this
// program makes, and that the run or the terminal would take otherwise than
// the line's dialog shows them: a menu key in small letters or with blanks,
// symbologies that exclude each other, an operation the terminal reads
// another way, an exception key the terminal model lacks. Such a line is
// put as its dialog shows it where it comes into a program (loading,
// pasting, a model chosen), and the user is told once; from then on the
// dialog, the run and the command text tell one story. A line any dialog of
// this program made is never changed here.
#include <string>
#include <vector>

namespace kelvrin {

class Instruction;

// Puts the instruction as its dialog shows it on the terminal model named
// `modelName`. Returns what changed, one text for each rule that acted
// (empty when the line was left as it was).
std::vector<std::string> PutAsShown(Instruction& fnc, const std::string& modelName);

}  // namespace kelvrin
