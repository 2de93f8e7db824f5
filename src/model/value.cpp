/*
 * Converts register values between numbers and text in both directions. NumberToText rounds a
 * number once to its significant digits, drops trailing zeros, then writes it plainly or with an
 * exponent. TextToNumber checks the regional format and rebuilds it as a plain string for
 * from_chars. Value's methods choose between these by kind.
 */
#include "model/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelvrin {

std::string NumberToText(double number, char decimalSeparator, int significantDigits) {
  if (number == 0 || std::isnan(number)) return "0";
  if (std::isinf(number)) return number < 0 ? "-INF" : "INF";
  if (significantDigits < 1) significantDigits = 1;
  if (significantDigits > 17) significantDigits = 17;
  // Rounded once to the significant digits: "d.ddddde±x".
  char buf[64];
  // Example with 7 digits: 1234.5 prints as "1.234500e+03". That gives digits "1234500", trimmed
  // to "12345", and exponent 3.
  std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, number);
  std::string s(buf);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  // Exponents from -15 to 14 are written without an exponent; anything else, such as 1e20, is
  // written as "1E+20".
  if (exponent >= 15 || exponent < -15) {
    // Very large or very small: mantissa and exponent.
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += decimalSeparator + digits.substr(1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += ex;
  } else if (exponent >= 0) {
    // Continuing 1234.5: whole is 4, which is shorter than "12345", so the result is "1234" +
    // separator + "5". The value 1e3 gives digits "1" and is padded to "1000".
    size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out = digits + std::string(whole - digits.size(), '0');
    } else {
      out = digits.substr(0, whole) + decimalSeparator + digits.substr(whole);
    }
  } else {
    // For 0.00123 the exponent is -3, so this writes "0", the separator, two zeros and then "123".
    out = std::string("0") + decimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') +
          digits;
  }
  return negative ? "-" + out : out;
}

std::string NumberToText(double number, char decimalSeparator) {
  // Passing through float rounds to single precision first. For example, 0.1 becomes
  // 0.100000001490116…, and 7 digits write it back as "0.1".
  return NumberToText(static_cast<double>(static_cast<float>(number)), decimalSeparator, 7);
}

std::optional<double> TextToNumber(std::string_view text, char decimalSeparator,
                                   char thousandsSeparator) {
  // Equal separators would make the character ambiguous, so grouping is switched off and it reads
  // as the decimal separator.
  if (thousandsSeparator == decimalSeparator) thousandsSeparator = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  std::string plain;  // sign, digits, "." and exponent, for from_chars
  size_t i = b;
  if (i < e && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  // Grouping: digits of the current group, and whether a separator was met.
  int groupDigits = 0;
  bool grouped = false;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (; i < e; ++i) {
    char c = text[i];
    if (isDigit(c)) {
      plain += c;
      ++digits;
      if (!point) ++groupDigits;
    } else if (thousandsSeparator && c == thousandsSeparator && !point && groupDigits >= 1 &&
               (grouped ? groupDigits == 3 : groupDigits <= 3) && i + 1 < e && isDigit(text[i + 1])) {
      // Reached only when the separator follows one to three digits in the first group, or exactly
      // three after that, and a digit comes next. "1,234,567" passes; "1,2345" does not.
      grouped = true;
      groupDigits = 0;
    } else if (c == decimalSeparator && !point) {
      // A decimal separator after a short last group is rejected; "1,23.5" gives none.
      if (grouped && groupDigits != 3) return std::nullopt;
      plain += '.';
      point = true;
    } else {
      // Any other character ends the mantissa; only an exponent or the end of the text may follow.
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (grouped && !point && groupDigits != 3) return std::nullopt;
  if (i < e && (text[i] == 'E' || text[i] == 'e')) {
    plain += 'e';
    ++i;
    if (i < e && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int expDigits = 0;
    for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits) plain += text[i];
    if (expDigits == 0) return std::nullopt;
  }
  // Leftover characters, such as "12abc", make the whole text invalid.
  if (i != e) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // plain always uses '.', whatever the regional separator; a value out of range also gives none.
  if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

std::string Value::ToText(char decimalSeparator) const {
  switch (kind_) {
    case Kind::Text: return text_;
    case Kind::Empty: return "";
    case Kind::Single: return NumberToText(number_, decimalSeparator);
    // Whole uses 17 digits, the most NumberToText allows, so large counts such as record pointers
    // are written in full.
    case Kind::Double: return NumberToText(number_, decimalSeparator, 15);
    case Kind::Whole: return NumberToText(number_, decimalSeparator, 17);
  }
  return text_;
}

void Value::ToTextInto(std::string& out, char decimalSeparator) const {
  if (kind_ == Kind::Text)
    out.assign(text_);
  else if (kind_ == Kind::Empty)
    out.clear();
  else
    out = ToText(decimalSeparator);
}

std::optional<double> Value::ToNumber(char decimalSeparator, char thousandsSeparator) const {
  if (IsNumber()) return number_;
  if (kind_ == Kind::Empty) return 0.0;
  return TextToNumber(text_, decimalSeparator, thousandsSeparator);
}

bool Value::operator==(const Value& other) const {
  // A number never equals a text, even when that text reads as the same number. An Empty value
  // equals neither a number nor the text "".
  if (IsNumber() || other.IsNumber())
    return IsNumber() && other.IsNumber() && number_ == other.number_;
  return kind_ == other.kind_ && text_ == other.text_;
}

}  // namespace kelvrin
