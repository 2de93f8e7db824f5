#include "model/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/ansi.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;

// Every text of every table comes back exactly, escapes resolved and in the
// program's single-byte form, and no longer than a text may be.
TEST(Texts, EveryTableLineComesBackWhole) {
  fs::path folder = fs::path(KELVRIN_TEST_DATA).parent_path().parent_path() / "resources" / "texts";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".tsv") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      // N<TAB>Name<TAB>text
      size_t tab = line.find('\t');
      ASSERT_NE(tab, std::string::npos) << line;
      size_t tab2 = line.find('\t', tab + 1);
      ASSERT_NE(tab2, std::string::npos) << line;
      int n = std::stoi(line.substr(0, tab));
      std::string want;
      for (size_t i = tab2 + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          char e = line[++i];
          want += e == 't' ? '\t' : e == 'n' ? '\n' : e;
        } else {
          want += line[i];
        }
      }
      want = Utf8ToAnsi(want);
      EXPECT_EQ(LoadStringResource(n), want) << entry.path().filename() << " text " << n;
      EXPECT_LE(want.size(), 512u) << "text " << n;
      ++checked;
    }
  }
  EXPECT_GT(checked, 380);
  EXPECT_EQ(LoadStringResource(0), "");
  EXPECT_EQ(LoadStringResource(-1), "");
  EXPECT_EQ(LoadStringResource(1), "Kelvrin");
}

// A name stands for its text's number.
TEST(Texts, NamesAreTheNumbersOfTheirTexts) {
  EXPECT_EQ(Text::AppTitle, 1);
  EXPECT_EQ(Text::ProgramHasNoInstructions, 293);
  EXPECT_EQ(LoadStringResource(Text::ProgramHasNoInstructions),
            "The program contains no instructions for the terminal.");
  EXPECT_EQ(Text::ExceptionKeyF1 + 3, Text::ExceptionKeyF4);
}

// Paths and system texts join messages in Windows-1252: what is UTF-8 is
// converted sequence by sequence, and a byte that is not stays as it is,
// whatever surrounds it.
TEST(SystemTextToMessage, ConvertsEachSequenceAndKeepsStrayBytes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"/tmp/a.app", "/tmp/a.app"},
      {"/home/j\xC3\xBCrgen/x.app", "/home/j\xFCrgen/x.app"},
      {"/tmp/prog\xFF\xFE.app", "/tmp/prog\xFF\xFE.app"},
      {"/home/j\xC3\xBCrgen/prog\xFF\xFE.app", "/home/j\xFCrgen/prog\xFF\xFE.app"},
      {"\xE2\x82\xAC 5", "\x80 5"},  // the euro sign
      {"\xE2\x82", "\xE2\x82"},      // cut short
      {"\xC0\xAF", "\xC0\xAF"},      // overlong "/"
      {"\xED\xA0\x80", "\xED\xA0\x80"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(SystemTextToMessage(c.in), c.out) << c.in;
}

TEST(Utf8SequenceLength, OnlyWellFormedSequencesCount) {
  struct Case {
    std::string text;
    size_t length;
  } cases[] = {
      {"a", 1},          {"\xC3\xA9", 2},         {"\xE2\x82\xAC", 3},
      {"\xF0\x9F\x98\x80", 4}, {"\xF4\x8F\xBF\xBF", 4}, {"\xF4\x90\x80\x80", 0},
      {"\xC1\xBF", 0},   {"\xE0\x9F\xBF", 0},     {"\xED\xBF\xBF", 0},
      {"\x80", 0},        {"\xFF", 0},              {"\xC3", 0},
      {"\xC3" "A", 0},       {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8SequenceLength(c.text, 0), c.length) << c.text;
}

}  // namespace
}  // namespace kelvrin
