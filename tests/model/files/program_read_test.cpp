// Reading program files of every kind against the programs they hold: each
// file is written as text, and the program it should give is built in
// memory beside it. The two are compared whole, with the lines the read left
// out, and the label index must know every line and mark every line jumped
// to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "instructions/display/function_beep.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "model/clipboard_text.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/texts.h"
#include "model/temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using ProgramReadTest = testing::TempFolderTest;

std::string Label(int i) {
  std::string digits = std::to_string(i);
  return 'L' + std::string(5 - std::min<size_t>(5, digits.size()), '0') + digits;
}

// Line blocks of three kinds in turn; the go-to and comparison lines jump
// back and forth. A beep's values are none of its defaults. `bad` gives a
// beep or a comparison a first value that does not convert.
std::string LineBlock(int i, int lines, const std::string& label, bool bad = false) {
  std::string b = "BEGIN Function\r\n   Label                    = " + label + "\r\n";
  switch (i % 3) {
    case 0:
      b += "   BEGIN GoTo\r\n      JumpTo                   = " + Label((i * 7 + 3) % lines) + "\r\n   END\r\n";
      break;
    case 1:
      b += std::string("   BEGIN Beep\r\n      Intensity                = ") + (bad ? "loud" : "49") +
           "\r\n      Note                     = 54\r\n      Period                   = 51\r\n   END\r\n";
      break;
    default:
      b += std::string("   BEGIN IfThen\r\n      Flag1                    = ") + (bad ? "x" : "0") +
           "\r\n      Flag2                    = 0\r\n"
           "      Label1                   = 1\r\n      Label2                   = 2\r\n"
           "      Compare                  = 0\r\n      JumpToTrue               = " +
           Label((i + 1) % lines) + "\r\n      JumpToFalse              = " + Label(i / 2) + "\r\n   END\r\n";
  }
  return b + "END\r\n";
}

// The line that LineBlock writes, built in memory.
std::unique_ptr<BaseFunction> Line(int i, int lines, const std::string& label, bool bad = false) {
  std::unique_ptr<Instruction> fnc;
  switch (i % 3) {
    case 0: {
      auto go = std::make_unique<FunctionGoTo>();
      go->JumpTo = Label((i * 7 + 3) % lines);
      fnc = std::move(go);
      break;
    }
    case 1: {
      auto beep = std::make_unique<FunctionBeep>();
      // A beep passes over a value that does not convert.
      if (!bad) beep->Intensity = '1';
      beep->Note = '6';
      beep->Period = '3';
      fnc = std::move(beep);
      break;
    }
    default: {
      auto compare = std::make_unique<FunctionIfThen>();
      // A comparison ends its block there; the rest is skipped line by line.
      if (bad) {
        fnc = std::move(compare);
        break;
      }
      compare->Label1 = "1";
      compare->Label2 = "2";
      compare->JumpToTrue = Label((i + 1) % lines);
      compare->JumpToFalse = Label(i / 2);
      fnc = std::move(compare);
    }
  }
  return std::make_unique<BaseFunction>(label, std::move(fnc));
}

const char* kHead =
    "VERSION 1.0\r\n"
    "BEGIN Configuration\r\n   ID                       = 7\r\n   Delay                    = 3\r\nEND\r\n"
    "BEGIN Register\r\n   Name                     = Count\r\nEND\r\n"
    "BEGIN Table\r\n   Name                     = Stock\r\n   MaxRecords               = 90\r\nEND\r\n";

// A file and the program it should give.
struct Expected {
  std::string file;
  Program program;
  ProgramFileRead read;
};

// The head and `lines` lines, about 250 bytes each. Lines whose number `bad`
// picks have a value that does not convert; lines `open` picks lose the
// "END" of their block.
void LargeProgram(Expected& e, int lines, const std::function<bool(int)>& bad = {},
                  const std::function<bool(int)>& open = {}) {
  e.file = kHead;
  e.program.Conf.ID = 7;
  e.program.Conf.Delay = 3;
  e.program.Registers.push_back(Register{"Count", Value("00")});
  Table stock;
  stock.Name = "Stock";
  stock.MaxRecords = 90;
  e.program.Tables.push_back(stock);
  for (int i = 0; i < lines; ++i) {
    const bool isBad = bad && bad(i);
    std::string block = LineBlock(i, lines, Label(i), isBad);
    if (open && open(i)) {
      // Read on into the next block, the line takes that block's label and
      // instruction: it is the next line, and no line of its own.
      block.resize(block.size() - 5);
    } else {
      e.program.AppendLine(Line(i, lines, Label(i), isBad));
    }
    e.file += block;
  }
  e.read.read = true;
}

// The program as its file would hold it, with what the read left aside.
std::string Everything(const Program& p, const ProgramFileRead& read) {
  LineBuffer out;
  p.Conf.OnSave(out);
  for (const Register& r : p.Registers) r.OnSave(out);
  for (const Table& t : p.Tables) t.OnSave(out);
  for (int32_t i = 1; i <= p.LineCount(); ++i) p.Line(i).OnSave(out);
  std::string text = out.Text();
  for (const std::string& label : read.dropped) text += "dropped " + label + "\n";
  text += "beyond the limit " + std::to_string(read.beyondLimit) + "\n";
  if (!p.Registers.empty()) text += "first register " + p.Registers.front().Value.ToText() + "\n";
  return text;
}

