// The value rules of the flow steps: single precision, the cut to two
// decimals, record pointers from values, sub-strings and comparisons.
#include <gtest/gtest.h>

#include <cmath>

#include "instructions/flow/calculation.h"

namespace kelvrin {
namespace {

TEST(FlowCalculationTest, ResultsAreCutNotRoundedToTwoDecimals) {
  struct Case {
    float a, b;
    uint8_t key;
    double cut;
  };
  const Case cases[] = {
      {10, 3, '3', 3.33},  {2, 3, '3', 0.66},   {-7, 4, '3', -1.75}, {1, 8, '3', 0.12},
      {0.7f, 3, '4', 2.1}, {1.15f, 1, '4', 1.15}, {50, 8, '5', 4},   {-2, 3, '3', -0.66},
      {0.1f, 0.2f, '1', 0.3}, {5, 0.01f, '2', 4.99},
  };
  for (const Case& c : cases) {
    std::optional<float> r = Calculate(c.a, c.b, c.key);
    ASSERT_TRUE(r) << c.a << c.key << c.b;
    Value cut = CutToTwoDecimals(Value::Single(*r));
    EXPECT_EQ(cut.Number(), c.cut) << c.a << c.key << c.b;
  }
  // A naive cut of 0.7 x 3 in single precision gives 2.09.
  EXPECT_EQ(std::trunc(static_cast<double>(*Calculate(0.7f, 3, '4')) * 100) / 100, 2.09);
  EXPECT_EQ(CutToTwoDecimals(Value::Single(0.7f * 3)).ToText(','), "2,1");
  // Whole results stay single-precision numbers; texts stay texts.
  EXPECT_EQ(CutToTwoDecimals(Value::Single(30)).kind(), Value::Kind::Single);
  EXPECT_EQ(CutToTwoDecimals(Value::Single(3.5f)).kind(), Value::Kind::Double);
  EXPECT_EQ(CutToTwoDecimals(Value("2.555")).ToText(), "2.555");
}

TEST(FlowCalculationTest, WhatHasNoResult) {
  EXPECT_FALSE(Calculate(7, 0, '3'));
  EXPECT_FALSE(Calculate(3e38f, 10, '4'));  // beyond single precision
  EXPECT_FALSE(Calculate(1, 2, '9'));
  // Percent does not round the product first.
  EXPECT_EQ(*Calculate(16777217.0f, 100, '5'), 16777216.0f);
  EXPECT_FALSE(AsSingle(Value("1e39"), '.'));
  EXPECT_FALSE(AsSingle(Value(""), '.'));
  EXPECT_EQ(*AsSingle(Value::Empty(), '.'), 0);
  EXPECT_EQ(ValueToSingle(Value("abc"), '.'), 0);
  EXPECT_EQ(ValueToSingle(Value(" 2,5 "), ','), 2.5f);
}

TEST(FlowCalculationTest, RecordPointersRoundHalfToEven) {
  EXPECT_EQ(AsInt16(Value::Double(2.5), '.'), 2);
  EXPECT_EQ(AsInt16(Value::Double(3.5), '.'), 4);
  EXPECT_EQ(AsInt16(Value("-2,5"), ','), -2);
  EXPECT_EQ(AsInt16(Value::Empty(), '.'), 0);
  EXPECT_EQ(AsInt16(Value("32768"), '.'), std::nullopt);
  EXPECT_EQ(AsInt16(Value("x"), '.'), std::nullopt);
}

TEST(FlowCalculationTest, SubStrings) {
  EXPECT_EQ(SubString("ABCDEF", 2, 4), "BCD");
  EXPECT_EQ(SubString("ABCDEF", 5, 9), "EF");
  EXPECT_EQ(SubString("ABCDEF", 3, 2), "");
  EXPECT_EQ(SubString("ABCDEF", 8, 9), "");
  EXPECT_EQ(SubString("ABCDEF", 0, 3), std::nullopt);
  EXPECT_EQ(SubString("ABCDEF", 4, 2), std::nullopt);
}

TEST(FlowCalculationTest, Comparisons) {
  EXPECT_EQ(CompareNumbers(16777217.0f, 16777216.0f, '0'), true);
  EXPECT_EQ(CompareNumbers(1, 2, '5'), true);
  EXPECT_EQ(CompareNumbers(1, 2, '3'), false);
  EXPECT_EQ(CompareNumbers(1, 2, '6'), std::nullopt);
  EXPECT_EQ(CompareTexts("Z", "a", '4'), true);    // capitals before small letters
  EXPECT_EQ(CompareTexts("ab ", "ab", '2'), true);  // a trailing blank makes it greater
  EXPECT_EQ(CompareTexts("10", "9", '4'), true);
  EXPECT_EQ(CompareTexts("\xe9", "z", '2'), true);  // codes above 127 are high
}

}  // namespace
}  // namespace kelvrin
