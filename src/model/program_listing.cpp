// The printed listing of the options, of a table with its fields, and the
// header line of every program line.
#include <cstdio>
#include <stdexcept>

#include "model/context.h"
#include "model/instruction_types.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

// A code in upper-case hexadecimal without leading zeros, then "H".
std::string HexCode(unsigned value) {
  char buf[16];
  // With %X the value 10 prints as "AH" and 255 as "FFH"; sixteen bytes hold the eight digits of
  // any 32-bit unsigned value, the "H" and the terminator.
  std::snprintf(buf, sizeof buf, "%XH", value);
  return buf;
}

// A frame character: its control code (the byte less 32) as two hexadecimal
// digits, then "H". Bytes below 32 show the low byte of the negative value.
std::string FrameCharacter(uint8_t byte) {
  char buf[16];
  // The subtraction happens in int, so it can go negative before the mask: byte 34 gives 2, shown
  // "02H", while byte 2 gives -30, whose low byte 226 shows as "E2H".
  std::snprintf(buf, sizeof buf, "%02XH", static_cast<unsigned>(byte - 32) & 0xFF);
  return buf;
}

// The text of the code in a list of (code, text number) pairs; 0 when the
// code is not listed.
int TextOfCode(uint8_t code, std::initializer_list<std::pair<char, int>> texts) {
  // A linear scan where the first matching pair wins. Both sides are compared as uint8_t, so bytes
  // above 127 match whatever the signedness of char.
  for (const auto& [c, text] : texts)
    if (static_cast<uint8_t>(c) == code) return text;
  return 0;
}

// An option line appears only when its code is in the list. An unlisted code prints nothing, and
// so would a pair whose text number is 0, since 0 also means "not listed".
void PrintCodeLine(Context& ctx, int16_t& nLine, int caption, uint8_t code,
                   std::initializer_list<std::pair<char, int>> texts) {
  if (int text = TextOfCode(code, texts))
    PrintValueLine(ctx, nLine, 0, caption, LoadStringResource(text));
}

}  // namespace

// nLine goes by reference through every print routine in turn, so the order of these calls is the
// order of the printed lines.
void Configuration::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintSectionHeader(ctx, nLine, CaptionText(Text::TerminalOptions));
  PrintCodeLine(ctx, nLine, Text::BaudRate, BaudRate,
                {{'0', Text::Baud300},
                 {'1', Text::Baud600},
                 {'2', Text::Baud1200},
                 {'3', Text::Baud2400},
                 {'4', Text::Baud4800},
                 {'5', Text::Baud9600},
                 {'6', Text::Baud19200}});
  PrintCodeLine(ctx, nLine, Text::DataBits, DataBits,
                {{'0', Text::DataBits7}, {'1', Text::DataBits8}});
  PrintCodeLine(ctx, nLine, Text::Parity, Parity,
                {{'0', Text::ParityOdd},
                 {'1', Text::ParityEven},
                 {'2', Text::ParityNone},
                 {'3', Text::ParityMark},
                 {'4', Text::ParitySpace}});
  PrintCodeLine(ctx, nLine, Text::Communication, Comunication,
                {{'0', Text::CommunicationMode0}, {'1', Text::CommunicationMode1}});
  PrintCodeLine(ctx, nLine, Text::Interface, Interface,
                {{'0', Text::InterfaceType0},
                 {'1', Text::InterfaceType1},
                 {'2', Text::InterfaceType2},
                 {'3', Text::InterfaceType3}});
  PrintValueLine(ctx, nLine, 0, Text::TerminalId, std::to_string(ID));
  PrintValueLine(ctx, nLine, 0, Text::Delay, std::to_string(Delay));
  // A blank code is a listed value of its own, meaning no checksum, not an absent code.
  PrintCodeLine(
      ctx, nLine, Text::Checksum, CheckSum,
      {{' ', Text::ChecksumNone}, {'0', Text::ChecksumType0}, {'1', Text::ChecksumType1}});
  // The three frame characters print as control codes, e.g. a stored byte of 35 shows as "03H".
  PrintValueLine(ctx, nLine, 0, Text::StartOfBlock, FrameCharacter(SOB));
  PrintValueLine(ctx, nLine, 0, Text::EndOfBlock, FrameCharacter(EOB));
  PrintValueLine(ctx, nLine, 0, Text::EndOfTransmission, FrameCharacter(EOT));
  PrintValueLine(ctx, nLine, 0, Text::MessageRow1, MessageRow1);
  PrintValueLine(ctx, nLine, 0, Text::MessageRow2, MessageRow2);
  PrintValueLine(ctx, nLine, 0, Text::MessageRow3, MessageRow3);
}

