#pragma once
// The content of a register during a run: a text or a number. A number
// remembers its precision, which decides how it is written as text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvrin {

class Value {
 public:
  enum class Kind {
    Text,
    Single,  // single precision: up to 7 significant digits as text
    Double,  // double precision: up to 15 significant digits as text
    Whole,   // a whole number (a status code, a record pointer)
    Empty    // never given a value: text "", number 0
  };

  Value() = default;
  Value(std::string text) : text_(std::move(text)) {}
  Value(const char* text) : text_(text) {}
  // A number written as a single-precision number.
  Value(double number) : kind_(Kind::Single), number_(number) {}
  Value(int number) : kind_(Kind::Whole), number_(number) {}

  static Value Single(float number) { return Value(static_cast<double>(number)); }
  static Value Double(double number) { Value v(number); v.kind_ = Kind::Double; return v; }
  static Value Whole(int64_t number) {
    Value v(static_cast<double>(number));
    v.kind_ = Kind::Whole;
    return v;
  }
  static Value Empty() { Value v; v.kind_ = Kind::Empty; return v; }

  Kind kind() const { return kind_; }
  bool IsNumber() const { return kind_ == Kind::Single || kind_ == Kind::Double || kind_ == Kind::Whole; }
  bool IsEmpty() const { return kind_ == Kind::Empty; }
  double Number() const { return number_; }
  // The text form: a text as it is; a number as its precision writes it,
  // with the given decimal separator; an empty value as "".
  std::string ToText(char decimalSeparator = '.') const;
  // The same text written into `out`, reusing its room.
  void ToTextInto(std::string& out, char decimalSeparator = '.') const;
  // The value as a number: a number as it is, an empty value as 0, a text
  // when it reads as a decimal number (see TextToNumber); otherwise none.
  std::optional<double> ToNumber(char decimalSeparator = '.', char thousandsSeparator = 0) const;
  // Numbers compare by value whatever their precision; texts by their bytes.
  bool operator==(const Value& other) const;

 private:
  Kind kind_ = Kind::Text;
  std::string text_;
  double number_ = 0;
};

// A single-precision number as text: at most 7 significant digits, no
// exponent for ordinary magnitudes, no trailing zeros.
std::string NumberToText(double number, char decimalSeparator = '.');
// A number with the given significant digits (7 for single, 15 for double
// precision), written the same way.
std::string NumberToText(double number, char decimalSeparator, int significantDigits);

// A decimal number in the regional format: blanks around it, an optional
// sign, digits with at most one decimal separator (at least one digit), and
// an optional exponent ("E" or "e", optional sign, digits). The whole part
// may be grouped as the regional format groups it: one to three digits, then
// groups of exactly three, each after a thousands separator ("1,234,567" with
// ","); 0 means no grouping. None for anything else, the empty text included.
std::optional<double> TextToNumber(std::string_view text, char decimalSeparator = '.',
                                   char thousandsSeparator = 0);

}  // namespace kelvrin
