/*
 * These routines check keys and format the text of numeric boxes for the windows. FilterKeyAscii
 * decides key by key from the box's current text and caret count. FormatValue parses typed text
 * with the user's separators, rounds, and writes it back with grouped thousands. Grouped is the
 * shared step that inserts those separators. The remaining routines are stateless list and string
 * helpers with no dependencies between them.
 */
#include "model/routines.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <optional>

#include "model/ansi.h"
#include "model/value.h"

namespace kelvrin {

int16_t FilterKeyAscii(std::string_view text, int16_t key, int16_t kind, int16_t count) {
  const bool digit = key >= '0' && key <= '9';
  const bool hasMinus = text.find('-') != std::string_view::npos;
  switch (kind) {
    case kFilterUpper:
      // Codes outside a byte, such as special keys, pass through unchanged.
      if (key < 0 || key > 255) return key;
      return static_cast<unsigned char>(UpperAnsiChar(static_cast<char>(key)));
    case kFilterWhole:
    case kFilterDigits:
    case kFilterDecimal:
      // Enter is swallowed for numeric kinds, never inserted.
      if (key == kKeyEnter) return 0;
      if (key == kKeyBackspace || digit) return key;
      // A minus is taken only at caret 0 when the text has none. For digits-only boxes it falls
      // through to 0.
      if (key == '-' && kind != kFilterDigits) return count == 0 && !hasMinus ? key : 0;
      if (key == ',' && kind == kFilterDecimal) {
        // For "12" at count 2 a comma is taken; for "-" at count 1 it is refused, so a comma never
        // directly follows the sign.
        bool ok = count != 0 && text.find(',') == std::string_view::npos &&
                  !(count == 1 && hasMinus);
        return ok ? key : 0;
      }
      return 0;
    // kFilterNone and any unknown kind let every key through.
    default:
      return key;
  }
}

namespace {

// A number as the user types it: blanks around it, an optional sign, digits
// that may be grouped, an optional decimal part.
std::optional<double> ParseNumber(std::string_view text, char thousands, char decimal) {
  std::string plain;
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  // A '+' is consumed but not copied, since from_chars takes no plus sign.
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false, inDecimals = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      digits = true;
    } else if (c == decimal && !inDecimals) {
      plain += '.';
      inDecimals = true;
    } else if (c == thousands && !inDecimals && digits) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  // A bare sign or a lone decimal separator has no digits and is rejected.
  if (!digits) return std::nullopt;
  double value = 0;
  auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Overflow also fails here (result_out_of_range), as does any leftover text.
  if (ec != std::errc() || ptr != plain.data() + plain.size()) return std::nullopt;
  return value;
}

// Digits of a whole number with a separator between groups of three.
std::string Grouped(std::string digits, char thousands) {
  // The separator is inserted from the right: "1234567" takes it at 4, then at 1, giving
  // "1,234,567". Only unsigned digits may be passed.
  for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3)
    digits.insert(static_cast<size_t>(pos), 1, thousands);
  return digits;
}

// Two decimals of a single-precision number, rounded half away from zero on
// the number's own decimal digits (as the number shows itself).
std::string TwoDecimals(float number, char thousands, char decimal) {
  std::string text;
  if (std::fabs(number) >= 1e15f) {
    // Beyond its seven digits the number has no decimals to round.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(number));
    text = buf;
  } else {
    text = NumberToText(number, '.');
  }
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t dot = text.find('.');
  std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  // Rounding works on decimal digits: "2.345" becomes all "234", then "235", then "2.35". A carry
  // can lengthen the text, as "9.995" becomes "999", then "1000", then "10.00".
  bool roundUp = frac.size() > 2 && frac[2] >= '5';
  frac.resize(2, '0');
  std::string all = whole + frac;
  if (roundUp) {
    int k = static_cast<int>(all.size()) - 1;
    for (; k >= 0 && all[k] == '9'; --k) all[k] = '0';
    if (k < 0) all.insert(all.begin(), '1');
    else ++all[k];
  }
  whole = all.substr(0, all.size() - 2);
  frac = all.substr(all.size() - 2);
  // A result that rounds to zero drops the sign, so -0.001 shows as "0.00".
  bool zero = all.find_first_not_of('0') == std::string::npos;
  // The sign goes before a named string: before a temporary one GCC 12
  // reports a false overlap in its string headers.
  const std::string grouped = Grouped(whole, thousands);
  return (negative && !zero ? "-" : "") + grouped + decimal + frac;
}

}  // namespace

std::string FormatValue(std::string& value, int16_t type, std::string_view defaultValue,
                        char thousandsSeparator, char decimalSeparator) {
  if (value.empty()) value = std::string(defaultValue);
  if (type != 2 && type != 3 && type != 4) return value;
  std::optional<double> number = ParseNumber(value, thousandsSeparator, decimalSeparator);
  if (!number) return "";
  if (type == 4) {
    if (std::fabs(*number) > 3.402823466e38) return "";
    return TwoDecimals(static_cast<float>(*number), thousandsSeparator, decimalSeparator);
  }
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  double whole = std::nearbyint(*number);  // half to even
  if (whole < INT32_MIN || whole > INT32_MAX) return "";
  long long n = static_cast<long long>(whole);
  // The magnitude is taken in long long, so INT32_MIN negates without overflow.
  const std::string grouped = Grouped(std::to_string(n < 0 ? -n : n), thousandsSeparator);
  return (n < 0 ? "-" : "") + grouped;
}

int ListIndexFromItemData(const std::vector<long>& itemData, long value) {
  for (size_t i = 0; i < itemData.size(); ++i)
    if (itemData[i] == value) return static_cast<int>(i);
  return -1;
}

std::string StripChars(std::string_view text, std::string_view set) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (set.find(c) == std::string_view::npos) out += c;
  return out;
}

std::string FileTitleOf(std::string_view path) {
  // Either slash counts, so "C:\a/b.txt" gives "b.txt". A trailing slash gives the empty text.
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool HasEdgeBlank(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

std::string LabelInMessage(std::string_view label) {
  // The limit counts bytes, so a cut label is 41 bytes: 40 kept and the single ellipsis byte.
  if (label.size() <= kLabelInMessage) return std::string(label);
  // The Windows-1252 ellipsis.
  return std::string(label.substr(0, kLabelInMessage)) + '\x85';
}

std::string QuotedLabelInMessage(std::string_view label) {
  // Appended in steps: GCC 12's optimiser takes `"\"" + s + "\""` for an
  // overlapping copy and warns.
  std::string quoted;
  // That is 40 label bytes, one ellipsis byte and two quotes.
  quoted.reserve(kLabelInMessage + 3);
  quoted += '"';
  quoted += LabelInMessage(label);
  quoted += '"';
  return quoted;
}

}  // namespace kelvrin
