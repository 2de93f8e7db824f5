#pragma once
// The program in memory: options, registers, tables with fields, and the
// ordered lines, each a label paired with one instruction, with the index of
// their labels and the journal of their changes. Each section and block reads
// and writes itself here; the program's file as a whole is
// model/files/program_file.h.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/instruction.h"
#include "model/label_index.h"
#include "model/value.h"

namespace kelvrin {

struct Context;
class SourceReader;
class SourceWriter;
class TerminalConfiguration;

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
  void OnSave(SourceWriter& out) const;
  void OnLoad(SourceReader& in);
};

class Configuration {
 public:
  uint8_t BaudRate = '5';
  uint8_t DataBits = '1';
  uint8_t Parity = '2';
  uint8_t Comunication = '1';  // communication mode, '0' or '1' (spelt as the files' key)
  uint8_t Interface = '1';
  int16_t ID = 1;
  int16_t Delay = 0;
  uint8_t CheckSum = '1';
  uint8_t SOB = 34;  // start-of-block frame character: its control code + 32 (STX)
  uint8_t EOB = 45;  // end-of-block frame character: its control code + 32 (CR)
  uint8_t EOT = 35;  // end-of-transmission frame character: its control code + 32 (ETX)
  std::string MessageRow1 = "    Orvalinte   ";
  std::string MessageRow2 = "     Kelvrin    ";
  std::string MessageRow3 = "       New      ";
  std::string MessageRow4 = "   Application  ";
  uint8_t Intensity = '3';
  uint8_t Note = '4';
  uint8_t Period = '1';

  void OnPrint(Context& ctx, int16_t& nLine) const;
  void OnSave(SourceWriter& out) const;
  void OnLoad(SourceReader& in);
};

// A line of the program: its label, its jump mark and its instruction (Fnc,
// the instruction object of the line's type).
class BaseFunction {
 public:
  BaseFunction() = default;
  BaseFunction(std::string label, std::unique_ptr<Instruction> fnc)
      : label_(std::move(label)), Fnc(std::move(fnc)) {}

  // The label is the line's key in the program; a program changes it through
  // Program::Relabel so that the key stays equal to it. SetLabel is for a
  // line that is in no program.
  const std::string& label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }

  // Writes the line block ("BEGIN Function" ... "END").
  void OnSave(SourceWriter& out) const;
  // Reads a line block after its "BEGIN Function" line. Throws
  // ConversionError when a value does not convert; what was read stays.
  void OnLoad(SourceReader& in);
  // The same, for a line pasted into a window of the model: what the block
  // does not give follows that model.
  void OnLoad(SourceReader& in, const TerminalConfiguration& model);
  // Header line and, unless bNoneProperties, the instruction's lines.
  void OnPrint(Context& ctx, int16_t& nLine, bool bNoneProperties) const;

 private:
  std::string label_;

 public:
  std::unique_ptr<Instruction> Fnc;
  bool Jump = false;
  int16_t OffSet = 0;

  // How many micro-instructions the program's size count last found the
  // line to compile to, kept beside the line so that keeping it costs no
  // look-up and no memory of its own; kNotCounted for a line not counted
  // since it came into its program. The count stays true because every
  // change to the line is said through Program::LineChanged.
  static constexpr int32_t kNotCounted = -1;
  int32_t KeptCount() const { return counted_; }
  void KeepCount(int32_t count) const { counted_ = count; }

 private:
  friend class Program;
  mutable int32_t counted_ = kNotCounted;
  // What the program's label index keeps of the line.
  friend class LabelIndex;
  mutable LabelIndex::Slot index_;
};

// Hears of every change to a program that can change what its lines compile
// to, as it happens: the program window, which keeps the size box.
class ProgramWatcher {
 public:
  virtual ~ProgramWatcher() = default;
  // A line came, went or changed, or the tables, their fields or the
  // registers did. Called once the program is whole again; the watcher
  // works out what it keeps later, not inside the change.
  virtual void ProgramChanged() = 0;
};

class Program {
 public:
  static constexpr int kMaxLines = 32767;

  Configuration Conf;
  std::vector<Register> Registers;
  std::vector<Table> Tables;
  std::string MyPath;
  bool bModified = false;

