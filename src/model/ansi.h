#pragma once
// Program texts are single-byte strings in Windows-1252 (the code page the
// terminals and the source files use). These helpers work on such bytes.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvrin {

// Upper case of one Windows-1252 byte, as the system's case-insensitive
// comparisons see it.
char UpperAnsiChar(char c);
std::string UpperAnsi(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// A value read from a file or a box that does not convert to the member's
// number type. Readers let it end the section, as the file format prescribes.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decimal whole numbers as the source file writes them: an optional sign and
// digits, surrounding blanks allowed. Anything else, or a value outside the
// type's range, throws ConversionError.
int64_t ParseWhole(std::string_view text, int64_t min, int64_t max);
int16_t ParseInt16(std::string_view text);
int32_t ParseInt32(std::string_view text);
uint8_t ParseByte(std::string_view text);
// "True" / "False" (any case, as the system's own conversion accepts them).
bool ParseBool(std::string_view text);
// A truth value read leniently: "True"/"False" in any case, or a number
// (0 false, any other true). Anything else throws ConversionError.
bool ParseTruth(std::string_view text);

std::string BoolToText(bool value);

// Windows-1252 <-> UTF-8, for the boundary to the window layer only.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// The length of the well-formed UTF-8 sequence that starts at `at` (1 to 4),
// or 0 when the bytes there are not one: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a code point above
// U+10FFFF.
size_t Utf8SequenceLength(std::string_view text, size_t at);

// A path or a system error text (the file system's and the C library's
// UTF-8) in the messages' encoding, Windows-1252: the one conversion for
// such text wherever it joins a message. Bytes that are not UTF-8 (a name
// written by another system) are kept as they are, so they show as the
// Windows-1252 characters they most likely were.
std::string SystemTextToMessage(std::string_view text);

}  // namespace kelvrin