// Where two long texts first differ, by line; empty when they do not.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t line = 1, at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at])
    if (a[at++] == '\n') ++line;
  if (a.size() == b.size() && at == a.size()) return {};
  const size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t start = from == std::string::npos ? 0 : from + 1;
  return "line " + std::to_string(line) + ": \"" + a.substr(start, a.find('\n', start) - start) + "\" against \"" +
         b.substr(start, b.find('\n', start) - start) + "\"";
}

TEST_F(ProgramReadTest, EveryFileGivesTheProgramItHolds) {
  struct Case {
    const char* name;
    std::function<void(Expected&)> make;
  };
  const Case cases[] = {
      {"a large program", [](Expected& e) { LargeProgram(e, 12000); }},
      {"labels taken again, and lines past the limit",
       [](Expected& e) {
         e.file = "VERSION 1.0\r\n";
         const int lines = Program::kMaxLines + 300;
         std::set<std::string> taken;
         for (int i = 0; i < lines; ++i) {
           const std::string label = Label(i % 700 == 699 ? i - 20000 : i);
           e.file += LineBlock(1, lines, label);
           if (e.program.LineCount() == Program::kMaxLines) ++e.read.beyondLimit;
           else if (!taken.insert(label).second) e.read.dropped.push_back(label);
           else e.program.AppendLine(Line(1, lines, label));
         }
         e.read.read = true;
       }},
      {"values that do not convert",
       [](Expected& e) { LargeProgram(e, 12000, [](int i) { return i % 97 == 1 || i % 101 == 2; }); }},
      {"line blocks left open",
       [](Expected& e) {
         LargeProgram(e, 12000, {}, [](int i) { return i == 100 || i == 5000 || i == 11998; });
       }},
      {"a register after the lines",
       [](Expected& e) {
         LargeProgram(e, 12000);
         e.file += "BEGIN Register\r\n   Name                     = Late\r\nEND\r\n";
         e.program.Registers.push_back(Register{"Late", Value()});
       }},
      {"lines that end in a carriage return alone",
       [](Expected& e) {
         LargeProgram(e, 12000);
         std::erase(e.file, '\n');
       }},
      {"a line too long at the end",
       [](Expected& e) {
         Expected whole;
         LargeProgram(whole, 12000);
         // The long line is the second of a block after the whole program.
         const auto before = std::count(whole.file.begin(), whole.file.end(), '\n');
         e.file = whole.file + "BEGIN Function\r\n   Label                    = " + std::string(70000, 'x') + "\r\n";
         e.read.error = LoadStringResource(Text::LineTooLong) + std::to_string(before + 2);
       }},
      {"no version line",
       [](Expected& e) {
         Expected whole;
         LargeProgram(whole, 12000);
         e.file = whole.file.substr(13);
       }},
      {"a small program", [](Expected& e) { LargeProgram(e, 40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expected e;
    c.make(e);
    const fs::path path = dir / "large.app";
    std::ofstream(path, std::ios::binary) << e.file;
    Program p;
    const ProgramFileRead read = ReadProgramFile(path.string(), p);
    EXPECT_EQ(read.read, e.read.read);
    EXPECT_EQ(read.error, e.read.error);
    ASSERT_EQ(p.LineCount(), e.program.LineCount());
    EXPECT_EQ(FirstDifference(Everything(p, read), Everything(e.program, e.read)), "");
    // The label index knows every line where it is, and marks each line
    // that a line jumps to.
    std::vector<bool> jumpedTo(static_cast<size_t>(p.LineCount()) + 1);
    for (int32_t i = 1; i <= p.LineCount(); ++i)
      if (const Instruction* fnc = p.Line(i).Fnc.get())
        for (const std::string& target : fnc->JumpTargets())
          jumpedTo[static_cast<size_t>(p.IndexFromLabel(target))] = true;
    p.Labels().RecomputeMarks();
    for (int32_t i = 1; i <= p.LineCount(); ++i) {
      ASSERT_EQ(p.IndexFromLabel(p.Line(i).label()), i);
      ASSERT_EQ(p.Line(i).Jump, jumpedTo[static_cast<size_t>(i)]) << i;
    }
  }
}

// A read adds its lines after those the program has.
TEST_F(ProgramReadTest, LinesComeAfterThoseTheProgramHas) {
  Expected e;
  LargeProgram(e, 40);
  const fs::path path = dir / "small.app";
  std::ofstream(path, std::ios::binary) << e.file;
  Program p;
  p.AppendLine(std::make_unique<BaseFunction>("Kept", nullptr));
  ASSERT_TRUE(ReadProgramFile(path.string(), p).read);
  ASSERT_EQ(p.LineCount(), 41);
  EXPECT_EQ(p.Line(1).label(), "Kept");
  EXPECT_EQ(p.Line(2).label(), Label(0));
}

}  // namespace
}  // namespace kelvrin
