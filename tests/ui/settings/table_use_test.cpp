// The table use check on a case of each instruction type, the warning text
// and its two answers, and the renumbering of the table positions lines hold.
#include "settings_fixture.h"
#include "support/builders.h"
#include "ui/settings/table_use.h"

namespace kelvrin::settingstest {
namespace {

using settings::RenumberTables;
using settings::TableInUse;
using settings::TableUsedBy;

using testing::MakerOf;

struct UseCase {
  const char* name;
  testing::InstructionMaker make;
  // The expected use refers to table 2.
  bool uses;  // of table 2
};

// Whether a member counts depends on the flag set beside it. FunctionText's Table counts with the
// default Flag but not with Flag 2. In "compare other kind", Index1 is ignored under Flag1 = 1,
// and Table2 is ignored under Flag2 = 3.
const std::vector<UseCase>& UseCases() {
  static const std::vector<UseCase> cases = {
      {"remark field", MakerOf<FunctionRemark>([](auto& f) { f.Flag3 = 1; f.Table3 = 2; }), true},
      {"remark register", MakerOf<FunctionRemark>([](auto& f) { f.Flag3 = 2; f.Table3 = 2; }), false},
      {"message field", MakerOf<FunctionMessage>([](auto& f) { f.Flag1 = 1; f.Table1 = 2; }), true},
      {"message constant", MakerOf<FunctionMessage>([](auto& f) { f.Table2 = 2; }), false},
      {"beep", MakerOf<FunctionBeep>([](auto&) {}), false},
      {"clear", MakerOf<FunctionClear>([](auto&) {}), false},
      {"barcode field", MakerOf<FunctionBarcode>([](auto& f) { f.Table = 2; }), true},
      {"text field", MakerOf<FunctionText>([](auto& f) { f.Table = 2; }), true},
      {"text register", MakerOf<FunctionText>([](auto& f) { f.Flag = 2; f.Table = 2; }), false},
      {"number field", MakerOf<FunctionNumber>([](auto& f) { f.Table = 2; }), true},
      {"date field", MakerOf<FunctionDate>([](auto& f) { f.Table = 2; }), true},
      {"time field", MakerOf<FunctionTime>([](auto& f) { f.Table = 2; }), true},
      {"time register", MakerOf<FunctionTime>([](auto& f) { f.Flag = 2; f.Table = 2; }), false},
      {"menu", MakerOf<FunctionMenu>([](auto&) {}), false},
      {"loop increased", MakerOf<FunctionLoop>([](auto& f) { f.Increase2 = true; f.Table2 = 2; }), true},
      {"loop not increased", MakerOf<FunctionLoop>([](auto& f) { f.Table3 = 2; f.Table1 = 1; }), false},
      {"compare field", MakerOf<FunctionIfThen>([](auto& f) { f.Flag2 = 1; f.Table2 = 2; }), true},
      {"compare pointer", MakerOf<FunctionIfThen>([](auto& f) { f.Flag1 = 3; f.Index1 = 2; }), true},
      {"compare other kind",
       MakerOf<FunctionIfThen>([](auto& f) { f.Flag1 = 1; f.Index1 = 2; f.Flag2 = 3; f.Table2 = 2; }),
       false},
      {"jump", MakerOf<FunctionGoTo>([](auto&) {}), false},
      {"operation result", MakerOf<FunctionOperation>([](auto& f) { f.Table1 = 2; }), true},
      {"operation pointer", MakerOf<FunctionOperation>([](auto& f) { f.Flag3 = 3; f.Index3 = 2; }), true},
      {"operation register",
       MakerOf<FunctionOperation>([](auto& f) { f.Flag1 = 2; f.Table1 = 2; f.Index2 = 2; }), false},
      {"find value", MakerOf<FunctionFind>([](auto& f) { f.Flag = 1; f.Table = 2; }), true},
      {"find searched", MakerOf<FunctionFind>([](auto& f) { f.InTable = 2; }), true},
      {"find constant", MakerOf<FunctionFind>([](auto& f) { f.Table = 2; }), false},
  };
  return cases;
}

// Each line is built on its own, outside the program, and no case may show a message.
TEST_F(SettingsTest, EachTypeUsesATableOnlyThroughItsReadMembers) {
  MakeTables(3);
  for (const UseCase& c : UseCases()) {
    BaseFunction line("X", c.make());
    EXPECT_EQ(TableUsedBy(ctx, line, 2), c.uses) << c.name;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsTest, TableInUseCountsLinesOnceAndNamesTheLowest) {
  MakeTables(3);
  AddLine<FunctionBeep>();
  AddLine<FunctionBeep>();
  AddLine<FunctionOperation>([](auto& f) { f.Table1 = 1; f.Flag2 = 1; f.Table2 = 1; });
  AddLine<FunctionText>([](auto& f) { f.Flag = 2; });
  AddLine<FunctionBeep>();
  AddLine<FunctionBeep>();
  AddLine<FunctionLoop>([](auto& f) { f.Table1 = 1; });
  auto use = TableInUse(ctx, 1);
  EXPECT_EQ(use.count, 2);
  EXPECT_EQ(use.position, 3);
  EXPECT_EQ(use.label, "L3");
  EXPECT_EQ(TableInUse(ctx, 3).count, 0);
  // An unused table gives a count of 0 and a position of 0.
  EXPECT_EQ(TableInUse(ctx, 3).position, 0);
}

// A line with no instruction shows an error box with no icon and counts as not using the table, so
// only the text line is counted.
TEST_F(SettingsTest, ALineWithoutInstructionShowsTheLiteralBoxAndPasses) {
  MakeTables(3);
  window.program.AppendLine(std::make_unique<BaseFunction>("Bare", nullptr));
  FunctionText& text = AddLine<FunctionText>([](auto& f) { f.Table = 3; });
  EXPECT_EQ(TableInUse(ctx, 3).count, 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error: Case Unknown in TableUsedBy()");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::None);
  // Renumbering shows the same box for the bare line and still lowers the text line's table from 3
  // to 2.
  RenumberTables(ctx, 1);
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(text.Table, 2);
}

TEST_F(SettingsTest, WarningTextIsExact) {
  // The third argument picks the wording for a field removal, and the two parts are separated by
  // two CRLF pairs.
  EXPECT_EQ(settings::TableInUseWarning("Stock", 2, false),
            "The table \"Stock\" is used by 2 program line(s) and cannot be removed.\r\n\r\n"
            "Press OK to go to the first line that uses \"Stock\", or Cancel to return to the "
            "table editor.");
  EXPECT_EQ(settings::TableInUseWarning("T", 1, true),
            "The table \"T\" is used by 1 program line(s), so none of its fields can be removed."
            "\r\n\r\nPress OK to go to the first line that uses \"T\", or Cancel to return to the "
            "table editor.");
}

TEST_F(SettingsTest, WarningAnswersGoToTheLineOrNothing) {
  settings::TableUse use{2, "L3", 3};
  // The answers are used in order: Cancel returns false and bookmarks nothing; OK returns true and
  // bookmarks the use's position, 3.
  ui.answers = {MsgResult::Cancel, MsgResult::Ok};
  EXPECT_FALSE(settings::AskGoToUsingLine(ctx, "T1", use, false));
  EXPECT_TRUE(window.bookmarks.empty());
  EXPECT_TRUE(settings::AskGoToUsingLine(ctx, "T1", use, true));
  EXPECT_EQ(window.bookmarks, std::vector<int32_t>{3});
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
}

// Every table member of every type, set below, equal to and above 3, in use
// or not; removing table 3 lowers only those above it. Fields and registers
// stay.
TEST_F(SettingsTest, RenumberingLowersEveryMemberAboveTheRemovedTable) {
  // Removing table 3 turns 4 into 3 and 5 into 4, while 1, 2 and 3 stay; pointer indexes follow
  // the same rule, so IfThen's Index1 goes from 4 to 3.
  MakeTables(5);
  AddLine<FunctionRemark>([](auto& f) {
    f.Flag1 = 1; f.Table1 = 2; f.Table2 = 3; f.Flag3 = 1; f.Table3 = 4; f.Table4 = 5;
    f.Field4 = 4; f.Register4 = 5;
  });
  AddLine<FunctionMessage>([](auto& f) { f.Table1 = 5; f.Flag2 = 2; f.Table2 = 4; f.Table3 = 3; });
  AddLine<FunctionText>([](auto& f) { f.Table = 4; f.Field = 5; f.Register = 4; });
  AddLine<FunctionDate>([](auto& f) { f.Flag = 2; f.Table = 5; });
  AddLine<FunctionBarcode>([](auto& f) { f.Table = 1; });
  AddLine<FunctionLoop>([](auto& f) { f.Table1 = 4; f.Increase2 = false; f.Table2 = 5; f.Table3 = 3; });
  AddLine<FunctionIfThen>([](auto& f) {
    f.Flag1 = 3; f.Index1 = 4; f.Table1 = 5; f.Table2 = 2; f.Index2 = 5; f.Field1 = 5; f.Register2 = 5;
  });
  AddLine<FunctionOperation>([](auto& f) {
    f.Table1 = 5; f.Table2 = 3; f.Table3 = 4; f.Index1 = 1; f.Index2 = 4; f.Index3 = 5; f.Field3 = 4;
  });
  AddLine<FunctionFind>([](auto& f) { f.Table = 4; f.InTable = 5; f.InField = 4; f.Register = 5; });
  AddLine<FunctionMenu>();
  RenumberTables(ctx, 3);

  // A line matches only when it starts with the padded key and "= ", so "Table" does not match a
  // "Table1" line. Matches keep the saved order, not the order of names.
  auto keys = [&](int32_t pos, std::vector<std::string> names) {
    std::vector<std::string> got;
    for (const std::string& line : Saved(pos))
      for (const std::string& n : names)
        if (line.rfind(K(n, ""), 0) == 0) got.push_back(line);
    return got;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(keys(1, {"Table1", "Table2", "Table3", "Table4", "Field4", "Register4"}),
            (V{K("Table1", "2"), K("Table2", "3"), K("Table3", "3"), K("Table4", "4"),
               K("Field4", "4"), K("Register4", "5")}));
  EXPECT_EQ(keys(2, {"Table1", "Table2", "Table3"}),
            (V{K("Table1", "4"), K("Table2", "3"), K("Table3", "3")}));
  EXPECT_EQ(keys(3, {"Table", "Field", "Register"}),
            (V{K("Table", "3"), K("Field", "5"), K("Register", "4")}));
  EXPECT_EQ(keys(4, {"Table"}), (V{K("Table", "4")}));
  EXPECT_EQ(keys(5, {"Table"}), (V{K("Table", "1")}));
  EXPECT_EQ(keys(6, {"Table1", "Table2", "Table3"}),
            (V{K("Table1", "3"), K("Table2", "4"), K("Table3", "3")}));
  EXPECT_EQ(keys(7, {"Table1", "Table2", "Field1", "Register2", "Index1", "Index2"}),
            (V{K("Table1", "4"), K("Table2", "2"), K("Field1", "5"), K("Register2", "5"),
               K("Index1", "3"), K("Index2", "4")}));
  EXPECT_EQ(keys(8, {"Table1", "Table2", "Table3", "Field3", "Index1", "Index2", "Index3"}),
            (V{K("Table1", "4"), K("Table2", "3"), K("Table3", "3"), K("Field3", "4"),
               K("Index1", "1"), K("Index2", "3"), K("Index3", "4")}));
  EXPECT_EQ(keys(9, {"Table", "Register", "InTable", "InField"}),
            (V{K("Table", "3"), K("Register", "5"), K("InTable", "4"), K("InField", "4")}));
}

// No table lies above table 5, so nothing is lowered and the saved lines stay the same.
TEST_F(SettingsTest, RemovingTheLastTableMovesNothing) {
  MakeTables(5);
  AddLine<FunctionOperation>([](auto& f) { f.Table1 = 4; f.Index3 = 4; });
  auto before = Saved(1);
  RenumberTables(ctx, 5);
  EXPECT_EQ(Saved(1), before);
}

}  // namespace
}  // namespace kelvrin::settingstest
