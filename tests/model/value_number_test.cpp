// Register values as numbers and texts, with either decimal separator.
#include <gtest/gtest.h>

#include "model/value.h"

namespace kelvrin {
namespace {

// Each value is formatted with '.' and with ',' as decimal separator. Singles round to 7
// significant digits (16777217 shows as 16777220) and doubles to 15 (1/3 gives fifteen 3s). 1E+20
// and 1.5E-17 come out in E notation while -0.00001 stays plain.
TEST(ValueNumberTest, NumbersAsTextByPrecision) {
  struct Case {
    Value value;
    const char* dot;
    const char* comma;
  };
  // 0.7f * 3 is computed in single precision and need not be exactly 2.1, yet seven digits show
  // 2.1. A text value is returned untouched, so "1.5" keeps its dot even with ','.
  const Case cases[] = {
      {Value::Single(0.7f * 3), "2.1", "2,1"},
      {Value::Single(10.0f / 3), "3.333333", "3,333333"},
      {Value::Single(16777217.0f), "16777220", "16777220"},  // 7 significant digits
      {Value::Single(-0.00001f), "-0.00001", "-0,00001"},
      {Value::Single(1e20f), "1E+20", "1E+20"},
      {Value::Single(1.5e-17f), "1.5E-17", "1,5E-17"},
      {Value::Double(1.0 / 3), "0.333333333333333", "0,333333333333333"},
      {Value::Double(3.33), "3.33", "3,33"},
      {Value::Double(-1.75), "-1.75", "-1,75"},
      {Value::Whole(30), "30", "30"},
      {Value::Whole(-123456789), "-123456789", "-123456789"},
      {Value(31), "31", "31"},
      {Value(0.5), "0.5", "0,5"},
      {Value::Empty(), "", ""},
      {Value("1.5"), "1.5", "1.5"},  // a text stays as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToText('.'), c.dot);
    EXPECT_EQ(c.value.ToText(','), c.comma);
  }
  EXPECT_EQ(NumberToText(2.5, ','), "2,5");
}

// Surrounding spaces, a sign, a separator at either end, leading zeros and an exponent are all
// accepted. The other separator is refused when no thousands character is given, so "12.5" read
// with ',' gives nullopt.
TEST(ValueNumberTest, TextReadsAsANumberInTheRegionalFormat) {
  EXPECT_EQ(TextToNumber(" 12,5 ", ','), 12.5);
  EXPECT_EQ(TextToNumber("12.5", '.'), 12.5);
  EXPECT_EQ(TextToNumber("12.5", ','), std::nullopt);  // no grouping
  EXPECT_EQ(TextToNumber("-,5", ','), -0.5);
  EXPECT_EQ(TextToNumber("+7", '.'), 7);
  EXPECT_EQ(TextToNumber("5.", '.'), 5);
  EXPECT_EQ(TextToNumber("007", '.'), 7);
  EXPECT_EQ(TextToNumber("1E3", '.'), 1000);
  EXPECT_EQ(TextToNumber("2,5e-1", ','), 0.25);
  for (const char* bad : {"", "   ", "abc", "1 2", "1e", ".", "-", "1.2.3", "12a"})
    EXPECT_EQ(TextToNumber(bad, '.'), std::nullopt) << bad;

  // An Empty value counts as zero, while an empty text is not a number at all.
  EXPECT_EQ(Value::Empty().ToNumber(), 0);
  EXPECT_EQ(Value("").ToNumber(), std::nullopt);
  EXPECT_EQ(Value("3,5").ToNumber(','), 3.5);
  EXPECT_EQ(Value::Whole(4).ToNumber(), 4);
}

// A thousands character is accepted only between groups of exactly three digits before the decimal
// part. So "1,23", "1,2345", ",123", a trailing group character, "1234,567" and grouping after the
// decimal point are all refused. With 0 as thousands character no grouping is allowed.
TEST(ValueNumberTest, RegionalGroupingBetweenDigitGroups) {
  struct Case {
    const char* text;
    char decimal, thousands;
    std::optional<double> number;
  } cases[] = {
      {"1,234", '.', ',', 1234},        {"-1,234,567.25", '.', ',', -1234567.25},
      {"999", '.', ',', 999},           {"1.234,5", ',', '.', 1234.5},
      {"12 345", ',', ' ', 12345},      {"1,234", '.', 0, std::nullopt},
      {"1,23", '.', ',', std::nullopt}, {"1,2345", '.', ',', std::nullopt},
      {",123", '.', ',', std::nullopt}, {"1,234,", '.', ',', std::nullopt},
      {"1.5,000", '.', ',', std::nullopt}, {"1234,567", '.', ',', std::nullopt},
      {"1,5", ',', ',', 1.5},  // the same character is only the decimal separator
  };
  for (const Case& c : cases) EXPECT_EQ(TextToNumber(c.text, c.decimal, c.thousands), c.number) << c.text;
  // Value::ToNumber passes both separators on, so "1,000" reads as 1000.
  EXPECT_EQ(Value("1,000").ToNumber('.', ','), 1000);
}

// Numbers compare by value whatever their kind. A text never equals a number, and an empty text is
// not equal to Empty.
TEST(ValueNumberTest, NumbersEqualByValueTextsByBytes) {
  EXPECT_EQ(Value(30), Value::Single(30));
  EXPECT_EQ(Value::Double(2.5), Value(2.5));
  EXPECT_FALSE(Value("30") == Value(30));
  EXPECT_FALSE(Value("") == Value::Empty());
  EXPECT_EQ(Value("ab"), Value(std::string("ab")));
}

}  // namespace
}  // namespace kelvrin