  // The table or register at a 1-based position; throws ReferenceError when
  // there is none.
  kelvrin::Table& TableAt(int16_t position);
  const kelvrin::Table& TableAt(int16_t position) const;
  Register& RegisterAt(int16_t position);
  const Register& RegisterAt(int16_t position) const;

  // ---- Lines (1-based positions) ----
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  BaseFunction& Line(int32_t position) { return *lines_.at(position - 1); }
  const BaseFunction& Line(int32_t position) const { return *lines_.at(position - 1); }
  // Inserts the line after position `after` (0: at the front). False when its
  // label is already taken (compared without case) or the program is full.
  bool InsertLine(std::unique_ptr<BaseFunction> line, int32_t after);
  bool AppendLine(std::unique_ptr<BaseFunction> line) { return InsertLine(std::move(line), LineCount()); }
  std::unique_ptr<BaseFunction> RemoveLine(int32_t position);
  // Room for `more` lines than the program has, when many come at once (a
  // file is read): the lines and their labels are not moved and rehashed as
  // they come, and what they jump to is read all together when next asked.
  void ReserveLines(size_t more);
  // Gives a line a new label, keeping the key in step. False when taken by
  // another line.
  bool Relabel(int32_t position, const std::string& label);
  // Gives many lines new labels at once, each a label no line carries at
  // its turn (LabelIndex::RelabelAll); a pair that cannot be taken is left
  // out. Returns how many lines took theirs.
  size_t RelabelAll(const std::vector<std::pair<BaseFunction*, std::string>>& labels);

  // ---- Labels and jumps with blanks around them ----
  // A file or the clipboard may bring a label or a jump with blanks before
  // or after it, which the label box and the jump boxes do not show. Such
  // a line is put as its boxes show it by two rules, the same for a line
  // read and a line pasted (label_trims.cpp):
  // - a label loses its blanks where something is left and no other line
  //   carries what is left, nor an earlier line by its own trim; otherwise
  //   the window gives the line a new label;
  // - a jump that named a line (as the run finds one) goes on naming it:
  //   trimmed with that line's label, following its new label, or left as
  //   it is while the line keeps its label as it came; a jump that named
  //   no line loses its blanks.
  // A read applies them as its lines come (AppendLineTrimmed, FinishTrims)
  // as far as no new label is needed; the window then puts the rest right
  // with PutLabelsAsShown, which puts a pasted line or a model's lines.

  // The lines (1-based) whose label, and those whose jumps, lost the blanks
  // around them as the file was read (TrimsAsRead).
  struct LabelsTrimmed {
    std::vector<int32_t> labels;
    std::vector<int32_t> jumps;
  };
  // The rules applied to a program being read, as its lines come: the
  // labels go into the index once, trimmed where they may be, rather than
  // each taken out and put in again after the read, so that opening such a
  // program costs little more than one without blanks. A label whose trim
  // a later line turns out to carry is given back as read. Labels that
  // must become new ones, and the jumps that name them, are left for the
  // window, which also tells the person what was trimmed here.
  //   Program::TrimsAsRead trims;
  //   while (...) program.AppendLineTrimmed(std::move(line), trims);
  //   const Program::LabelsTrimmed done = program.FinishTrims(trims);
  struct TrimsAsRead {
    // By position, the label as read of each line trimmed so far (empty:
    // not trimmed).
    std::vector<std::string> read;
    // Labels with blanks kept as read, for the window: only then may a jump
    // with blanks name a line.
    size_t kept = 0;
    // Lines given back their label as read after a later line turned out
    // to carry their trimmed form.
    size_t givenBack = 0;
  };
  // AppendLine, with the line's label trimmed where it may be. A line whose
  // label as read another line carries is dropped (false), as AppendLine
  // drops it.
  bool AppendLineTrimmed(std::unique_ptr<BaseFunction> line, TrimsAsRead& trims);
  // Once every line is in: the jumps trimmed, and what was trimmed.
  LabelsTrimmed FinishTrims(TrimsAsRead& trims);