void Table::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintSectionHeader(ctx, nLine, LoadStringResource(Text::Table) + ": " + Name);
  // The caption is composed here: every '&' and ':' anywhere in the records text is removed, then
  // a blank, the unit text and a closing colon are added.
  PrintValueLine(ctx, nLine, 0,
                 StripChars(LoadStringResource(Text::MaximumRecords), "&:") + " " +
                     LoadStringResource(Text::RecordsUnit) + ":",
                 std::to_string(MaxRecords));
  PrintLine(ctx, nLine, "");
  PrintDividingLine(ctx, nLine);
  PrintLine(ctx, nLine, CaptionText(Text::Fields));
  PrintDividingLine(ctx, nLine);
  PrintLine(ctx, nLine, "");
  // The fields print after the framed heading, in the order the Fields container holds them.
  for (const Field& f : Fields) f.OnPrint(ctx, nLine);
}

void Field::OnPrint(Context& ctx, int16_t& nLine) const {
  constexpr int kIndent = 10;
  PrintLine(ctx, nLine, std::string(kIndent, ' ') + Name);
  // Types 0 to 2 find their text by offset from FieldTypeNormal, so type 2 uses the second text
  // number after it; this needs those texts numbered consecutively. Higher types print no type
  // line.
  if (FieldType <= 2)
    PrintValueLine(ctx, nLine, kIndent, Text::FieldTypeCaption,
                   LoadStringResource(Text::FieldTypeNormal + FieldType));
  PrintValueLine(ctx, nLine, kIndent, Text::FieldLength, std::to_string(Size));
  // An alignment or fill code outside its two known values leaves its line out.
  if (int text = TextOfCode(Alignment, {{'0', Text::AlignRight}, {'1', Text::AlignLeft}}))
    PrintValueLine(ctx, nLine, kIndent, Text::FieldAlignment, LoadStringResource(text));
  if (int text = TextOfCode(Fill, {{' ', Text::FillBlanks}, {'0', Text::FillZeros}}))
    PrintValueLine(ctx, nLine, kIndent, Text::FieldFill, LoadStringResource(text));
  PrintValueLine(ctx, nLine, kIndent, Text::LowestCharacter, HexCode(CharacterFrom));
  // This caption is passed as text built from CaptionText plus ":", not as a text number like its
  // neighbours.
  PrintValueLine(ctx, nLine, kIndent, CaptionText(Text::HighestCharacter) + ":",
                 HexCode(CharacterTo));
  PrintLine(ctx, nLine, "");
}

void BaseFunction::OnPrint(Context& ctx, int16_t& nLine, bool bNoneProperties) const {
  const InstructionType* type = Fnc ? FindInstructionType(Fnc->FncType) : nullptr;
  // Both a missing Fnc and an FncType with no registered instruction type stop the listing with an
  // exception naming the line's label.
  if (!type) throw std::runtime_error("line \"" + label_ + "\" holds no instruction");
  PrintLine(ctx, nLine, Caption30(LoadStringResource(type->NameText) + ":") + label_);
  // With bNoneProperties set, only the header line prints and the instruction's own properties are
  // skipped.
  if (!bNoneProperties) Fnc->OnPrint(ctx, nLine);
}

}  // namespace kelvrin
