#pragma once
// Reading and filtering the editors' box texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvrin::settings {

// A box's text as a whole number of at most 9 digits: digits with the
// thousands separator between them; nullopt for anything else.
std::optional<int32_t> ReadWholeNumber(std::string_view text, char thousandsSeparator);

// The text without control characters (what the editors' text boxes take).
std::string WithoutControlCharacters(std::string_view text);

// The text's digits only (what the numeric boxes take).
std::string DigitsOnly(std::string_view text);

// The table-name rule: usable as a file name (not empty, ".", ".."; no "/",
// "\", ":" or control character).
bool IsUsableTableName(std::string_view name);

}  // namespace kelvrin::settings
