/*
 * Fetches and lists the text of a display item by its flag, and rewrites a text that reads as a
 * general-format number into the remark's form. FetchItemTextInto handles flags 0 and 2 itself,
 * asking DecimalSeparatorOnce for the separator only when a register holds a number; it hands the
 * other flags to FetchItemText. RewriteNumberInPlace first filters with MayRewriteNumber, then
 * uses LeadingNumber and IsGeneralForm to decide whether RewriteNumber builds a new text.
 */
#include "instructions/display/display_items.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "model/listing.h"
#include "model/program.h"
#include "model/texts.h"
#include "simulator/run_context.h"
#include "simulator/table_store.h"

namespace kelvrin {

// The first call asks the Ui and keeps the answer; later calls return the kept character.
char DecimalSeparatorOnce::operator()() {
  if (!known_) {
    value_ = ui_.DecimalSeparator();
    known_ = true;
  }
  return value_;
}

void FetchItemTextInto(RunContext& ctx, const ItemSource& item, bool aligned, DecimalSeparatorOnce& decimal,
                       std::string& text) {
  switch (item.Flag) {
    case 0:
      text.assign(item.Label);
      return;
    case 2: {
      const Value& value = ctx.program().RegisterAt(item.Register).Value;
      // Only a number is written with the separator.
      if (value.IsNumber())
        value.ToTextInto(text, decimal());
      else
        value.ToTextInto(text);
      return;
    }
    // Flag 1 and unknown flags take the general path, which builds a new string.
    default:
      text = FetchItemText(ctx, item, aligned);
      return;
  }
}

std::string FetchItemText(RunContext& ctx, const ItemSource& item, bool aligned) {
  Program& p = ctx.program();
  switch (item.Flag) {
    case 0:
      return item.Label;
    case 1: {
      // The table's current record index chooses the row the field is read from.
      int32_t record = p.TableAt(item.Table).Index;
      return aligned ? GetTableCellAligned(ctx, item.Table, item.Field, record)
                     : GetTableCell(ctx, item.Table, item.Field, record);
    }
    case 2:
      return p.RegisterAt(item.Register).Value.ToText(ctx.ui.DecimalSeparator());
    default:
      return "";
  }
}

void PrintItemSource(Context& ctx, int16_t& nLine, const ItemSource& item) {
  const Program& p = ctx.program();
  switch (item.Flag) {
    case 0:
      PrintValueLine(ctx, nLine, 20, Text::OperandConstant, item.Label);
      break;
    case 1:
      PrintValueLine(ctx, nLine, 20, Text::OperandTable, p.TableAt(item.Table).Name);
      PrintValueLine(ctx, nLine, 20, CaptionText(Text::Field) + ":",
                     p.TableAt(item.Table).FieldAt(item.Field).Name);
      break;
    case 2:
      PrintValueLine(ctx, nLine, 20, Text::OperandRegister, p.RegisterAt(item.Register).Name);
      break;
    default:
      break;
  }
}

// %.15G keeps 15 significant digits and drops trailing zeros, so 1234.5 with ',' gives "1234,5".
// Very large or very small values keep an exponent such as "1E+20".
std::string GeneralNumber(double value, char decimalSeparator) {
  if (value == 0) return "0";  // also for -0
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = decimalSeparator;
  return s;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of a text, read with "." as the decimal point:
// leading blanks and a sign allowed; reading stops at the first character
// that cannot continue the number; no number reads as 0.
double LeadingNumber(const std::string& t) {
  size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  size_t start = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
  }
  // A sign with no digits after it, or a lone '.', is no number and reads as 0.
  if (i == start || (i == start + 1 && t[start] == '.')) return 0;
  size_t mantissaEnd = i;
  // The exponent counts only when a digit follows the E and its optional sign, so "3E" reads as 3.
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) ++j;
      mantissaEnd = j;
    }
  }
  double v = 0;
  // from_chars reads the unsigned mantissa and exponent; the sign was taken off before, so it is
  // applied here.
  std::from_chars(t.data() + start, t.data() + mantissaEnd, v);
  return negative ? -v : v;
}

}  // namespace

namespace {
// Whether the text, without its leading and trailing blanks, is the general
// format of `value`: the only texts the rewriting changes.
bool IsGeneralForm(const std::string& text, double value, char decimalSeparator) {
  if (!std::isfinite(value)) return false;
  std::string_view t(text);
  size_t b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;  // "" is never "0"
  // Trailing blanks are cut as well, so "  12 " compares as "12".
  t = t.substr(b, t.find_last_not_of(' ') - b + 1);
  // "0.0" or "00" are not the general form of 0, so they stay unchanged.
  if (value == 0) return t == "0";
  return t == GeneralNumber(value, decimalSeparator);
}
}  // namespace

bool MayRewriteNumber(const std::string& text) {
  // Only "0" or a text holding a digit other than 0 can be a number in the
  // general format; anything else stays without being read as a number.
  size_t zeros = 0;
  bool other = false;
  // For instance, "a1" returns true at its '1', " 0 " counts one zero and nothing else, and "00"
  // or "0.0" return false.
  for (char c : text) {
    if (c >= '1' && c <= '9') return true;
    zeros += c == '0';
    other = other || (c != '0' && c != ' ');
  }
  return zeros == 1 && !other;
}

void RewriteNumberInPlace(std::string& text, char decimalSeparator) {
  if (!MayRewriteNumber(text)) return;
  if (!IsGeneralForm(text, LeadingNumber(text), decimalSeparator)) return;
  text = RewriteNumber(text, decimalSeparator);
}

std::string RewriteNumber(const std::string& text, char decimalSeparator) {
  double value = LeadingNumber(text);
  if (!IsGeneralForm(text, value, decimalSeparator)) return text;
  // The leading blanks are kept, at most 20 of them; a text that is all blanks never gets this
  // far.
  size_t blanks = text.find_first_not_of(' ');
  if (blanks == std::string::npos) blanks = text.size();
  if (blanks > 20) blanks = 20;
  double whole = std::trunc(value);
  std::string intPart = whole == 0 ? "0" : GeneralNumber(whole, '.');
  // h holds the first two decimals, truncated. For 3.456, trunc(345.6) = 345, minus 300 gives 45,
  // so "  3.456" becomes "  3,45".
  double h = std::fabs(std::trunc(value * 100) - whole * 100);
  std::string out(blanks, ' ');
  if (h == 0) return out + intPart;
  // trunc gives 0 for a value between -1 and 0, which loses the sign, so the sign is put back:
  // -0.5 gives "-0,50".
  if (value > -1 && value < 0) intPart = "-" + intPart;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(h));
  // The decimal mark written here is always ','; decimalSeparator only decides which texts qualify
  // for rewriting.
  return out + intPart + "," + digits;
}

}  // namespace kelvrin
