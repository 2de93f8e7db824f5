#pragma once
// What the remark and the message share: an item that takes its text from a
// constant (flag 0), a field of a table's current record (flag 1) or a
// register (flag 2), and the number rewriting of the remark.
#include <cstdint>
#include <string>

namespace kelvrin {

struct Context;
struct RunContext;
class Program;
class Ui;
class Table;
class Field;

struct ItemSource {
  uint8_t Flag;
  const std::string& Label;
  int16_t Table;
  int16_t Field;
  int16_t Register;
};

// The item's text in a run: the constant, the field's value in the table's
// current record (right-aligned fields padded when `aligned`), or the
// register's value. Throws when the value cannot be fetched; an unknown flag
// gives the empty text.
std::string FetchItemText(RunContext& ctx, const ItemSource& item, bool aligned);

// The user's decimal separator, asked of the platform at most once and only
// when a number is to be written with it.
class DecimalSeparatorOnce {
 public:
  explicit DecimalSeparatorOnce(Ui& ui) : ui_(ui) {}
  char operator()();

 private:
  Ui& ui_;
  char value_ = 0;
  bool known_ = false;
};

// FetchItemText into `text`, reusing its room; the separator is asked for
// only when a number is written out.
void FetchItemTextInto(RunContext& ctx, const ItemSource& item, bool aligned, DecimalSeparatorOnce& decimal,
                       std::string& text);

// The listing lines that name the item's source (none for an unknown flag).
void PrintItemSource(Context& ctx, int16_t& nLine, const ItemSource& item);

// The remark's rewriting of a text that reads as a plain number: at most 20
// leading blanks, the whole part, and two truncated decimals after "," unless
// they are zero. Other texts come back unchanged. decimalSeparator is the
// user's regional one.
std::string RewriteNumber(const std::string& text, char decimalSeparator);
// The same rewriting on the text itself; a text that stays as it is costs no
// allocation.
void RewriteNumberInPlace(std::string& text, char decimalSeparator);
// False for a text that the rewriting surely leaves as it is (no digit other
// than 0, and not "0" between blanks): such a text needs no separator.
bool MayRewriteNumber(const std::string& text);
// A number in the general format: at most 15 significant digits, no
// grouping, no trailing zeros, the given decimal separator.
std::string GeneralNumber(double value, char decimalSeparator);

}  // namespace kelvrin
