#pragma once
// What the five data-capture instructions share: the destination (a field of
// a table's current record or a register), the prompt and exception key of
// the three prompted inputs, their command-text frame, their simulator step
// with the EAN 128 split, the validated table store and the listing lines.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "instructions/block_keys.h"
#include "model/instruction.h"
#include "simulator/step_tail.h"

namespace kelvrin {

class Program;
class SourceReader;
class SourceWriter;
class Table;
class Field;

// ---------------------------------------------------------------- shared facts

// The reserved table whose fields receive the parts of an EAN 128 code.
inline constexpr const char* kEan128TableName = "EAN128tb";
// 1-based position of the first table named exactly "EAN128tb"; 0 when none.
int16_t Ean128TablePosition(const Program& program);

// The eight exception keys: key number k (0..7, F1 F2 F3 F4 Up Down Left
// Right) ends an input with "$.1" .. "$.8" (ExceptionCode).
inline constexpr int kExceptionKeyCount = 8;
// Key number of an exception value, or -1 when the text is none of them.
int ExceptionKeyOf(std::string_view value);
// UI text naming key number k (F1 .. Right).
extern const int kExceptionKeyNameText;
// Models whose name holds "852" or "874" have no F3 and F4 keys.
bool ModelLacksF3F4(std::string_view modelName);
// On such a model an exception key F3 or F4 becomes F1 or F2 (the dialogs
// and the syntax check apply it). True when the key was changed.
bool FitExceptionKeyToModel(uint8_t& exceptionKey, std::string_view modelName);

// The validated table store of a run: the field check decides; a refused
// value sets the status register to 31 and stores nothing; while the status
// register holds 30 the run stops with "DBASE FULL" and the value is still
// stored at the table's record pointer. A table or field position that does
// not exist stores nothing.
void ValidatedTableStore(RunContext& ctx, int16_t table, int16_t field, const std::string& value);


// ---------------------------------------------------------------- destination

// Base of the five data-capture instructions: the destination members.
class CaptureInstruction : public Instruction {
 public:
  // 1: a field of a table's current record; 2: a register; anything else
  // (only an edited file can hold it): no destination.
  uint8_t Flag = 1;
  int16_t Table = 1;     // 1-based position in the program's tables
  int16_t Field = 1;     // 1-based position in that table's fields
  int16_t Register = 1;  // 1-based position in the program's registers

  std::vector<TableReference> TableReferences() override { return {{&Table, Flag == 1}}; }

 protected:
  using Instruction::Instruction;

  // The store micro-instruction by Flag; empty for no destination. Throws a
  // std::runtime_error naming a destination that does not exist.
  std::string StoreCommand(Context& ctx) const;
  // The same written at the end of `out`.
  void AppendStoreCommand(Context& ctx, std::string& out) const;
  // The destination listing lines by Flag. Throws for a missing destination.
  void PrintDestination(Context& ctx, int16_t& nLine) const;
  // A register store of a run; a position that does not exist stores nothing.
  void StoreRegister(Context& ctx, const std::string& value) const;
};

// ---------------------------------------------------------------- prompted input

// Base of the barcode, text and number inputs: prompt and exception key.
class PromptedInput : public CaptureInstruction {
 public:
  int16_t Col = 1;    // 1-based screen column of the prompt
  int16_t Row = 1;    // 1-based screen row of the prompt
  std::string label;  // the prompt (source key "Label")
  bool Exception = false;
  uint8_t ExceptionKey = 0;  // 0..7: F1 F2 F3 F4 Up Down Left Right
  std::string JumpTo;        // label of the line the exception key leads to

  // The exception key's jump, offered while the exception is on.
  JumpList<JumpMember> Jumps() const override { return {Jump(JumpTo, Exception)}; }

 protected:
  using CaptureInstruction::CaptureInstruction;

  // The line's micro-instructions: EAN 128 clearing, prompt, the class's
  // input set-up, the exception pairs, the class's echo, the store. Throws
  // (EncodeError or std::runtime_error) rather than return a partial text.
  std::string PromptCommand(Context& ctx, int16_t Index, const std::string& inputSetup,
                            const std::string& echo) const;
  // The simulator step with the input kind and size of the class.
  void PromptStep(RunContext& ctx, int16_t inputKind, int16_t inputSize);
  // The listing lines; ownLines prints the class's own lines.
  void PrintPrompted(Context& ctx, int16_t& nLine, const std::function<void()>& ownLines) const;
  // Cursor position right after the prompt (both 0-based), as the command
  // text places it.
  std::string LocateAfterPrompt() const;
};

// The key lines the capture blocks share, for the key tables of their
// classes: the destination, the prompt and the exception key.
template <class T>
void AddDestinationKeys(std::vector<BlockKey<T>>& keys) {
  keys.insert(keys.end(), {{"Flag", &T::Flag},
                           {"Table", &T::Table},
                           {"Field", &T::Field},
                           {"Register", &T::Register}});
}
template <class T>
void AddPromptKeys(std::vector<BlockKey<T>>& keys) {
  keys.insert(keys.end(), {{"Col", &T::Col}, {"Row", &T::Row}, {"Label", &T::label}});
}
template <class T>
void AddExceptionKeys(std::vector<BlockKey<T>>& keys) {
  keys.insert(keys.end(), {{"Exception", &T::Exception},
                           {"ExceptionKey", &T::ExceptionKey},
                           {"JumpTo", &T::JumpTo}});
}

}  // namespace kelvrin
