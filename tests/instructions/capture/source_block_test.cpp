/*
 * Checks how capture lines are written to and read from a source block. OnSave writes a BEGIN line
 * naming the type, one padded key line per member, and END. OnLoad reads key lines up to END.
 * Tests compare the saved blocks of new lines with expected text and round-trip members through a
 * LineBuffer and the clipboard text. They check that mis-spaced, wrongly cased, unknown and
 * post-END lines are skipped. Values that do not convert must throw ConversionError while keeping
 * what was read. BaseFunction must create the right instruction type from the block name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/capture/function_time.h"
#include "model/ansi.h"
#include "model/program.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "model/terminal_configuration.h"
#include "support/fakes.h"

namespace kelvrin {
namespace {

// Returns the whole block, BEGIN and END lines included.
std::vector<std::string> Saved(const Instruction& fnc) {
  LineBuffer out;
  fnc.OnSave(out);
  return out.Lines();
}

// A missing file gives no lines, so the size check that follows fails.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Loads the lines that follow a block line into the instruction.
void Load(Instruction& fnc, std::vector<std::string> lines) {
  // OnLoad starts at the key lines, as it does once a reader has consumed the BEGIN line.
  LineBuffer in(std::move(lines));
  fnc.OnLoad(in);
}

// A new line holds Col and Row 1, Size 0, Flag, Table, Field and Register 1, and no exception.
TEST(CaptureSourceBlock, NewTextAndNumberLinesWriteTheirThirteenLines) {
  const std::vector<std::string> body = {
      "      Col                      = 1",
      "      Row                      = 1",
      "      Label                    = ",
      "      Size                     = 0",
      "      Flag                     = 1",
      "      Table                    = 1",
      "      Field                    = 1",
      "      Register                 = 1",
      "      Exception                = False",
      "      ExceptionKey             = 0",
      "      JumpTo                   = ",
      "   END"};
  std::vector<std::string> text = {"   BEGIN InputText"}, number = {"   BEGIN InputNumber"};
  text.insert(text.end(), body.begin(), body.end());
  number.insert(number.end(), body.begin(), body.end());
  EXPECT_EQ(Saved(FunctionText()), text);
  EXPECT_EQ(Saved(FunctionNumber()), number);
}

TEST(CaptureSourceBlock, NewDateAndTimeLinesWriteSixLines) {
  const std::vector<std::string> body = {
      "      Flag                     = 1", "      Table                    = 1",
      "      Field                    = 1", "      Register                 = 1", "   END"};
  std::vector<std::string> date = {"   BEGIN InputDate"}, time = {"   BEGIN InputTime"};
  date.insert(date.end(), body.begin(), body.end());
  time.insert(time.end(), body.begin(), body.end());
  EXPECT_EQ(Saved(FunctionDate()), date);
  EXPECT_EQ(Saved(FunctionTime()), time);
}

TEST(CaptureSourceBlock, NewBarcodeLineWritesAll121Lines) {
  auto expected = ReadLines(KELVRIN_TEST_DATA "/capture/new_barcode_block.txt");
  ASSERT_EQ(expected.size(), 121u);
  EXPECT_EQ(Saved(FunctionBarcode()), expected);
  // Key names are padded to 25 characters before "= ". The 23-character name here leaves two
  // blanks.
  EXPECT_EQ(KeyPrefix2("Interleaved25CheckDigit"), "      Interleaved25CheckDigit  = ");
}

TEST(CaptureSourceBlock, EveryMemberSurvivesSaveAndLoadThroughFileAndClipboard) {
  FunctionBarcode b;
  b.Col = 3; b.Row = -2; b.label = "Code?  ";  // trailing blanks kept
  b.Standard39 = false; b.Monarch27 = true; b.NW7 = true; b.NW7Size2 = 12;
  b.MSI = true; b.MSICheckDigit = true; b.ZellwegerSize3 = 223;
  b.Flag = 2; b.Table = 4; b.Field = 5; b.Register = 6;
  b.Exception = true; b.ExceptionKey = 7; b.JumpTo = "Next line";

  // A block written to the clipboard text reads back from it, line by line.
  ClipboardText clip;
  // The BEGIN line is read off first, as a file reader would do. The empty clipboard afterwards
  // shows OnLoad consumed everything through END.
  b.OnSave(clip);
  std::string first;
  ASSERT_TRUE(clip.ReadSourceLine(first));
  EXPECT_EQ(first, "   BEGIN InputBarcode");
  FunctionBarcode back;
  back.OnLoad(clip);
  EXPECT_EQ(clip.Text(), "");
  EXPECT_EQ(Saved(back), Saved(b));
  EXPECT_EQ(back.label, "Code?  ");
  EXPECT_TRUE(back.Monarch27 && back.NW7);

  FunctionText t;
  t.Col = 2; t.Row = 3; t.label = "Qty"; t.Size = 10; t.Flag = 3; t.Exception = true;
  t.ExceptionKey = 4; t.JumpTo = "L9";
  auto lines = Saved(t);
  FunctionText t2;
  // Skips the BEGIN line.
  Load(t2, {lines.begin() + 1, lines.end()});
  EXPECT_EQ(Saved(t2), lines);

  FunctionTime c;
  c.Flag = 2; c.Table = 12; c.Field = -1; c.Register = 3;
  lines = Saved(c);
  FunctionTime c2;
  // The range drops END and BEGIN and gives the keys in reverse order. With no END line, reading
  // stops at the end of the input.
  Load(c2, {lines.rbegin() + 1, lines.rend() - 1});  // keys in reverse order
  EXPECT_EQ(Saved(c2), lines);
}

TEST(CaptureSourceBlock, ReadingSkipsForeignLinesAndKeepsDefaultsForMissingKeys) {
  FunctionNumber n;
  Load(n, {"      Size = 5",                         // other spacing: skipped
           "      size                     = 6",     // other case: skipped
           "      Row                      = 4",
           "      Unknown                  = 9",
           "      Row                      = 5",     // last value wins
           "   END",
           "      Col                      = 7"});   // after the block
  // Only exact spacing and case match. A repeated key takes its last value, and reading stops at
  // END, so Col stays 1.
  EXPECT_EQ(n.Size, 0);
  EXPECT_EQ(n.Row, 5);
  EXPECT_EQ(n.Col, 1);

  FunctionDate d;
  // A block with no keys keeps every default of 1.
  Load(d, {"   END"});
  EXPECT_EQ(d.Flag, 1);
  EXPECT_EQ(d.Table, 1);
  EXPECT_EQ(d.Field, 1);
  EXPECT_EQ(d.Register, 1);
}

// A text or number line the user makes starts with the 32 its dialog shows
// for no length, on a model of shorter strings too; one read from a block
// keeps what the block gave, 0 when it gave no length.
TEST(CaptureSourceBlock, NewLinesStartWithTheLongestInputReadOnesKeepTheirLength) {
  const TerminalConfiguration usual = testing::FakeWindow::Model("Quadrel 831", 4, 16, 10, 7, 32);
  FunctionText made;
  made.FitUngivenToModel(usual);
  EXPECT_EQ(made.Size, 32);
  FunctionNumber small;
  small.FitUngivenToModel(testing::FakeWindow::Model("Small", 4, 16, 10, 7, 16));
  EXPECT_EQ(small.Size, 32);
  FunctionNumber read, given;
  Load(read, {"      Row                      = 4", "   END"});
  Load(given, {KeyLine2("Size", "5"), "   END"});
  // A read block without Size keeps 0, and one that gave 5 keeps 5.
  for (FunctionNumber* n : {&read, &given}) n->FitUngivenToModel(usual);
  EXPECT_EQ(read.Size, 0);
  EXPECT_EQ(given.Size, 5);
}

// The barcode accepts True or False in any case, or a number, where nonzero is true and
// surrounding blanks are allowed. Empty text, words and trailing letters throw.
TEST(CaptureSourceBlock, BarcodeReadsTruthValuesLeniently) {
  struct Case {
    const char* text;
    bool value;
  } cases[] = {{"True", true}, {"FALSE", false}, {"true", true}, {"0", false},
               {"-1", true},   {"1", true},      {" 2.5 ", true}, {"0.0", false}};
  for (const auto& c : cases) {
    FunctionBarcode b;
    b.Code93 = !c.value;
    Load(b, {KeyLine2("Code93", c.text)});
    EXPECT_EQ(b.Code93, c.value) << c.text;
  }
  for (const char* bad : {"", "yes", "1x"}) {
    FunctionBarcode b;
    EXPECT_THROW(Load(b, {KeyLine2("Exception", bad)}), ConversionError) << bad;
  }
}

// Text and number lines accept only the words, in any case; digits throw.
TEST(CaptureSourceBlock, TextAndNumberReadTheExceptionOnlyFromTrueOrFalse) {
  for (const char* bad : {"1", "-1", "0", "", "yes"}) {
    FunctionText t;
    EXPECT_THROW(Load(t, {KeyLine2("Exception", bad)}), ConversionError) << bad;
    FunctionNumber n;
    EXPECT_THROW(Load(n, {KeyLine2("Exception", bad)}), ConversionError) << bad;
  }
  FunctionNumber n;
  Load(n, {KeyLine2("Exception", "TRUE")});
  EXPECT_TRUE(n.Exception);
}

// Flag 300 does not convert and ends the read. Col, read before it, keeps 9, while Row, after it,
// stays 1. For Size, empty text, letters and 40000 all throw.
TEST(CaptureSourceBlock, AValueThatDoesNotConvertEndsTheReadKeepingWhatWasRead) {
  FunctionBarcode b;
  LineBuffer in({KeyLine2("Col", "9"), KeyLine2("Flag", "300"), KeyLine2("Row", "8"), "   END"});
  EXPECT_THROW(b.OnLoad(in), ConversionError);
  EXPECT_EQ(b.Col, 9);
  EXPECT_EQ(b.Row, 1);

  FunctionBarcode three;
  Load(three, {KeyLine2("Flag", "3")});
  EXPECT_EQ(three.Flag, 3);

  for (const char* bad : {"", "abc", "40000"}) {
    FunctionText t;
    EXPECT_THROW(Load(t, {KeyLine2("Size", bad)}), ConversionError) << bad;
  }
}

// BaseFunction reads its label line and then the block. The created instruction has the matching
// FncType and the Table read from its key.
TEST(CaptureSourceBlock, TheLineLoaderCreatesEachCaptureType) {
  struct Case {
    const char* block;
    int16_t type;
  } cases[] = {{"   BEGIN InputBarcode", kBarcode}, {"   BEGIN InputText", kText},
               {"   BEGIN InputNumber", kNumber},   {"   BEGIN InputDate", kDate},
               {"   BEGIN InputTime", kTime}};
  for (const auto& c : cases) {
    LineBuffer in({"   Label                    = L1", c.block, KeyLine2("Table", "2"), "   END",
                   "END"});
    BaseFunction line;
    line.OnLoad(in);
    ASSERT_TRUE(line.Fnc) << c.block;
    EXPECT_EQ(line.Fnc->FncType, c.type);
    EXPECT_EQ(dynamic_cast<CaptureInstruction&>(*line.Fnc).Table, 2);
  }
}

}  // namespace
}  // namespace kelvrin
