#pragma once
// The instruction interface and the instruction types' numbers. The types'
// table (their classes, block lines, names and commands) is the registry in
// model/instruction_types.h.
#include <array>
#include <concepts>
#include <cstddef>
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

// One jump member of an instruction: the label of the line it names, and
// whether the line offers the jump as it stands (a withdrawn menu choice, an
// input whose exception key is off: not offered, though its jump box shows
// the label and keeps it).
struct JumpMember {
  const std::string* label;
  bool offered;
};

// A few items kept in place, without the heap: an instruction's jump
// members, at most a menu's five. The lists of every line are read at a load
// and for the jump marks, so a list costs no allocation.
template <typename T>
class JumpList {
 public:
  static constexpr size_t kMost = 5;

  JumpList() = default;
  template <std::convertible_to<T>... Items>
    requires(sizeof...(Items) <= kMost)
  JumpList(Items... items) : items_{T(items)...}, size_(sizeof...(Items)) {}

  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](size_t i) const { return items_[i]; }

 private:
  friend class Instruction;
  // Only for a list made from another list, which holds no more than kMost.
  void Add(T item) { items_[size_++] = item; }

  std::array<T, kMost> items_{};
  size_t size_ = 0;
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
  // The type's jump members, every one, offered or not, in member order:
  // the one list a type that jumps gives (through Jump below). Renaming a
  // label, the jump marks and the trims of blanks go by it through the
  // three readers that follow.
  virtual JumpList<JumpMember> Jumps() const { return {}; }
  // Labels of the lines this instruction may jump to: its offered jumps
  // (for jump marks and checks); empty labels are left out.
  std::vector<std::string> JumpTargets() const;
  // Sets every offered jump that equals `from` exactly to `to`.
  void RenameJumpTargets(const std::string& from, const std::string& to);
  // Every jump member, offered or not, in member order, to be written: each
  // is shown in a jump box, which stores it without the blanks around it.
  JumpList<std::string*> JumpFields();
  // Every table position the instruction holds, in member order.
  virtual std::vector<TableReference> TableReferences() { return {}; }
  // Members that depend on the terminal model and that no block gave (a new
  // instruction, or a block written without them) take the values of the
  // model (its rows, its string size), and a new instruction takes what a
  // line the user makes starts with. Called when a line is created, loaded
  // or pasted.
  virtual void FitUngivenToModel(const TerminalConfiguration& /*model*/) {}

 protected:
  // An entry of Jumps: a member of this instruction, offered by default.
  static JumpMember Jump(const std::string& member, bool offered = true) {
    return {&member, offered};
  }
  static JumpMember Jump(const std::string&& member, bool offered = true) = delete;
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
