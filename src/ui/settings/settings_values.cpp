/*
 * Helpers that read and filter the editors' box texts: a whole-number reader, two character
 * filters, and the table-name rule, which passes straight on to IsSafeTableFileName.
 */
#include "ui/settings/settings_values.h"

#include "model/files/table_data_file.h"

namespace kelvrin::settings {

// Only digits are counted, so the nine-digit cap keeps the value inside int32; "1,234" with ','
// reads 1234, while "1," and ",1" give nullopt because a separator must follow a digit and have a
// character after it.
std::optional<int32_t> ReadWholeNumber(std::string_view text, char thousandsSeparator) {
  int32_t value = 0;
  int digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      if (++digits > 9) return std::nullopt;
      value = value * 10 + (ch - '0');
    } else if (ch == thousandsSeparator && digits > 0 && i + 1 < text.size()) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  return value;
}

std::string WithoutControlCharacters(std::string_view text) {
  std::string out;
  for (char ch : text) {
    auto code = static_cast<unsigned char>(ch);
    if (code >= 32 && code != 127) out += ch;
  }
  return out;
}

std::string DigitsOnly(std::string_view text) {
  std::string out;
  for (char ch : text)
    if (ch >= '0' && ch <= '9') out += ch;
  return out;
}

bool IsUsableTableName(std::string_view name) {
  return IsSafeTableFileName(name);
}

}  // namespace kelvrin::settings
