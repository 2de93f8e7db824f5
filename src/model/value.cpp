#include "model/value.h"

#include <cmath>
#include <cstdio>

namespace kelvrin {

std::string NumberToText(double number, char decimalSeparator) {
  float f = static_cast<float>(number);
  if (f == 0) return "0";
  char buf[64];
  double a = std::fabs(f);
  if (a >= 1e15 || a < 1e-15)
    std::snprintf(buf, sizeof buf, "%.6E", static_cast<double>(f));
  else
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  std::string s(buf);
  if (s.find('e') != std::string::npos) {
    // %.7g chose an exponent for a modest magnitude: write it out in full.
    int digits = std::max(0, 6 - static_cast<int>(std::floor(std::log10(a))));
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(f));
    s = buf;
    if (s.find('.') != std::string::npos) {
      while (!s.empty() && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
    }
  }
  for (char& c : s)
    if (c == '.') c = decimalSeparator;
  return s;
}

std::string Value::ToText(char decimalSeparator) const {
  if (IsNumber()) return NumberToText(Number(), decimalSeparator);
  return std::get<std::string>(v_);
}

}  // namespace kelvrin
