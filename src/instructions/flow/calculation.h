#pragma once
// The value rules of the flow steps during a run: numbers in single
// precision, the cut of a result to two decimals, record pointers from
// values, sub-strings, and the comparisons by their character-coded keys.
#include <cstdint>
#include <optional>
#include <string>

#include "model/value.h"

namespace kelvrin {

// The value as a single-precision number: a number as it is, an empty value
// as 0, a text that reads as a decimal number in the regional format (its
// thousands separator between digit groups included). None
// for any other text and for a magnitude beyond single precision.
std::optional<float> AsSingle(const Value& value, char decimalSeparator, char thousandsSeparator = 0);
// The same, with 0 for what does not convert (the comparison's rule).
float ValueToSingle(const Value& value, char decimalSeparator, char thousandsSeparator = 0);

// One numeric operation on single-precision operands: '1' add, '2'
// subtract, '3' divide, '4' multiply, '5' percent (the product divided by
// 100, not rounded in between). Rounded to single precision; none for
// another key, a zero divisor or a result beyond single precision.
std::optional<float> Calculate(float a, float b, uint8_t key);

// A number with a fractional part cut to two decimals: rounded to four
// decimals (half to even) as a fixed-point value, then truncated toward
// zero to two; the result is a double-precision number. Whole numbers and
// texts stay as they are. So 10 / 3 gives 3.33, 1 / 8 gives 0.12 and 0.7 x 3
// gives 2.1.
Value CutToTwoDecimals(const Value& value);

// The value as a 16-bit whole number, rounded half to even; none when it
// does not convert or lies outside -32768..32767.
std::optional<int16_t> AsInt16(const Value& value, char decimalSeparator, char thousandsSeparator = 0);

// Characters first to last (1-based, inclusive) of the text, fewer or none
// when it is shorter; none when first is below 1 or last below first - 1.
std::optional<std::string> SubString(const std::string& text, int first, int last);

// Numeric comparison by key: '0' =, '1' <>, '2' >, '3' >=, '4' <, '5' <=.
std::optional<bool> CompareNumbers(float a, float b, uint8_t key);
// The same keys on texts, compared by character codes: case counts, and a
// text that begins a longer one is less than it. Callers narrow the keys.
std::optional<bool> CompareTexts(const std::string& a, const std::string& b, uint8_t key);

}  // namespace kelvrin
