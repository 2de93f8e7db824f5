#pragma once
// The instruction interface and the instruction types' numbers. The types'
// table (their classes, block lines, names and commands) is the registry in
// model/instruction_types.h.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvrin {

struct Context;
// What a step receives: a Context with the run it moves on and the
// simulator's windows (defined by the simulator, above this layer).
struct RunContext;
class SourceReader;
class TerminalConfiguration;
class SourceWriter;

// A table position held by an instruction. After the table at a lower
// position is removed, the member is lowered by one so that it names the same
// table; `Uses` tells whether the line reads or writes the table it names
// through this member (otherwise the member is only kept for its dialog).
struct TableReference {
  int16_t* Member;
  bool Uses;
};

class Instruction {
 public:
  explicit Instruction(int16_t fncType) : FncType(fncType) {}
  virtual ~Instruction() = default;
  Instruction(const Instruction&) = delete;
  Instruction& operator=(const Instruction&) = delete;

  const int16_t FncType;

  // Writes the instruction block: block line, level-2 key lines, "   END".
  virtual void OnSave(SourceWriter& out) const = 0;
  // Reads the lines after the block line up to and including "   END".
  // A value that does not convert throws ConversionError.
  virtual void OnLoad(SourceReader& in) = 0;
  // Prints the listing lines (20-blank indent) through ctx.printer.
  virtual void OnPrint(Context& ctx, int16_t& nLine) const = 0;
  // The line's micro-instructions; Index is the line's own 1-based position.
  virtual std::string OnCommand(Context& ctx, int16_t Index) const = 0;
  // The same text written at the end of `out`, where a type can build it in
  // place. On a throw, what was appended may stay: the caller cuts it off.
  virtual void AppendCommand(Context& ctx, int16_t Index, std::string& out) const {
    out += OnCommand(ctx, Index);
  }
  // One simulation step; ends with the common step tail.
  virtual void OnStep(RunContext& ctx) = 0;
  // Labels of the lines this instruction may jump to (for jump marks and
  // checks); empty labels are left out.
  virtual std::vector<std::string> JumpTargets() const { return {}; }
  // Every table position the instruction holds, in member order.
  virtual std::vector<TableReference> TableReferences() { return {}; }
  // Sets every active jump field that equals `from` exactly to `to`.
  virtual void RenameJumpTargets(const std::string& /*from*/, const std::string& /*to*/) {}
  // Every jump field, offered or not, in member order: each is shown in a
  // jump box, which stores it without the blanks around it.
  virtual std::vector<std::string*> JumpFields() { return {}; }
  // Members that depend on the terminal model and that no block gave (a new
  // instruction, or a block written without them) take the values of the
  // model (its rows, its string size), and a new instruction takes what a
  // line the user makes starts with. Called when a line is created, loaded
  // or pasted.
  virtual void FitUngivenToModel(const TerminalConfiguration& /*model*/) {}
};

enum FncTypes : int16_t {
  kRemark = 1, kMessage = 2, kBeep = 3, kClear = 4, kBarcode = 5, kText = 6, kNumber = 7,
  kDate = 8, kTime = 9, kMenu = 10, kLoop = 11, kIfThen = 12, kGoTo = 13, kOperation = 14,
  kFind = 15
};

// How many instruction types there are: they are numbered 1 to this, in the
// order of FncTypes, so it is the last type's number. Every table of the
// types (the registry, the floating windows' slots) takes its size from
// this.
inline constexpr int16_t kInstructionTypeCount = kFind;

// A new instruction of the type with its defaults; null when the type is
// unknown or its class is not built in.
std::unique_ptr<Instruction> CreateInstruction(int16_t fncType);

}  // namespace kelvrin
