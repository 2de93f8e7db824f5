#pragma once
// Small routines shared by the windows: the key filter and the value
// formatting of numeric boxes, list lookups and text helpers. They are pure:
// the window layer hands them the box's text and the user's separators.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

// Key filter kinds of numeric boxes and of the keyboard input box.
enum KeyFilterKind : int16_t {
  kFilterNone = 0,
  kFilterUpper = 1,     // every key, in upper case
  kFilterWhole = 2,     // digits and one leading "-"
  kFilterDigits = 3,    // digits only
  kFilterDecimal = 4,   // digits, one leading "-" and one "," after a digit
};

inline constexpr int16_t kKeyEnter = 13;
inline constexpr int16_t kKeyBackspace = 8;

// The key code a box should take for a key pressed while it holds `text`
// (before the key is applied): 0 swallows the key; kind 1 gives the upper
// case of the key. `count` is the caret position the caller keeps for the
// input (read by kinds 2 and 4).
int16_t FilterKeyAscii(std::string_view text, int16_t key, int16_t kind, int16_t count);

// Value formatting of numeric boxes. An empty value first becomes the
// default (the caller's value changes). Types 2 and 3: a whole number,
// rounded half to even, with grouped thousands ("#,##0"); type 4: grouped
// with two decimals ("#,##0.00"); any other type: the value unchanged. A
// value that is not a number, or beyond the 32-bit range for types 2 and 3,
// gives the empty text. Numbers are read with the same separators, so a
// formatted value formats to itself.
std::string FormatValue(std::string& value, int16_t type, std::string_view defaultValue,
                        char thousandsSeparator, char decimalSeparator);

// 0-based index of the first entry whose item data equals the value, or -1.
int ListIndexFromItemData(const std::vector<long>& itemData, long value);

// The text without every character that occurs in the set (exact compare).
std::string StripChars(std::string_view text, std::string_view set);

// The part of a path after its last "/" (or "\"); the whole path without one.
std::string FileTitleOf(std::string_view path);

// The text without the blanks before and after it, as the label box, the
// jump boxes and the menu's key and text boxes store what they show. Blanks
// only: a tab or any other character stays.
std::string TrimBlanks(std::string_view text);
// Whether the text begins or ends with a blank: whether TrimBlanks would
// change it.
bool HasEdgeBlank(std::string_view text);

// A line's label, or a jump that names one, as a message or a list of lines
// names it: whole up to kLabelInMessage characters, a longer one cut there
// and ended with an ellipsis. A file may bring labels of any length; cut,
// every box that names one stays readable, fits the screen and is laid out
// at once.
inline constexpr size_t kLabelInMessage = 40;
std::string LabelInMessage(std::string_view label);
// The same between double quotes, so that an empty label shows too.
std::string QuotedLabelInMessage(std::string_view label);

}  // namespace kelvrin
