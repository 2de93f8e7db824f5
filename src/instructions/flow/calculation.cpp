/*
 * Holds the value rules that the flow steps apply during a run; none of the functions keeps state.
 * Conversions go through Value::ToNumber and then narrow, returning none instead of a non-finite
 * or out-of-range number. ValueToSingle and CompareTexts are thin layers over AsSingle and
 * CompareNumbers.
 */
#include "instructions/flow/calculation.h"

#include <cfloat>
#include <cmath>

namespace kelvrin {

std::optional<float> AsSingle(const Value& value, char decimalSeparator, char thousandsSeparator) {
  std::optional<double> n = value.ToNumber(decimalSeparator, thousandsSeparator);
  if (!n || !std::isfinite(*n)) return std::nullopt;
  float f = static_cast<float>(*n);
  // A finite double can still overflow a float: 1e39 becomes infinity and gives none.
  if (!std::isfinite(f)) return std::nullopt;  // beyond single precision
  return f;
}

float ValueToSingle(const Value& value, char decimalSeparator, char thousandsSeparator) {
  return AsSingle(value, decimalSeparator, thousandsSeparator).value_or(0.0f);
}

std::optional<float> Calculate(float a, float b, uint8_t key) {
  float r;
  switch (key) {
    case '1': r = a + b; break;
    case '2': r = a - b; break;
    case '3':
      // The comparison with zero also catches -0.0.
      if (b == 0) return std::nullopt;
      r = a / b;
      break;
    case '4': r = a * b; break;
    // The product is kept in double, so it is rounded to float only once, after the division by
    // 100.
    case '5': r = static_cast<float>(static_cast<double>(a) * static_cast<double>(b) / 100.0); break;
    default: return std::nullopt;
  }
  // Catches overflow, such as a sum of two values near FLT_MAX.
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

Value CutToTwoDecimals(const Value& value) {
  if (!value.IsNumber()) return value;
  double x = value.Number();
  // Whole numbers are returned unchanged, whatever their size.
  if (!std::isfinite(x) || x == std::trunc(x)) return value;
  // A fixed-point value of four decimals holds at most 922337203685477.5807.
  if (std::fabs(x) >= 922337203685477.0) return value;
  // Rounded to nearest, ties to even (the default rounding mode).
  auto tenThousandths = static_cast<int64_t>(std::nearbyint(x * 10000.0));
  // Truncation toward zero also holds for negatives: -2 / 3 gives -6667 ten-thousandths, then -66,
  // so the result is -0.66.
  int64_t hundredths = tenThousandths / 100;  // truncated toward zero
  return Value::Double(static_cast<double>(hundredths) / 100.0);
}

std::optional<int16_t> AsInt16(const Value& value, char decimalSeparator, char thousandsSeparator) {
  std::optional<double> n = value.ToNumber(decimalSeparator, thousandsSeparator);
  if (!n || !std::isfinite(*n)) return std::nullopt;
  // Ties go to even: 2.5 becomes 2 and 3.5 becomes 4. A value such as -32768.4 rounds into range
  // and is accepted.
  double r = std::nearbyint(*n);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<std::string> SubString(const std::string& text, int first, int last) {
  // last equal to first - 1 is allowed and gives an empty text: first 3, last 2 gives a length of
  // 0.
  if (first < 1 || last < first - 1) return std::nullopt;
  size_t start = static_cast<size_t>(first - 1);
  // A start past the end gives the empty text, not none.
  if (start >= text.size()) return std::string();
  // substr clips the count to the text: "abc" from 2 to 10 gives "bc".
  return text.substr(start, static_cast<size_t>(last - first + 1));
}

std::optional<bool> CompareNumbers(float a, float b, uint8_t key) {
  switch (key) {
    case '0': return a == b;
    case '1': return a != b;
    case '2': return a > b;
    case '3': return a >= b;
    case '4': return a < b;
    case '5': return a <= b;
    default: return std::nullopt;
  }
}

std::optional<bool> CompareTexts(const std::string& a, const std::string& b, uint8_t key) {
  int c = a.compare(b);  // byte values as unsigned characters
  // The comparison's sign becomes -1, 0 or 1 and is compared with 0 using the numeric keys. For
  // example, "a" against "b" gives -1, and key '4' then yields true.
  return CompareNumbers(static_cast<float>((c > 0) - (c < 0)), 0.0f, key);
}

}  // namespace kelvrin
