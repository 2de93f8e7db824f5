/*
 * Table checks of the free helper routines: key filtering for entry fields by kind, number
 * formatting with given separators, and small list, text and path helpers. Each case gives its
 * inputs and the exact expected result.
 */
#include "model/routines.h"

#include <gtest/gtest.h>

namespace kelvrin {
namespace {

// FilterKeyAscii returns the key to accept it, possibly changed, or 0 to swallow it; text and
// count together decide where a "-" or "," may go. Kind 1 upper-cases beyond ASCII too: 0xE9 gives
// 0xC9.
TEST(Routines, FilterKeyAscii) {
  struct Case {
    const char* text;
    int16_t key, kind, count, want;
  };
  const Case cases[] = {
      // Kind 1: upper case, everything else unchanged.
      {"", 'a', 1, 0, 'A'},
      {"", '\xe9' & 0xFF, 1, 0, 0xC9},
      {"", '5', 1, 0, '5'},
      {"", 13, 1, 0, 13},
      // Kind 2: one leading "-", digits, Backspace; Enter swallowed.
      {"", '-', 2, 0, '-'},
      {"", '-', 2, 1, 0},
      {"-", '-', 2, 0, 0},
      {"12", '7', 2, 2, '7'},
      {"12", 8, 2, 2, 8},
      {"12", 13, 2, 2, 0},
      {"12", 'a', 2, 2, 0},
      {"12", ',', 2, 2, 0},
      // Kind 3: digits only.
      {"", '0', 3, 0, '0'},
      {"", '9', 3, 5, '9'},
      {"", '-', 3, 0, 0},
      {"", 8, 3, 0, 8},
      {"", 13, 3, 0, 0},
      // Kind 4: "," after the first place, once, not right after a "-".
      {"", ',', 4, 0, 0},
      {"-", ',', 4, 1, 0},
      {"5", ',', 4, 1, ','},
      {"5,2", ',', 4, 3, 0},
      {"-5", ',', 4, 2, ','},
      {"", '-', 4, 0, '-'},
      {"5", '.', 4, 1, 0},
      {"", 13, 4, 0, 0},
      // Kind 0 and unknown kinds pass every key.
      {"", 'x', 0, 0, 'x'},
      {"", 13, 7, 0, 13},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterKeyAscii(c.text, c.key, c.kind, c.count), c.want)
        << "text \"" << c.text << "\" key " << c.key << " kind " << c.kind << " count " << c.count;
}

// FormatValue takes the value by reference and returns the formatted text. Type 3 rounds to a
// whole number and type 4 to two decimals. Thousands separators in the input are accepted. The
// result is empty when the value does not parse or passes 32 bits.
TEST(Routines, FormatValue) {
  struct Case {
    const char* value;
    int16_t type;
    const char* def;
    char thousands, decimal;
    const char* want;
    const char* valueAfter;
  };
  const Case cases[] = {
      {"1234", 3, "0", ',', '.', "1,234", "1234"},
      {"0012", 3, "0", ',', '.', "12", "0012"},
      {"1,234", 3, "0", ',', '.', "1,234", "1,234"},      // formats to itself
      {"1.234.567", 2, "0", '.', ',', "1.234.567", "1.234.567"},
      {"-1234567", 2, "0", ',', '.', "-1,234,567", "-1234567"},
      {"12.5", 3, "0", ',', '.', "12", "12.5"},            // half to even
      {"13.5", 3, "0", ',', '.', "14", "13.5"},
      {"abc", 3, "0", ',', '.', "", "abc"},
      {"2147483648", 3, "0", ',', '.', "", "2147483648"},  // beyond 32 bits
      {"-2147483648", 3, "0", ',', '.', "-2,147,483,648", "-2147483648"},
      {"", 3, "1", ',', '.', "1", "1"},                     // empty takes the default
      {"", 3, "", ',', '.', "", ""},
      {" 7 ", 3, "0", ',', '.', "7", " 7 "},
      {"1234.5", 4, "0", ',', '.', "1,234.50", "1234.5"},
      {"1234,5", 4, "0", '.', ',', "1.234,50", "1234,5"},
      {"0.125", 4, "0", ',', '.', "0.13", "0.125"},
      {"-0.001", 4, "0", ',', '.', "0.00", "-0.001"},
      {"99.999", 4, "0", ',', '.', "100.00", "99.999"},
      {"x", 4, "0", ',', '.', "", "x"},
      {"abc", 1, "0", ',', '.', "abc", "abc"},              // other types unchanged
      {"", 0, "d", ',', '.', "d", "d"},
  };
  for (const Case& c : cases) {
    std::string value = c.value;
    EXPECT_EQ(FormatValue(value, c.type, c.def, c.thousands, c.decimal), c.want)
        << "\"" << c.value << "\" type " << c.type;
    // The value changes only when it was empty and the default was taken.
    EXPECT_EQ(value, c.valueAfter);
  }
}

TEST(Routines, ListsTextsAndPaths) {
  // With duplicate data the index of the first match is returned; no match gives -1.
  EXPECT_EQ(ListIndexFromItemData({5, 7, 7}, 7), 1);
  EXPECT_EQ(ListIndexFromItemData({5, 7}, 8), -1);
  EXPECT_EQ(ListIndexFromItemData({}, 0), -1);

  // Every character found in the set is removed, wherever it stands.
  EXPECT_EQ(StripChars("&Maximum: &records:", "&:"), "Maximum records");
  EXPECT_EQ(StripChars("a&b", ""), "a&b");
  EXPECT_EQ(StripChars("aAa", "a"), "A");

  EXPECT_EQ(FileTitleOf("/home/u/prog.app"), "prog.app");
  // Both "/" and "\" count as separators; a path ending in one has an empty title.
  EXPECT_EQ(FileTitleOf("C:\\work\\prog.app"), "prog.app");
  EXPECT_EQ(FileTitleOf("prog.app"), "prog.app");
  EXPECT_EQ(FileTitleOf("/home/u/"), "");
}

}  // namespace
}  // namespace kelvrin
