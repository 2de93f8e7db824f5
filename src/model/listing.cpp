/*
 * Builds the printed listing's lines and sends each one to the context's printer, passing nLine
 * through by reference. Every helper ends in PrintLine, so with no printer nothing is printed.
 */
#include "model/listing.h"

#include "model/ansi.h"
#include "model/context.h"
#include "model/printer_lines.h"
#include "model/routines.h"
#include "model/texts.h"

namespace kelvrin {

void PrintLine(Context& ctx, int16_t& nLine, const std::string& text) {
  if (ctx.printer) ctx.printer->PrintLine(nLine, text);
}

std::string CaptionText(int textNumber) { return StripChars(LoadStringResource(textNumber), "&"); }

std::string Caption30(const std::string& caption) {
  // substr then resize give exactly 30 characters: "Total" gets 25 trailing blanks, and a
  // 40-character caption loses its last 10.
  std::string out = caption.substr(0, 30);
  out.resize(30, ' ');
  return out;
}

void PrintValueLine(Context& ctx, int16_t& nLine, int indent, const std::string& caption,
                    const std::string& value) {
  // An indent of 10 puts the value at column 41: 10 blanks plus the 30-character caption come
  // before it.
  PrintLine(ctx, nLine, std::string(indent, ' ') + Caption30(caption) + value);
}

void PrintValueLine(Context& ctx, int16_t& nLine, int indent, int captionText,
                    const std::string& value) {
  PrintValueLine(ctx, nLine, indent, CaptionText(captionText), value);
}

void PrintDividingLine(Context& ctx, int16_t& nLine) { PrintLine(ctx, nLine, std::string(80, '-')); }

void PrintSectionHeader(Context& ctx, int16_t& nLine, const std::string& title) {
  PrintDividingLine(ctx, nLine);
  // The caption is the source file's path once there is one: the file
  // system's bytes, printed in the listing's own encoding.
  PrintLine(ctx, nLine, SystemTextToMessage(ctx.window.Caption()));
  PrintLine(ctx, nLine, title);
  PrintDividingLine(ctx, nLine);
  PrintLine(ctx, nLine, "");
}

}  // namespace kelvrin
