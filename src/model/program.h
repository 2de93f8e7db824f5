#pragma once
// The program in memory: options, registers, tables with fields, and the
// ordered lines, each a label paired with one instruction.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/instruction.h"
#include "model/terminal_configuration.h"
#include "model/value.h"

namespace kelvrin {

struct Context;
namespace compiler {
class TargetIndex;
}
class SourceReader;
class SourceWriter;

// A reference to a table, field, register or line that the program does not
// have. The message is a numbered UI text followed by what is missing, so it
// can be shown to the user as it is.
class ReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Register {
 public:
  std::string Name;
  kelvrin::Value Value;  // content during a run; never saved

  void OnSave(SourceWriter& out) const;
  void OnLoad(SourceReader& in);
};

class Field {
 public:
  std::string Name;
  uint8_t FieldType = 0;     // 0 normal, 1 time, 2 date
  int16_t Size = 0;
  uint8_t Alignment = 0;     // '0' right-aligned, '1' left-aligned
  uint8_t Fill = 0;          // ' ' or '0'
  uint8_t CharacterFrom = 0;
  uint8_t CharacterTo = 0;

  // Whether the value may be stored in the field. bEan128Table lets "|" pass.
  bool OnCheck(const std::string& value, bool bEan128Table) const;
  void OnPrint(Context& ctx, int16_t& nLine) const;
  void OnSave(SourceWriter& out) const;
  void OnLoad(SourceReader& in);
};

class Table {
 public:
  std::string Name;
  int32_t MaxRecords = 0;
  std::vector<Field> Fields;
  int32_t Index = 0;  // record pointer during a run, 0-based; never saved

  // The field at a 1-based position; throws ReferenceError when there is none.
  Field& FieldAt(int16_t position);
  const Field& FieldAt(int16_t position) const;

  void OnPrint(Context& ctx, int16_t& nLine) const;
  // The table's definition and data-file records in the command text
  // (compiler). TableNumber is the 1-based position.
  std::string OnCommand(Context& ctx, int16_t TableNumber) const;
  void OnSave(SourceWriter& out) const;
  void OnLoad(SourceReader& in);
};

class Configuration {
 public:
  uint8_t BaudRate = '5';
  uint8_t DataBits = '1';
  uint8_t Parity = '2';
  uint8_t Comunication = '1';
  uint8_t Interface = '1';
  int16_t ID = 1;
  int16_t Delay = 0;
  uint8_t CheckSum = '1';
  uint8_t SOB = 34;
  uint8_t EOB = 45;
  uint8_t EOT = 35;
  std::string MessageRow1 = "    Orvalinte   ";
  std::string MessageRow2 = "     Kelvrin    ";
  std::string MessageRow3 = "       New      ";
  std::string MessageRow4 = "   Application  ";
  uint8_t Intensity = '3';
  uint8_t Note = '4';
  uint8_t Period = '1';

  // Serial set-up and start-up message commands (compiler).
  std::string OnCommand(Context& ctx) const;
  std::string OnMessageCommand(Context& ctx) const;
  void OnPrint(Context& ctx, int16_t& nLine) const;
  void OnSave(SourceWriter& out) const;
  void OnLoad(SourceReader& in);
};

class BaseFunction {
 public:
  BaseFunction() = default;
  BaseFunction(std::string label, std::unique_ptr<Instruction> fnc)
      : label_(std::move(label)), Fnc(std::move(fnc)) {}

  // The label is the line's key in the program; a program changes it through
  // Program::Relabel so that the key stays equal to it.
  const std::string& label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }

  // Writes the line block ("BEGIN Function" ... "END").
  void OnSave(SourceWriter& out) const;
  // Reads a line block after its "BEGIN Function" line. Throws
  // ConversionError when a value does not convert; what was read stays.
  void OnLoad(SourceReader& in);
  // The same, for a line pasted into a window whose model has `modelRows`
  // rows: what the block does not give follows that model.
  void OnLoad(SourceReader& in, int16_t modelRows);
  // Header line and, unless bNoneProperties, the instruction's lines.
  void OnPrint(Context& ctx, int16_t& nLine, bool bNoneProperties) const;

 private:
  std::string label_;

 public:
  std::unique_ptr<Instruction> Fnc;
  bool Jump = false;
  int16_t OffSet = 0;

 private:
  friend class Program;
  // The line's position as its program last knew it, and how many of the
  // program's later edits had been applied to it then.
  mutable int32_t position_ = 0;
  mutable uint32_t editsSeen_ = 0;
};

// The simulated table contents of one table position: cells by field (from
// 0) and record place (from 0). Reached through the table store of the
// simulator (simulator/table_store.h). Only what is written is kept: each
// field's places come in pages of kPagePlaces cells, a page made when a cell
// of it is first written, so memory follows what a run stores whatever the
// record numbers and MaxRecords.
struct TableCells {
  static constexpr int64_t kPagePlaces = 64;
  bool created = false;
  int32_t fieldCount = 0;  // fields 0..fieldCount
  int64_t places = 0;      // places 0..places-1
  // PageKey(field, place) -> the page's cells, by place % kPagePlaces.
  std::unordered_map<int64_t, std::vector<std::string>> pages;
  static int64_t PageKey(int32_t field, int64_t place) {
    return (place / kPagePlaces) << 16 | static_cast<int64_t>(field & 0xFFFF);
  }
};

class Program {
 public:
  static constexpr int kMaxLines = 32767;

