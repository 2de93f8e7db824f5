#pragma once
// The content of a register during a run: a text or a number.
#include <string>
#include <variant>

namespace kelvrin {

class Value {
 public:
  Value() : v_(std::string()) {}
  Value(std::string text) : v_(std::move(text)) {}
  Value(const char* text) : v_(std::string(text)) {}
  Value(double number) : v_(number) {}
  Value(int number) : v_(static_cast<double>(number)) {}

  bool IsNumber() const { return std::holds_alternative<double>(v_); }
  double Number() const { return std::get<double>(v_); }
  // The text form: a text as it is; a number as the system writes a
  // single-precision number (up to 7 significant digits), with the given
  // decimal separator.
  std::string ToText(char decimalSeparator = '.') const;
  bool operator==(const Value& other) const { return v_ == other.v_; }

 private:
  std::variant<std::string, double> v_;
};

// A single-precision number as text: at most 7 significant digits, no
// exponent for ordinary magnitudes, no trailing zeros.
std::string NumberToText(double number, char decimalSeparator = '.');

}  // namespace kelvrin
