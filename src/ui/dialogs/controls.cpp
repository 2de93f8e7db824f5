/*
 * Implements the rules shared by the dialog controls. These cover a position box's grouping,
 * clamping, repair and spinning, the read-back of position and coded lists, the enabling of a kind
 * group, and fitting an edit to digits, one line and a length limit. Each rule works on the
 * control's stored text or index. The Context passed in supplies the UI separators and, through a
 * position box's maximum callback, the active terminal's bounds.
 */
#include "ui/dialogs/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "model/context.h"
#include "model/routines.h"
#include "model/texts.h"

namespace kelvrin {

namespace {

std::string Grouped(Context& ctx, long value) {
  std::string text = std::to_string(value);
  return FormatValue(text, 3, "", ctx.ui.ThousandsSeparator(), ctx.ui.DecimalSeparator());
}

// A whole number written with optional grouping; false for anything else.
bool ParseWhole(const std::string& text, char thousands, long& value) {
  // Every thousands separator is dropped wherever it sits, so "1,2,34" reads as 1234.
  std::string digits;
  for (char c : text)
    if (c != thousands) digits += c;
  if (digits.empty()) return false;
  const char* first = digits.data();
  const char* last = first + digits.size();
  // from_chars takes a leading '-' but no '+' or blanks, and ptr == last refuses trailing text:
  // "12a" fails and "-5" gives -5.
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

}  // namespace

int PositionBox::Maximum(Context& ctx) const {
  // A box with no maximum callback is bounded by 32767.
  return maximum ? maximum(ctx) : std::numeric_limits<int16_t>::max();
}

bool PositionBox::Value(Context& ctx, int16_t& value) const {
  long v = 0;
  // A number that parses but leaves the 16-bit range counts as no number: "40,000" fails here.
  if (!ParseWhole(text, ctx.ui.ThousandsSeparator(), v) || v < std::numeric_limits<int16_t>::min() ||
      v > std::numeric_limits<int16_t>::max())
    return false;
  value = static_cast<int16_t>(v);
  return true;
}

void PositionBox::Show(Context& ctx, int16_t value) { text = Grouped(ctx, value); }

void PositionBox::Leave(Context& ctx) {
  std::string value = text;
  text = FormatValue(value, 3, tag, ctx.ui.ThousandsSeparator(), ctx.ui.DecimalSeparator());
  long v = 0;
  // When reformatting still yields no number, the box is reformatted from an empty text; if even
  // that fails, v falls to 0 and so, with the usual minimum of 1, to belowMinimum.
  if (!ParseWhole(text, ctx.ui.ThousandsSeparator(), v)) {
    // Pasted text that is no number counts as an empty box.
    std::string empty;
    text = FormatValue(empty, 3, tag, ctx.ui.ThousandsSeparator(), ctx.ui.DecimalSeparator());
    if (!ParseWhole(text, ctx.ui.ThousandsSeparator(), v)) v = 0;
  }
  // The minimum wins over a smaller maximum. With minimum 1 and maximum 80, "120" becomes "80" and
  // "0" becomes belowMinimum.
  const int max = std::max(Maximum(ctx), minimum);
  if (v < minimum)
    text = Grouped(ctx, belowMinimum);
  else if (v > max)
    text = Grouped(ctx, max);
}

int16_t PositionBox::Read(Context& ctx) {
  int16_t v = 0;
  // If the repaired text is still unreadable, the second Value fails and 0 is returned.
  if (!Value(ctx, v)) {
    Leave(ctx);
    Value(ctx, v);
  }
  return v;
}

void PositionBox::Spin(Context& ctx, int delta) {
  // Read may repair the box first, so a spin on junk steps from the repaired value.
  long v = Read(ctx);
  v += delta;
  // Each arrow has its own bound: a stored value above the maximum steps
  // down by one, never jumps to the maximum.
  if (delta < 0 && v < 1) v = 1;
  if (delta > 0) {
    // With maximum 80, a stored 85 goes up to 80 but down to 84; down from 1 stays at 1.
    const int max = std::max(Maximum(ctx), 1);
    if (v > max) v = max;
  }
  text = Grouped(ctx, v);
}

void PositionList::Show(int16_t member) {
  // Member 3 of five items gives index 2; member 0 or 6 gives -1 and sets keepMember.
  index = member >= 1 && member <= static_cast<int>(items.size()) ? member - 1 : -1;
  keepMember = index < 0;
}

int16_t PositionList::Read(int16_t member) const {
  // The index is checked against items again because the list may be refilled after Show.
  if (index >= 0 && index < static_cast<int>(items.size())) return static_cast<int16_t>(index + 1);
  return keepMember ? member : 0;
}

std::string PositionList::ChosenText() const {
  return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string();
}

void CodedList::Load(const std::vector<CodedEntry>& list) {
  entries = list;
  items.clear();
  // items mirror entries one to one, each text taken from the resources; no entry stays chosen.
  for (const auto& e : entries) items.push_back(LoadStringResource(e.text));
  index = -1;
}

void CodedList::Show(long code) {
  index = -1;
  // On duplicate codes the first entry is chosen; an unknown code leaves none chosen.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].code == code) {
      index = static_cast<int>(i);
      break;
    }
}

long CodedList::Read(long member) const {
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[index].code : member;
}

bool OptionGroup::HasButton(int k) const {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// A stored kind with no button clears the group, so Read then returns the stored byte.
void OptionGroup::Show(int stored) { kind = HasButton(stored) ? stored : -1; }

int OptionGroup::Read(int stored) const { return kind >= 0 ? kind : stored; }

void OptionGroup::Enable() {
  for (size_t k = 0; k < inputs.size(); ++k)
    for (bool* flag : inputs[k])
      if (flag) *flag = kind < 0 || static_cast<int>(k) == kind;
}

void JumpCombo::Load(const std::vector<std::string>& labels) {
  // The combo gets a list of its own, replacing any shared program list.
  items.Share(std::make_shared<SortedLabels>(labels));
}

namespace {

// The part of `after` that an edit of `before` inserted lies between the
// longest common prefix and suffix of the two texts.
void EditBounds(const std::string& before, const std::string& after, size_t& prefix, size_t& suffix) {
  prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  suffix = 0;
  // The suffix is bounded by what the prefix left in both texts, so the two never overlap. Before
  // "abc" and after "abXc" give prefix 2, suffix 1, inserted "X".
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
}

}  // namespace

std::string FitNumericEdit(const std::string& before, const std::string& after, int maxLength) {
  size_t prefix = 0, suffix = 0;
  EditBounds(before, after, prefix, suffix);
  for (size_t i = prefix; i < after.size() - suffix; ++i)
    if (after[i] < '0' || after[i] > '9') return before;
  return FitEdit(before, after, maxLength);
}

std::string FitEdit(const std::string& before, const std::string& after, int maxLength) {
  size_t prefix = 0, suffix = 0;
  EditBounds(before, after, prefix, suffix);
  std::string inserted;
  for (size_t i = prefix; i < after.size() - suffix; ++i) {
    const unsigned char c = static_cast<unsigned char>(after[i]);
    // A pasted text of several lines brings its first line only.
    if (c == '\r' || c == '\n') break;
    // Bytes below 32 and 127 are dropped; bytes from 128 up are kept.
    if (c >= 32 && c != 127) inserted += after[i];
  }
  const size_t kept = prefix + suffix;
  if (maxLength > 0) {
    // maxLength 5, "abc" with "defg" pasted at the end: kept 3, room 2, result "abcde".
    const size_t room = kept >= static_cast<size_t>(maxLength) ? 0 : maxLength - kept;
    if (inserted.size() > room) inserted.resize(room);
  }
  return after.substr(0, prefix) + inserted + after.substr(after.size() - suffix);
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string JumpCombo::Read() const { return TrimBlanks(text); }

}  // namespace kelvrin

namespace kelvrin {

std::string OperandGroup::PreviewText() const {
  // Kind 0 is the constant and 1 a field; every other kind, -1 included, shows the register.
  switch (kind.kind) {
    case 0:
      return txtLabel.text;
    case 1:
      return cmbField.ChosenText();
    default:
      return cmbRegister.ChosenText();
  }
}

}  // namespace kelvrin
