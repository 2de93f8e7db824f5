/*
 * Checks printed listings. A Harness is given a FakePrinter wrapped in PrinterLines, and the
 * device records every printed line page by page. Configuration, Table and BaseFunction print into
 * it through their OnPrint methods: a heading framed by dividers, then rows made of a caption
 * padded to thirty characters followed by the value. Each test compares the recorded lines, and
 * the nLine counter that OnPrint advances, with what a listing must show.
 */
#include <gtest/gtest.h>

#include "model/context.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "support/fake_printer.h"
#include "support/fakes.h"

namespace kelvrin {
namespace {

using testing::FakePrinter;
using testing::Harness;

// Eighty dashes, printed above and below each heading.
const std::string kDivider(80, '-');

// caption padded to 30, then the value, after `indent` blanks.
std::string L(const std::string& caption, const std::string& value, int indent = 0) {
  std::string c = caption;
  // resize pads a short caption and also cuts a long one, so a forty-character caption keeps only
  // its first thirty characters.
  c.resize(30, ' ');
  return std::string(indent, ' ') + c + value;
}

// A Harness whose context prints to a recording device. Without the printer set in the
// constructor, OnPrint writes nothing and leaves nLine as it was.
struct Listing : Harness {
  Listing() {
    printer.nLineHeight = 10;
    printer.nPageLines = 100;
    ctx.printer = &printer;
  }
  FakePrinter device;
  PrinterLines printer{device};
  // The line position on the current page. It starts at 1 and goes up by one for each printed
  // line, so the nineteen lines of the default options leave it at 20.
  int16_t nLine = 1;
};

TEST(Listing, DefaultOptions) {
  Listing t;
  Configuration conf;
  conf.OnPrint(t.ctx, t.nLine);
  EXPECT_EQ(t.device.Lines(), (std::vector<std::string>{
                                  kDivider,
                                  "Program1",
                                  "Terminal options",
                                  kDivider,
                                  "",
                                  L("Baud rate", "9600"),
                                  L("Data bits", "8"),
                                  L("Parity", "None"),
                                  L("Communication", "Mode 1"),
                                  L("Interface", "Type 1"),
                                  L("Terminal ID", "1"),
                                  L("Delay", "0"),
                                  L("Checksum", "Type 1"),
                                  L("Start of block", "02H"),
                                  L("End of block", "0DH"),
                                  L("End of transmission", "03H"),
                                  L("Message row 1", "    Orvalinte   "),
                                  L("Message row 2", "     Kelvrin    "),
                                  L("Message row 3", "       New      "),
                              }));
  EXPECT_EQ(t.nLine, 20);
}

// Two of the nineteen default lines go. Baud rate '7' drops the first row, so Data bits moves up
// to row 5, and interface 'x' drops its row, so Terminal ID sits at row 8. The other odd codes
// still print: Parity '4' shows Space and Checksum blank shows None.
TEST(Listing, OptionCodesOutsideTheirListPrintNoLine) {
  Listing t;
  Configuration conf;
  conf.BaudRate = '7';
  conf.Parity = '4';
  conf.CheckSum = ' ';
  conf.Interface = 'x';
  conf.SOB = 0;
  conf.EOB = 32 + 0x1F;
  conf.OnPrint(t.ctx, t.nLine);
  std::vector<std::string> lines = t.device.Lines();
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[5], L("Data bits", "8"));
  EXPECT_EQ(lines[6], L("Parity", "Space"));
  EXPECT_EQ(lines[8], L("Terminal ID", "1"));
  EXPECT_EQ(lines[10], L("Checksum", "None"));
  // Block characters print as their stored value less 32. EOB holds 32 + 0x1F and prints 1FH; SOB
  // holds 0, and 0 - 32 taken as a byte prints E0H.
  EXPECT_EQ(lines[11], L("Start of block", "E0H"));
  EXPECT_EQ(lines[12], L("End of block", "1FH"));
}

TEST(Listing, TableWithItsFields) {
  Listing t;
  // The window caption becomes the listing's title line, where the default options show Program1.
  t.window.caption = "/home/u/inv.app";
  Table table;
  table.Name = "ITEMS";
  table.MaxRecords = 500;
  Field code;
  code.Name = "CODE"; code.FieldType = 0; code.Size = 13; code.Alignment = '0'; code.Fill = ' ';
  code.CharacterFrom = 32; code.CharacterTo = 122;
  Field odd;
  // Type 3, alignment '9' and fill 'x' have no text, so ODD prints only its length and its
  // character range.
  odd.Name = "ODD"; odd.FieldType = 3; odd.Size = 2; odd.Alignment = '9'; odd.Fill = 'x';
  // Character codes print in hex with no leading zero: 9 prints 9H and 255 prints FFH.
  odd.CharacterFrom = 9; odd.CharacterTo = 255;
  Field when;
  when.Name = "WHEN"; when.FieldType = 2; when.Size = 8; when.Alignment = '1'; when.Fill = '0';
  when.CharacterFrom = 45; when.CharacterTo = 57;
  table.Fields = {code, odd, when};
  table.OnPrint(t.ctx, t.nLine);
  EXPECT_EQ(t.device.Lines(), (std::vector<std::string>{
                                  kDivider,
                                  "/home/u/inv.app",
                                  "Table: ITEMS",
                                  kDivider,
                                  "",
                                  L("Maximum records:", "500"),
                                  "",
                                  kDivider,
                                  "Fields",
                                  kDivider,
                                  "",
                                  "          CODE",
                                  L("Type", "Normal", 10),
                                  L("Length", "13", 10),
                                  L("Alignment", "Right", 10),
                                  L("Fill", "Blanks", 10),
                                  L("Lowest character", "20H", 10),
                                  L("Highest character:", "7AH", 10),
                                  "",
                                  "          ODD",
                                  L("Length", "2", 10),
                                  L("Lowest character", "9H", 10),
                                  L("Highest character:", "FFH", 10),
                                  "",
                                  "          WHEN",
                                  L("Type", "Date", 10),
                                  L("Length", "8", 10),
                                  L("Alignment", "Left", 10),
                                  L("Fill", "Zeros", 10),
                                  L("Lowest character", "2DH", 10),
                                  L("Highest character:", "39H", 10),
                                  "",
                              }));
}

TEST(Listing, PagesBreakInsideAListing) {
  Listing t;
  t.printer.nPageLines = 10;  // seven lines a page
  Table table;
  table.Name = "T";
  table.Fields.resize(1);
  table.OnPrint(t.ctx, t.nLine);
  // Seventeen lines in all, split 6, 6 and 5 across the pages. nLine ends at 6, one past the five
  // lines on the last page.
  ASSERT_EQ(t.device.pages.size(), 3u);
  EXPECT_EQ(t.device.pages[0].size(), 6u);
  EXPECT_EQ(t.device.pages[0].back(), L("Maximum records:", "0"));
  EXPECT_EQ(t.device.pages[1].size(), 6u);
  EXPECT_EQ(t.device.pages[1].front(), "");
  EXPECT_EQ(t.device.pages[2].size(), 5u);  // 17 lines in all
  EXPECT_EQ(t.nLine, 6);
}

// An instruction that prints one line of its own.
class Listed : public Instruction {
 public:
  // Saving, loading, command text and stepping do nothing, so only the line that OnPrint writes
  // reaches the device.
  Listed() : Instruction(kClear) {}
  void OnSave(SourceWriter&) const override {}
  void OnLoad(SourceReader&) override {}
  void OnPrint(Context& ctx, int16_t& nLine) const override {
    // With an indent of 20, the caption is cut to thirty characters and the value follows with no
    // blank between them: "A caption longer than thirty c" then "value".
    PrintValueLine(ctx, nLine, 20, "A caption longer than thirty characters", "value");
  }
  std::string OnCommand(Context&, int16_t) const override { return ""; }
  void OnStep(RunContext&) override {}
};

TEST(Listing, LineHeaderAndInstructionLines) {
  Listing t;
  BaseFunction line("CLEAR1", std::make_unique<Listed>());
  // With false, the header is followed by the instruction's own lines; with true, only the header
  // prints.
  line.OnPrint(t.ctx, t.nLine, false);
  line.OnPrint(t.ctx, t.nLine, true);
  EXPECT_EQ(t.device.Lines(), (std::vector<std::string>{
                                  L("Clear:", "CLEAR1"),
                                  std::string(20, ' ') + "A caption longer than thirty cvalue",
                                  L("Clear:", "CLEAR1"),
                              }));
  // A line without an instruction fails before it prints anything.
  BaseFunction empty("E", nullptr);
  // A line whose instruction is null throws before it prints its header, so the device still holds
  // exactly the three earlier lines.
  EXPECT_THROW(empty.OnPrint(t.ctx, t.nLine, false), std::runtime_error);
  EXPECT_EQ(t.device.Lines().size(), 3u);
}

TEST(Listing, NothingIsPrintedWithoutAPrinter) {
  Harness h;
  int16_t nLine = 1;
  Configuration().OnPrint(h.ctx, nLine);
  // With no printer in the context, nothing is printed and nLine does not move.
  EXPECT_EQ(nLine, 1);
}

}  // namespace
}  // namespace kelvrin
