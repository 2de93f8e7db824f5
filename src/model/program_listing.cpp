// The printed listing of the options, of a table with its fields, and the
// header line of every program line.
#include <cstdio>
#include <stdexcept>

#include "model/context.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

// A code in upper-case hexadecimal without leading zeros, then "H".
std::string HexCode(unsigned value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%XH", value);
  return buf;
}

// A frame character: its control code (the byte less 32) as two hexadecimal
// digits, then "H". Bytes below 32 show the low byte of the negative value.
std::string FrameCharacter(uint8_t byte) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02XH", static_cast<unsigned>(byte - 32) & 0xFF);
  return buf;
}

// The text of the code in a list of (code, text number) pairs; 0 when the
// code is not listed.
int TextOfCode(uint8_t code, std::initializer_list<std::pair<char, int>> texts) {
  for (const auto& [c, text] : texts)
    if (static_cast<uint8_t>(c) == code) return text;
  return 0;
}

void PrintCodeLine(Context& ctx, int16_t& nLine, int caption, uint8_t code,
                   std::initializer_list<std::pair<char, int>> texts) {
  if (int text = TextOfCode(code, texts))
    PrintValueLine(ctx, nLine, 0, caption, LoadStringResource(text));
}

}  // namespace

void Configuration::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintSectionHeader(ctx, nLine, CaptionText(343));
  PrintCodeLine(ctx, nLine, 201, BaudRate,
                {{'0', 212}, {'1', 213}, {'2', 214}, {'3', 215}, {'4', 216}, {'5', 217}, {'6', 218}});
  PrintCodeLine(ctx, nLine, 202, DataBits, {{'0', 224}, {'1', 225}});
  PrintCodeLine(ctx, nLine, 203, Parity, {{'0', 221}, {'1', 220}, {'2', 222}, {'3', 223}, {'4', 219}});
  PrintCodeLine(ctx, nLine, 204, Comunication, {{'0', 226}, {'1', 227}});
  PrintCodeLine(ctx, nLine, 205, Interface, {{'0', 235}, {'1', 236}, {'2', 237}, {'3', 238}});
  PrintValueLine(ctx, nLine, 0, 206, std::to_string(ID));
  PrintValueLine(ctx, nLine, 0, 208, std::to_string(Delay));
  PrintCodeLine(ctx, nLine, 207, CheckSum, {{' ', 232}, {'0', 234}, {'1', 233}});
  PrintValueLine(ctx, nLine, 0, 209, FrameCharacter(SOB));
  PrintValueLine(ctx, nLine, 0, 210, FrameCharacter(EOB));
  PrintValueLine(ctx, nLine, 0, 211, FrameCharacter(EOT));
  PrintValueLine(ctx, nLine, 0, 298, MessageRow1);
  PrintValueLine(ctx, nLine, 0, 299, MessageRow2);
  PrintValueLine(ctx, nLine, 0, 300, MessageRow3);
}

void Table::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintSectionHeader(ctx, nLine, LoadStringResource(186) + ": " + Name);
  PrintValueLine(ctx, nLine, 0,
                 StripChars(LoadStringResource(174), "&:") + " " + LoadStringResource(175) + ":",
                 std::to_string(MaxRecords));
  PrintLine(ctx, nLine, "");
  PrintDividingLine(ctx, nLine);
  PrintLine(ctx, nLine, CaptionText(169));
  PrintDividingLine(ctx, nLine);
  PrintLine(ctx, nLine, "");
  for (const Field& f : Fields) f.OnPrint(ctx, nLine);
}

void Field::OnPrint(Context& ctx, int16_t& nLine) const {
  constexpr int kIndent = 10;
  PrintLine(ctx, nLine, std::string(kIndent, ' ') + Name);
  if (FieldType <= 2) PrintValueLine(ctx, nLine, kIndent, 178, LoadStringResource(191 + FieldType));
  PrintValueLine(ctx, nLine, kIndent, 179, std::to_string(Size));
  if (int text = TextOfCode(Alignment, {{'0', 194}, {'1', 195}}))
    PrintValueLine(ctx, nLine, kIndent, 181, LoadStringResource(text));
  if (int text = TextOfCode(Fill, {{' ', 196}, {'0', 197}}))
    PrintValueLine(ctx, nLine, kIndent, 183, LoadStringResource(text));
  PrintValueLine(ctx, nLine, kIndent, 184, HexCode(CharacterFrom));
  PrintValueLine(ctx, nLine, kIndent, CaptionText(185) + ":", HexCode(CharacterTo));
  PrintLine(ctx, nLine, "");
}

void BaseFunction::OnPrint(Context& ctx, int16_t& nLine, bool bNoneProperties) const {
  const InstructionType* type = Fnc ? FindInstructionType(Fnc->FncType) : nullptr;
  if (!type) throw std::runtime_error("line \"" + label_ + "\" holds no instruction");
  PrintLine(ctx, nLine, Caption30(LoadStringResource(type->NameText) + ":") + label_);
  if (!bNoneProperties) Fnc->OnPrint(ctx, nLine);
}

}  // namespace kelvrin
