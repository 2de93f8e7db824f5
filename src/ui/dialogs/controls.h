#pragma once
// The controls of the instruction property dialogs as plain values. A form
// holds one of these per control; its widget mirrors it. The rules every
// control of a kind follows (reformatting and clamping a position box, the
// read-back of a list, the enabling of a kind group) live here once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/sorted_labels.h"

namespace kelvrin {

struct Context;

// A numeric box (column, row, character position, length): a whole number
// shown "#,##0", an empty box (or one holding no number) taking its Tag,
// clamped to minimum .. maximum when left. The maximum is read from the
// active terminal model at the event.
struct PositionBox {
  std::string text;
  std::string tag = "1";
  int maxTyped = 2;
  bool enabled = true;
  std::function<int(Context&)> maximum;
  // A value below the minimum becomes belowMinimum when the box is left.
  int minimum = 1;
  int belowMinimum = 1;

  // The box's maximum (the largest 16-bit number when it has none).
  int Maximum(Context& ctx) const;
  // The text as a 16-bit whole number (grouping accepted); false when it
  // holds none.
  bool Value(Context& ctx, int16_t& value) const;
  // Shows a stored member as it is, grouped ("#,##0"); never clamped.
  void Show(Context& ctx, int16_t value);
  // The leaving rule: reformat (an empty box takes its Tag), then a value
  // below the minimum becomes belowMinimum and one above the maximum the
  // maximum.
  void Leave(Context& ctx);
  // The value, repairing the box first (as leaving would) when it holds no
  // 16-bit whole number.
  int16_t Read(Context& ctx);
  // A spin click steps by one: down never below 1, up never above the
  // maximum. Down does not look at the maximum, so a stored value above it
  // goes down by one.
  void Spin(Context& ctx, int delta);
};

// A free text box; typing and pasting stop at maxTyped characters.
struct TextBox {
  std::string text;
  int maxTyped = 0;
  bool enabled = true;
};

// A drop-down list of positions (tables, fields, registers): entry p names
// member p + 1.
struct PositionList {
  std::vector<std::string> items;
  int index = -1;
  bool enabled = true;
  // A table list whose user's choice of another table also chooses that
  // table's first field; choosing the table already chosen changes
  // nothing.
  bool chooseFirstField = false;
  // Set when filling left the list without a chosen entry: the member is
  // then kept at read-back.
  bool keepMember = false;
  // A table list's field list, refilled when a table is chosen.
  PositionList* fields = nullptr;

  // Chooses the member's entry (none when the list has no such entry).
  void Show(int16_t member);
  // member + 1 of the chosen entry; 0 when none; the member unchanged when
  // filling found no entry for it and the user chose none since.
  int16_t Read(int16_t member) const;
  std::string ChosenText() const;
};

// A drop-down list of coded entries: each entry a UI text with its stored
// character code.
struct CodedEntry {
  int text;
  long code;
};
struct CodedList {
  std::vector<CodedEntry> entries;
  std::vector<std::string> items;  // entry texts as loaded
  int index = -1;
  bool enabled = true;

  void Load(const std::vector<CodedEntry>& list);
  void Show(long code);
  // The chosen entry's code; the member unchanged when none is chosen.
  long Read(long member) const;
};

// One operand's kind buttons. kinds lists the kinds that have a button;
// inputs[k] the enabled flags of kind k's inputs. kind -1: no button set.
struct OptionGroup {
  std::vector<int> kinds;
  std::vector<std::vector<bool*>> inputs;
  int kind = -1;

  bool HasButton(int k) const;
  // Sets the button of the stored kind byte (none for a byte without one).
  void Show(int stored);
  // The kind of the set button; the stored byte while none is set.
  int Read(int stored) const;
  // The enabling of a set button: its kind's inputs on, the others off.
  // With no button set every input is enabled.
  void Enable();
};

// A check box's three states; a box is grayed until first filled where
// its window says so, and grayed counts as not ticked.
inline constexpr int kUnticked = 0;
inline constexpr int kTicked = 1;
inline constexpr int kGrayed = 2;
struct CheckBox {
  int value = kUnticked;
  bool enabled = true;
  bool Ticked() const { return value == kTicked; }
};

// The entries of a jump combo: a list of labels in order, most often the
// program's own, shared with every other jump combo and kept current by the
// program as its lines change.
class JumpItems {
 public:
  JumpItems() : list_(std::make_shared<SortedLabels>()) {}
  size_t size() const { return static_cast<size_t>(list_->Count()); }
  bool empty() const { return list_->Empty(); }
  const std::string& operator[](size_t i) const { return list_->At(static_cast<int32_t>(i)); }
  const SortedLabels& List() const { return *list_; }
  const std::shared_ptr<const SortedLabels>& Shared() const { return list_; }
  void Share(std::shared_ptr<const SortedLabels> list) {
    if (list) list_ = std::move(list);
  }
  friend bool operator==(const JumpItems& a, const std::vector<std::string>& b) {
    return a.list_->Items() == b;
  }

 private:
  std::shared_ptr<const SortedLabels> list_;
};

// An editable combo of line labels, sorted without regard to case. The
// value is its text, which need not be in the list.
struct JumpCombo {
  JumpItems items;
  std::string text;
  bool enabled = true;

  // Shows these labels, in order; the text stays.
  void Load(const std::vector<std::string>& labels);
  // Shows the program's own list (PropertyDialog::LineLabels); the text
  // stays.
  void Load(std::shared_ptr<const SortedLabels> labels) { items.Share(std::move(labels)); }
  // The jump as the line takes it: what the box shows, without the blanks
  // before or after it that no label has.
  std::string Read() const;
};

// The text a box holds after an edit turned `before` into `after`: the
// inserted part ends at its first line end, loses control characters and is
// cut to the room left under maxLength (0: no limit). Text already in the
// box is never cut.
std::string FitEdit(const std::string& before, const std::string& after, int maxLength);

// As FitEdit for a numeric box: an edit that inserts anything but digits
// is refused whole (the box keeps `before`).
std::string FitNumericEdit(const std::string& before, const std::string& after, int maxLength);

// Upper case of a-z only; every other character stays as it is.
std::string UpperAscii(std::string text);

}  // namespace kelvrin

namespace kelvrin {

// The inputs of one operand: a constant, a table's field, a register or,
// where offered, a table's record pointer, with its kind buttons. The table
// list refills the field list; each kind enables its own inputs.
struct OperandGroup {
  explicit OperandGroup(std::vector<int> kinds = {0, 1, 2}) {
    cmbTable.fields = &cmbField;
    kind.kinds = std::move(kinds);
    kind.inputs = {{&txtLabel.enabled},
                   {&cmbTable.enabled, &cmbField.enabled},
                   {&cmbRegister.enabled},
                   {&cmbIndex.enabled}};
  }
  OperandGroup(const OperandGroup&) = delete;
  OperandGroup& operator=(const OperandGroup&) = delete;

  TextBox txtLabel;
  PositionList cmbTable, cmbField, cmbRegister, cmbIndex;
  OptionGroup kind;

  // The preview text: the constant, the chosen field's or register's name.
  std::string PreviewText() const;
};

}  // namespace kelvrin