  Configuration Conf;
  TerminalConfiguration TermConf;  // used only by the side file
  std::vector<Register> Registers;
  std::vector<Table> Tables;
  std::string MyPath;
  bool bModified = false;
  bool Run = false;
  int32_t step = 0;
  // Set while the size count builds the lines' texts: a jump whose target is
  // empty or missing then takes address 0, so that a new flow line counts the
  // frames it will have once its target exists. Never saved.
  bool bCounting = false;
  // Set while the compiler checks, counts or builds the lines: their jump
  // targets are looked up in this index of every label. Never saved.
  const compiler::TargetIndex* targetIndex = nullptr;

  // The table or register at a 1-based position; throws ReferenceError when
  // there is none.
  kelvrin::Table& TableAt(int16_t position);
  const kelvrin::Table& TableAt(int16_t position) const;
  Register& RegisterAt(int16_t position);
  const Register& RegisterAt(int16_t position) const;

  // The simulated table store, one entry per table position 1..15.
  std::vector<TableCells> TableStore;

  // ---- Lines (1-based positions) ----
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  BaseFunction& Line(int32_t position) { return *lines_.at(position - 1); }
  const BaseFunction& Line(int32_t position) const { return *lines_.at(position - 1); }
  // Inserts the line after position `after` (0: at the front). False when its
  // label is already taken (compared without case) or the program is full.
  bool InsertLine(std::unique_ptr<BaseFunction> line, int32_t after);
  bool AppendLine(std::unique_ptr<BaseFunction> line) { return InsertLine(std::move(line), LineCount()); }
  std::unique_ptr<BaseFunction> RemoveLine(int32_t position);
  // Gives a line a new label, keeping the key in step. False when taken by
  // another line.
  bool Relabel(int32_t position, const std::string& label);

  bool FindFncLabel(const std::string& label, int32_t AutoIndex = 0) const;
  // Constant with the program's size: jumps of a run find their target in a
  // cache kept until lines come, go or change labels, and a line's position
  // follows the edits since it was last known without a walk over the lines.
  int32_t IndexFromLabel(const std::string& label) const;

  // ---- Source file ----
  // Writes the source file and its side file, as one: neither is replaced
  // unless both can be. False (with a critical message naming the file that
  // failed and whether the files on disk are as they were; bModified left
  // set) when either could not be written.
  bool OnSave(Context& ctx, const std::string& ProgramName, bool exportFlag = false);
  // Reads the source file and its side file. False, after message 338, when
  // the file is missing or its first line is not a version line.
  bool OnLoad(Context& ctx, const std::string& ProgramName);
  // Labels of the lines the last OnLoad dropped because theirs was taken.
  const std::vector<std::string>& DroppedLabels() const { return dropped_; }
  // False when the last OnLoad left lines of the file out (beyond the
  // program's limit, or under a label already taken): saving the program
  // over that file would lose them.
  bool LoadedWhole() const { return loadedWhole_; }

  // ---- Run (simulator) ----
  bool OnRun(Context& ctx);
  void OnStep(Context& ctx);
  void OnEnd(Context& ctx);

  // ---- Compiler ----
  bool SyntaxCheck(Context& ctx, int32_t& OffSet, int16_t* InvalidInstructionIndex = nullptr);
  // The check at the start of a run: it refuses only what stops the run
  // itself (no instruction at all, a missing exception or jump target, two
  // menu choices on one key). A line whose text cannot be built counts what
  // the size count gives it, and its step does what it can.
  bool RunCheck(Context& ctx);
  // The total in 32 bits: a program can count more than 32767.
  int32_t LenghtProgram(Context& ctx);
  std::string OnCommand(Context& ctx, int16_t* InvalidInstructionIndex = nullptr);
  std::string OnCommandAll(Context& ctx);
  bool OnExport(Context& ctx, const std::string& ExportName, const std::string& ExportPath);

  // Side-file path of a source path: the file name cut before its first ".",
  // then ".RVT"; folders are never cut.
  static std::string SideFilePath(const std::string& programName);

  // Labels compare without regard to case; looked up without building the
  // upper-case form.
  struct LabelHash {
    using is_transparent = void;
    size_t operator()(std::string_view label) const;
  };
  struct LabelEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

 private:
  // One edit of the line list: a line came at `at` (+1) or went from it (-1).
  struct Edit {
    int32_t at;
    int32_t delta;
  };
  // A jump target as last resolved: the label text (and where it lives, to
  // find the entry without hashing) and its position in `generation`.
  struct Target {
    const char* where = nullptr;
    std::string label;
    int32_t position = 0;
    uint64_t generation = 0;
  };
  static constexpr size_t kTargets = 64;
  // Edits kept before every position is written anew.
  static constexpr size_t kMaxEdits = 64;

  void LinesChanged(int32_t at, int32_t delta);
  int32_t PositionOf(const BaseFunction& line) const;

  std::vector<std::unique_ptr<BaseFunction>> lines_;
  // Upper-case label -> the line holding it.
  std::unordered_map<std::string, const BaseFunction*, LabelHash, LabelEqual> labels_;
  // Edits since every line's position was last written.
  std::vector<Edit> edits_;
  // Bumped whenever a lookup's answer may change (lines come, go, relabel).
  uint64_t generation_ = 1;
  mutable std::array<Target, kTargets> targets_;
  std::vector<std::string> dropped_;
  bool loadedWhole_ = true;
};

}  // namespace kelvrin
