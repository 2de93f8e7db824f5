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

}  // namespace
}  // namespace kelvrin
