/*
 * Checks that reading a program source in kParts pieces gives the same program as reading it
 * whole. The comparison covers the result flags, the lines, the saved text with dropped labels,
 * the label index and the jump marks. Generated programs of many line blocks exercise the parts.
 * Each case also says whether parts may really be used; where a part would not read as it does
 * within the whole file, the read must report one part. A program that already holds lines is read
 * whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/program.h"
#include "model/source_lines.h"
#include "temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using ReadInParts = testing::TempFolderTest;

constexpr int kParts = 4;

// Labels are "L" and five zero-padded digits, so 7 gives "L00007"; a longer number, such as a
// negative one, is written unpadded.
std::string Label(int i) {
  std::string digits = std::to_string(i);
  return 'L' + std::string(5 - std::min<size_t>(5, digits.size()), '0') + digits;
}

// Line blocks of three kinds in turn; the go-to lines jump back and forth.
std::string LineBlock(int i, int lines, const std::string& label) {
  std::string b = "BEGIN Function\r\n   Label                    = " + label + "\r\n";
  switch (i % 3) {
    case 0:
      // Go-to targets land far ahead or behind: for i = 3 in 12000 lines the target is (3*7+3) %
      // 12000 = 24.
      b += "   BEGIN GoTo\r\n      JumpTo                   = " + Label((i * 7 + 3) % lines) + "\r\n   END\r\n";
      break;
    case 1:
      b += "   BEGIN Beep\r\n      Intensity                = 51\r\n      Note                     = 52\r\n"
           "      Period                   = 49\r\n   END\r\n";
      break;
    default:
      // The true branch goes to the next line, wrapping at the end, and the false branch back to
      // line i / 2.
      b += "   BEGIN IfThen\r\n      Flag1                    = 0\r\n      Flag2                    = 0\r\n"
           "      Label1                   = 1\r\n      Label2                   = 2\r\n"
           "      Compare                  = 0\r\n      JumpToTrue               = " +
           Label((i + 1) % lines) + "\r\n      JumpToFalse              = " + Label(i / 2) + "\r\n   END\r\n";
  }
  return b + "END\r\n";
}

// Every generated program starts with this head: a configuration, a register and a table before
// any line.
const char* kHead =
    "VERSION 1.0\r\n"
    "BEGIN Configuration\r\n   ID                       = 7\r\n   Delay                    = 3\r\nEND\r\n"
    "BEGIN Register\r\n   Name                     = Count\r\nEND\r\n"
    "BEGIN Table\r\n   Name                     = Stock\r\n   MaxRecords               = 90\r\nEND\r\n";

// About 3 MB: room for every part.
std::string LargeProgram(int lines = 12000) {
  std::string text = kHead;
  for (int i = 0; i < lines; ++i) text += LineBlock(i, lines, Label(i));
  return text;
}

// Each line block that ends right before where a part of `text` would begin
// loses its last line, so that reading it alone would end inside it.
std::string LeaveBlocksOpenAtParts(std::string text) {
  const size_t size = text.size();
  // Working from the last boundary to the first, each erase lies past the boundaries still to be
  // searched, so their offsets, taken from the original size, stay valid.
  for (int k = kParts - 1; k >= 1; --k) {
    // Searching from one byte before the boundary also finds a block that begins exactly at it;
    // the END erased is the one closing the block before.
    const size_t next = text.find("\nBEGIN Function\r", size * k / kParts - 1);
    const size_t end = text.rfind("END\r\n", next);
    text.erase(end, 5);
  }
  return text;
}

// The program as its file would hold it, with what the read left aside.
std::string Everything(const Program& p) {
  LineBuffer out;
  p.Conf.OnSave(out);
  for (const Register& r : p.Registers) r.OnSave(out);
  for (const Table& t : p.Tables) t.OnSave(out);
  for (int32_t i = 1; i <= p.LineCount(); ++i) p.Line(i).OnSave(out);
  std::string text = out.Text();
  for (const std::string& label : p.DroppedLabels()) text += "dropped " + label + "\n";
  // The first register's value takes part in the comparison too.
  if (!p.Registers.empty()) text += "first register " + p.Registers.front().Value.ToText() + "\n";
  return text;
}

TEST_F(ReadInParts, GivesTheProgramReadWholeUsingPartsOnlyWhereTheyReadTheSame) {
  struct Case {
    const char* name;
    std::function<std::string()> text;
    bool apart;  // whether the parts can be read apart
  };
  const Case cases[] = {
      {"a large program", [] { return LargeProgram(); }, true},
      {"labels taken again across parts, and lines past the limit",
       [] {
         std::string text = "VERSION 1.0\r\n";
         const int lines = Program::kMaxLines + 300;
         // All blocks are go-to-free beeps. Every 700th line takes Label(i - 20000), which for i
         // of 20000 or more repeats the label of an earlier line.
         for (int i = 0; i < lines; ++i) text += LineBlock(1, lines, Label(i % 700 == 699 ? i - 20000 : i));
         return text;
       },
       true},
      {"values that do not convert, near every part's start",
       [] {
         std::string text = LargeProgram();
         for (size_t at = text.find("Intensity                = 51"); at != std::string::npos;
              at = text.find("Intensity                = 51", at + 40000))
           text.replace(at, 29, "Intensity                = loud");
         return text;
       },
       true},
      {"line blocks left open at the parts' ends", [] { return LeaveBlocksOpenAtParts(LargeProgram()); }, false},
      {"a register after the lines",
       [] { return LargeProgram() + "BEGIN Register\r\n   Name                     = Late\r\nEND\r\n"; }, false},
      {"lines that end in a carriage return alone",
       [] {
         std::string text = LargeProgram();
         // Removing every newline leaves lines that end in a carriage return alone.
         std::erase(text, '\n');
         return text;
       },
       false},
      {"a line too long in the last part",
       [] { return LargeProgram() + "BEGIN Function\r\n   Label                    = " + std::string(70000, 'x') + "\r\n"; },
       false},
      {"no version line", [] { return LargeProgram().substr(13); }, false},
      {"a small program", [] { return LargeProgram(40); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / "large.app";
    // Written in binary so that the CR LF endings reach the file unchanged.
    std::ofstream(path, std::ios::binary) << c.text();
    Program whole, inParts;
    const Program::SourceRead a = whole.ReadSource(path.string());
    const Program::SourceRead b = inParts.ReadSource(path.string(), kParts);
    EXPECT_EQ(b.read, a.read);
    EXPECT_EQ(b.error, a.error);
    EXPECT_EQ(b.beyondLimit, a.beyondLimit);
    // Where the parts cannot be read apart, the read must fall back to a single part.
    EXPECT_EQ(b.parts > 1, c.apart) << b.parts;
    ASSERT_EQ(inParts.LineCount(), whole.LineCount());
    EXPECT_EQ(Everything(inParts), Everything(whole));
    // The label index knows every line where it is, and marks each line
    // that a line jumps to.
    std::vector<bool> jumpedTo(static_cast<size_t>(whole.LineCount()) + 1);
    // Jump targets come from the whole read and are indexed by line number; slot 0 is unused.
    for (int32_t i = 1; i <= whole.LineCount(); ++i)
      if (const Instruction* fnc = whole.Line(i).Fnc.get())
        for (const std::string& target : fnc->JumpTargets()) jumpedTo[static_cast<size_t>(whole.IndexFromLabel(target))] = true;
    // Marks are recomputed in both programs before Jump is compared.
    whole.Labels().RecomputeMarks();
    inParts.Labels().RecomputeMarks();
    for (int32_t i = 1; i <= inParts.LineCount(); ++i) {
      ASSERT_EQ(inParts.IndexFromLabel(inParts.Line(i).label()), i);
      ASSERT_EQ(whole.Line(i).Jump, jumpedTo[static_cast<size_t>(i)]) << i;
      ASSERT_EQ(inParts.Line(i).Jump, jumpedTo[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST_F(ReadInParts, AProgramWithLinesIsReadWhole) {
  const fs::path path = dir / "large.app";
  std::ofstream(path, std::ios::binary) << LargeProgram();
  Program p;
  // A line that exists before the read.
  p.AppendLine(std::make_unique<BaseFunction>("Kept", nullptr));
  const Program::SourceRead read = p.ReadSource(path.string(), kParts);
  EXPECT_TRUE(read.read);
  // Existing lines make the read take one part, and that line stays first.
  EXPECT_EQ(read.parts, 1);
  EXPECT_EQ(p.Line(1).label(), "Kept");
}

}  // namespace
}  // namespace kelvrin
