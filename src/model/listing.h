#pragma once
// Line layout of the printed listing: an indent of 0, 10 or 20 blanks, a
// caption padded or cut to 30 characters, then the value.
#include <cstdint>
#include <string>

namespace kelvrin {

struct Context;

// Prints one line through the context's printer (nothing when not printing).
void PrintLine(Context& ctx, int16_t& nLine, const std::string& text);
// Text n with every "&" removed.
std::string CaptionText(int textNumber);
// The caption padded with blanks or cut to exactly 30 characters.
std::string Caption30(const std::string& caption);
// indent blanks, Caption30(caption), value.
void PrintValueLine(Context& ctx, int16_t& nLine, int indent, const std::string& caption,
                    const std::string& value);
// The same with the caption taken from text n without "&".
void PrintValueLine(Context& ctx, int16_t& nLine, int indent, int captionText,
                    const std::string& value);
// 80 "-" characters.
void PrintDividingLine(Context& ctx, int16_t& nLine);
// Dividing line, the window's caption, the title, dividing line, empty line.
void PrintSectionHeader(Context& ctx, int16_t& nLine, const std::string& title);

}  // namespace kelvrin
