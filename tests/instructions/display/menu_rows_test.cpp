// Menus loaded or pasted without row keys take the rows of the window's
// model: choice N on row N, or on the model's last row when N is greater.
#include <gtest/gtest.h>

#include <fstream>

#include "instructions/display/function_menu.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "model/temp_folder.h"
#include "support/fakes.h"
#include "support/program_files.h"

namespace kelvrin::testing {
namespace {

const std::string E(1, '\x1b');
// Frame(body) gives ESC, '2', body, '|', ESC, as in the display tests.
std::string Frame(const std::string& body) { return E + "2" + body + "|" + E; }

// The five choices, all on, without a row key (an edited or older file).
const char* kMenuWithoutRows =
    "BEGIN Function\r\n"
    "   Label                    = Menu\r\n"
    "   BEGIN Menu\r\n"
    "      Key3                     = True\r\n"
    "      Key4                     = True\r\n"
    "      Key5                     = True\r\n"
    "      JumpTo1                  = Menu\r\n"
    "      JumpTo2                  = Menu\r\n"
    "      JumpTo3                  = Menu\r\n"
    "      JumpTo4                  = Menu\r\n"
    "      JumpTo5                  = Menu\r\n"
    "   END\r\n"
    "END\r\n";

// The locate and display frames of the five choices, on the given rows.
std::string ChoiceFrames(std::vector<int> rows) {
  std::string text;
  for (int n = 1; n <= 5; ++n)
    text += Frame(std::string("3") + char(32) + char(31 + rows[n - 1])) +
            Frame("F00" + std::string(1, char(34)) + std::to_string(n) + "-");
  return text;
}

std::vector<int> Rows(const FunctionMenu& m) { return {m.Row1, m.Row2, m.Row3, m.Row4, m.Row5}; }

struct ModelRows {
  const char* model;
  std::vector<int> rows;
};

// Lets gtest print a parameter by its model name.
void PrintTo(const ModelRows& m, std::ostream* os) { *os << m.model; }

class MenuRowsTest : public TempFolderTest, public ::testing::WithParamInterface<ModelRows> {
 protected:
  Harness h;
  void SetUp() override {
    TempFolderTest::SetUp();
    // Adds Quadrel 802 to the window's models before each test.
    h.window.models.push_back(FakeWindow::Model("Quadrel 802", 2, 16, 4, 4, 32));
  }
};

TEST_P(MenuRowsTest, LoadedWithoutRowKeys) {
  const std::string path = (dir / "m.app").string();
  std::ofstream(path, std::ios::binary) << "VERSION 1.0\r\n" << kMenuWithoutRows;
  // The .RVT file beside the program names the model that loading selects.
  std::ofstream(dir / "m.RVT", std::ios::binary) << GetParam().model << "\r\n";
  ASSERT_TRUE(testing::LoadProgramFile(h.ctx, path));
  ASSERT_EQ(h.window.ModelChoice(), GetParam().model);
  auto* menu = dynamic_cast<FunctionMenu*>(h.program().Line(1).Fnc.get());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Rows(*menu), GetParam().rows);

  h.program().Line(1).OffSet = 0;
  const std::string text = menu->OnCommand(h.ctx, 1);
  EXPECT_NE(text.find(ChoiceFrames(GetParam().rows)), std::string::npos);

  // The rows are the menu's own from now on: another model leaves them.
  h.window.SetModelChoice("Quadrel 874");
  // Rows fitted once count as given, so refitting to another model leaves them.
  menu->FitUngivenToModel(h.ctx.terminal());
  EXPECT_EQ(Rows(*menu), GetParam().rows);
}

TEST_P(MenuRowsTest, PastedWithoutRowKeys) {
  h.window.SetModelChoice(GetParam().model);
  ClipboardText paste(kMenuWithoutRows);
  std::string first;
  // The BEGIN Function line is read off first, as BaseFunction::OnLoad starts after it.
  ASSERT_TRUE(paste.ReadSourceLine(first));
  BaseFunction pasted;
  pasted.OnLoad(paste, h.ctx.terminal());
  auto* menu = dynamic_cast<FunctionMenu*>(pasted.Fnc.get());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Rows(*menu), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Models, MenuRowsTest,
                         ::testing::Values(ModelRows{"Quadrel 802", {1, 2, 2, 2, 2}},
                                           ModelRows{"Quadrel 831", {1, 2, 3, 4, 4}},
                                           ModelRows{"Quadrel 852", {1, 2, 3, 4, 5}}),
                         [](const ::testing::TestParamInfo<ModelRows>& info) {
                           // Each parameter's fifth row differs, so "2LastRow", "4LastRow" and
                           // "5LastRow" name the cases uniquely.
                           return std::to_string(info.param.rows[4]) + "LastRow";
                         });

TEST(MenuRows, GivenRowsStayWhateverTheModel) {
  ClipboardText paste(
      "      Row1                     = 3\r\n"
      "      Row5                     = 1\r\n"
      "   END\r\n");
  FunctionMenu menu;
  menu.OnLoad(paste);
  menu.FitUngivenToModel(testing::FakeWindow::Model("Small", 2, 16, 10, 7, 32));
  // Rows 1 and 5 were given and stay. Rows 2 to 4 land on row 2, the two-row model's last.
  EXPECT_EQ(Rows(menu), (std::vector<int>{3, 2, 2, 2, 1}));
}

TEST(MenuRows, ANewMenuFitsTheModel) {
  FunctionMenu menu;
  menu.FitUngivenToModel(testing::FakeWindow::Model("Quadrel 852", 8, 20, 15, 15, 32));
  // A new menu's rows were never given, so an eight-row model moves choice 5 from row 4 to row 5.
  EXPECT_EQ(Rows(menu), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace kelvrin::testing