  // What became of a line's label and jumps (PutLabelsAsShown).
  struct LabelPut {
    enum class Cause { None, Trimmed, Taken, OnlyBlanks };
    // None: the label stays as it was. Taken and OnlyBlanks: a new label,
    // for a trim another line carries or a label of blanks alone.
    Cause cause = Cause::None;
    std::string label;          // the label given
    std::string old;            // the label as it came, where a new one was given
    bool followed = false;      // a jump that named the line names its new label
    bool jumpsTrimmed = false;  // a jump of the line lost its blanks or follows
  };
  // A label no line carries yet, a further one at each call; empty when
  // there is none. The window's label counters give them.
  using FreshLabel = std::function<std::string(const BaseFunction&)>;
  // The rules applied to lines first to last as they are in the program,
  // each jump judged by the labels as the lines came. The labels are
  // decided all at once and given at once (the jump lists' order found
  // once); a new label is none of the trimmed ones, nor what any jump of
  // the program names once trimmed, so that a jump that named no line does
  // not come to name it. Without `freshLabel` no new label is given. One
  // entry for each line of the range. A line whose jumps changed is not
  // said to the program here: the caller says it (LineChanged) with what
  // else it changed in the line.
  std::vector<LabelPut> PutLabelsAsShown(int32_t first, int32_t last, const FreshLabel& freshLabel);

  // Whether a line other than the one at AutoIndex (1-based; 0: none) has
  // the label: true means the label is taken for that line.
  bool FindFncLabel(const std::string& label, int32_t AutoIndex = 0) const;
  // Constant with the program's size: see LabelIndex::IndexFromLabel.
  int32_t IndexFromLabel(const std::string& label) const { return Labels().IndexFromLabel(label); }
  // The line a jump target names, for the compiler's walk over the lines
  // (LabelIndex::TargetLine); 0 when none.
  int32_t TargetLine(const std::string& label) const { return Labels().TargetLine(label); }
  // Every label, the lines that carry them and the lines that jump to them.
  const LabelIndex& Labels() const {
    labels_.Follow(lines_);
    return labels_;
  }
  LabelIndex& Labels() {
    labels_.Follow(lines_);
    return labels_;
  }

  // The one way a change to a line is said: whoever writes into a line's
  // instruction, or gives it another one (a dialog reading its controls
  // back, a type change, a table renumbered, the model rule), calls this
  // right after. What the program keeps of its lines' jumps reads the line
  // again, the change goes into the journal and the watcher hears of it.
  // Lines that come and go are said by InsertLine and RemoveLine.
  void LineChanged(int32_t position);
  void LineChanged(const BaseFunction& line);
  // The tables, their fields or the registers changed (an editor wrote
  // them): what the lines compile to may change with them. The watcher
  // hears of it.
  void SectionsChanged() const;
  // The one watcher, or none (null).
  void Watch(ProgramWatcher* watcher) { watcher_ = watcher; }
  // Grows whenever a line comes, goes or changes. Whoever keeps something
  // worked out from the lines (the size count) notes it, and finds in the
  // journal what to work out again.
  uint64_t Changes() const { return changes_; }
  // The latest changes, one entry each, oldest first: entry k is change
  // JournalStart() + k + 1. A line that went is named once more with `gone`
  // (its address is only a key then), with the count it kept. It is kept
  // short; whoever is further behind than its start works out everything
  // again.
  struct LineChange {
    const BaseFunction* line;
    int32_t count;  // of a line that went: the count it kept
    bool gone;
  };
  const std::vector<LineChange>& Journal() const { return journal_; }
  uint64_t JournalStart() const { return journalStart_; }
  // Every active jump field that holds `from` exactly holds `to` afterwards.
  void RenameJumpTargets(const std::string& from, const std::string& to);

  // Takes the lines, sections and labels of a program read elsewhere (the
  // file named at start-up, read ahead), as if this program had read them.
  // Its path, modified flag and watcher stay; every line is a change to
  // whoever kept something of the lines before. For a program with no lines.
  void TakeSource(Program&& read);

 private:
  std::vector<std::unique_ptr<BaseFunction>> lines_;
  LabelIndex labels_;
  uint64_t changes_ = 0;
  ProgramWatcher* watcher_ = nullptr;
  // A label that an earlier line took by its trim (TrimsAsRead) is the
  // label of the line now read: the earlier line gets back its label as
  // read, for the window to give it a new one.
  void GiveBackTrim(const std::string& label, TrimsAsRead& trims);
  void Note(const BaseFunction& line, bool gone);
  // The watcher hears of a change, once the program is whole again.
  void Tell() const;
  static constexpr size_t kJournalLength = 4096;
  std::vector<LineChange> journal_;
  uint64_t journalStart_ = 0;
};

}  // namespace kelvrin
