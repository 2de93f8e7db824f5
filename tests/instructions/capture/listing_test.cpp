/*
 * Checks the printed listing of capture lines. OnPrint writes one indented line per shown
 * property, a caption padded to thirty columns and then the value, and ends with an empty line.
 * Listing also checks that OnPrint advanced the line counter by exactly the number of lines
 * printed. The tests cover a text line with table, field and exception key, and a barcode line
 * with enabled symbologies and a register. They also cover date and time lines that list only
 * their destination, and failures for a missing destination.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "capture_fixture.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/capture/function_time.h"

namespace kelvrin {
namespace {

using capture_test::CaptureHarness;

// An instruction listing line: 20 blanks, the caption in 30, the value.
std::string V(std::string caption, const std::string& value) {
  // resize also cuts a caption longer than thirty characters.
  caption.resize(30, ' ');
  return std::string(20, ' ') + caption + value;
}

std::vector<std::string> Listing(CaptureHarness& h, const Instruction& fnc) {
  int16_t nLine = 1;
  fnc.OnPrint(h.ctx, nLine);
  EXPECT_EQ(nLine, 1 + static_cast<int>(h.device.lines.size()));
  return h.device.lines;
}

// Exception key 5 is listed by its name, "Down", and the first expected line written out equals
// V("Column:", "2").
TEST(CaptureListing, TextLineWithTableFieldAndExceptionKey) {
  CaptureHarness h;
  auto& t = h.Add<FunctionText>("T");
  t.Col = 2; t.Row = 3; t.label = "Qty"; t.Size = 6; t.Field = 2;
  t.Exception = true; t.ExceptionKey = 5; t.JumpTo = "Done";
  const std::vector<std::string> expected = {
      "                    Column:                       2",
      V("Row:", "3"),
      V("Prompt", "Qty"),
      V("Table", "ARTICLES"),
      V("Field:", "QTY"),
      V("Maximum length", "6"),
      V("Exception key", "Down"),
      V("Jump to", "Done"),
      ""};
  EXPECT_EQ(Listing(h, t), expected);
}

// With ExceptionKey 12, no "Exception key" line appears, but "Jump to" does. With Flag 2, the
// register is listed instead of a table or field.
TEST(CaptureListing, BarcodeListsEnabledSymbologiesAndARegister) {
  CaptureHarness h;
  h.AddEan128Table(2);
  auto& b = h.Add<FunctionBarcode>("B");
  b.Code128 = true; b.Code128Size1 = 5; b.Standard39CheckDigit = true;
  b.Flag = 2; b.Register = 3;
  b.Exception = true; b.ExceptionKey = 12; b.JumpTo = "X";
  const std::vector<std::string> expected = {
      V("Column:", "1"), V("Row:", "1"), V("Prompt", ""), V("Register", "REG3"),
      std::string(20, ' ') + "Code 39", std::string(20, ' ') + "Code 128",
      V("Jump to", "X"), ""};
  EXPECT_EQ(Listing(h, b), expected);
}

TEST(CaptureListing, ClockCapturesListTheirDestinationOnly) {
  CaptureHarness h;
  auto& d = h.Add<FunctionDate>("D");
  d.Table = 2; d.Field = 2;
  EXPECT_EQ(Listing(h, d), (std::vector<std::string>{V("Table", "ORDERS"), V("Field:", "DATE"), ""}));

  CaptureHarness h2;
  auto& t = h2.Add<FunctionTime>("T");
  // Flag 3 lists nothing but the closing empty line.
  t.Flag = 3;
  EXPECT_EQ(Listing(h2, t), std::vector<std::string>{""});
}

TEST(CaptureListing, AMissingDestinationEndsTheListingWithAFailure) {
  CaptureHarness h;
  auto& n = h.Add<FunctionNumber>("N");
  int16_t nLine = 1;
  // Field 3 of ARTICLES, register 8 of seven, and table 5 are all missing.
  n.Field = 3;
  EXPECT_THROW(n.OnPrint(h.ctx, nLine), std::runtime_error);
  n.Flag = 2; n.Register = 8;
  EXPECT_THROW(n.OnPrint(h.ctx, nLine), std::runtime_error);
  auto& d = h.Add<FunctionDate>("D");
  d.Table = 5;
  EXPECT_THROW(d.OnPrint(h.ctx, nLine), std::runtime_error);
}

}  // namespace
}  // namespace kelvrin
