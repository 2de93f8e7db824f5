// The table editor's rules on plain values: limits, new items and their
// names, the spin arrows, the number boxes, write-backs before navigation,
// name checks, the EAN 128 box, the type rules and the removals.
#include "settings_fixture.h"
#include "model/texts.h"
#include "ui/settings/table_editor.h"

namespace kelvrin::settingstest {
namespace {

using settings::TableEditor;
using Box = TableEditor::Box;

// Open builds the tables, loads a fresh editor over them, then clears bModified so each test sees
// only the changes made after loading.
class TableEditorTest : public SettingsTest {
 protected:
  TableEditor& Open(int tables, int fields = 2) {
    MakeTables(tables, fields);
    editor = std::make_unique<TableEditor>(ctx);
    editor->Load();
    window.program.bModified = false;
    return *editor;
  }
  // T(n) counts from 1, like the editor's table numbers.
  const Table& T(int n) { return window.program.Tables[n - 1]; }
  std::unique_ptr<TableEditor> editor;
};

// T1's stored alignment '1' shows as entry 1 of the alignment box and its fill ' ' as entry 0.
TEST_F(TableEditorTest, LoadShowsTheFirstTableAndItsFirstField) {
  auto& e = Open(3);
  EXPECT_EQ(e.Caption, "T1");
  EXPECT_EQ(e.txtTableNumber, "1");
  EXPECT_EQ(e.txtTableName, "T1");
  EXPECT_EQ(e.txtTableMax, "10");
  EXPECT_EQ(e.txtFieldNumber, "1");
  EXPECT_EQ(e.txtFieldName, "F1");
  EXPECT_EQ(e.txtFieldLen, "10");
  EXPECT_EQ(e.cmbFieldType, 0);
  EXPECT_EQ(e.cmbFieldAlign, 1);
  EXPECT_EQ(e.cmbFieldFill, 0);
  EXPECT_TRUE(e.cmdAddTableEnabled);
  EXPECT_TRUE(e.cmdRemoveTableEnabled);
  EXPECT_TRUE(e.CheckEAN128Enabled);
  EXPECT_FALSE(e.bBookChange);
}

// Fourteen tables plus one reaches the limit of 15: Add is disabled, a further click and
// AppendTable both add nothing, and one removal enables Add again.
TEST_F(TableEditorTest, FifteenTablesAtMost) {
  auto& e = Open(14);
  e.cmdAddTable_Click();
  EXPECT_EQ(window.program.Tables.size(), 15u);
  EXPECT_FALSE(e.cmdAddTableEnabled);
  e.cmdAddTable_Click();
  EXPECT_EQ(window.program.Tables.size(), 15u);
  EXPECT_FALSE(e.AppendTable("X", 1));
  e.cmdRemoveTable_Click();
  EXPECT_TRUE(e.cmdAddTableEnabled);
  EXPECT_EQ(window.program.Tables.size(), 14u);
  // The second editor is built before the tables are rebuilt; Load reads them as they stand when
  // it runs, so it starts with Add disabled.
  TableEditor again(ctx);
  MakeTables(15);
  again.Load();
  EXPECT_FALSE(again.cmdAddTableEnabled);
}

// With two tables, one removal leaves a single table and disables Remove, and a further click
// removes nothing.
TEST_F(TableEditorTest, OneTableCannotBeRemoved) {
  auto& e = Open(2);
  e.cmdRemoveTable_Click();
  EXPECT_FALSE(e.cmdRemoveTableEnabled);
  e.cmdRemoveTable_Click();
  EXPECT_EQ(window.program.Tables.size(), 1u);
}

// The tables are renamed to the resource default name plus their number, so the default naming can
// be checked against them.
TEST_F(TableEditorTest, NewTableTakesAFreeDefaultNameAndOneField) {
  MakeTables(4);
  for (int i = 1; i <= 4; ++i) window.program.Tables[i - 1].Name = LoadStringResource(Text::Table) + std::to_string(i);
  TableEditor e(ctx);
  e.Load();
  int two = 2;
  e.OnTableDisplay(two);
  // Table 2 is shown and removed, leaving Table1, Table3 and Table4 at positions 1 to 3.
  e.cmdRemoveTable_Click();
  e.cmdAddTable_Click();
  // The count is 4 again, and "Table4" is taken: the next free number.
  EXPECT_EQ(T(4).Name, LoadStringResource(Text::Table) + "5");
  EXPECT_EQ(T(4).MaxRecords, 0);
  ASSERT_EQ(T(4).Fields.size(), 1u);
  const Field& f = T(4).Fields[0];
  EXPECT_EQ(f.Name, LoadStringResource(Text::Field) + "1");
  EXPECT_EQ(f.Size, 32);
  EXPECT_EQ(f.Alignment, '1');
  EXPECT_EQ(f.Fill, ' ');
  EXPECT_EQ(f.CharacterFrom, ' ');
  EXPECT_EQ(f.CharacterTo, 'z');
  EXPECT_EQ(e.txtTableNumber, "4");
  EXPECT_TRUE(window.program.bModified);
  // Cancel does not undo an addition or a removal: both already changed the program, so 4 tables
  // remain.
  e.Cancel();
  EXPECT_EQ(window.program.Tables.size(), 4u);
}

// Each step writes the typed values back first, even when it is stopped at an end, as when
// stepping back from table 1 or forward from table 3.
TEST_F(TableEditorTest, SpinStopsAtBothEndsAndWritesBack) {
  auto& e = Open(3);
  e.txtTableName = "First";
  e.txtTableMax = "7";
  e.StepTable(-1);
  EXPECT_EQ(e.shownTable, 1);
  EXPECT_EQ(T(1).Name, "First");
  EXPECT_EQ(T(1).MaxRecords, 7);
  e.StepTable(+1);
  e.StepTable(+1);
  e.txtTableName = "Last";
  e.StepTable(+1);
  EXPECT_EQ(e.shownTable, 3);
  EXPECT_EQ(T(3).Name, "Last");
  e.txtFieldName = "G";
  e.StepField(+1);
  e.StepField(+1);
  EXPECT_EQ(e.shownField, 2);
  EXPECT_EQ(T(3).Fields[0].Name, "G");
  e.StepField(-1);
  EXPECT_EQ(e.txtFieldName, "G");
}

struct NumberCase {
  std::string typed;
  int shown;
};

// A number of 0 or above the count shows the last table, an empty box shows table 1, and any valid
// number shows that table; LeaveBox accepts every case.
TEST_F(TableEditorTest, LeavingTheTableNumberShowsThatTableOrTheLast) {
  for (const NumberCase& c : {NumberCase{"0", 4}, NumberCase{"9", 4}, NumberCase{"", 1},
                              NumberCase{"3", 3}, NumberCase{"2", 2}}) {
    auto& e = Open(4);
    int two = 2;
    e.OnTableDisplay(two);
    e.SetTableNumberText(c.typed);
    EXPECT_TRUE(e.LeaveBox(Box::TableNumber));
    EXPECT_EQ(e.shownTable, c.shown) << c.typed;
    EXPECT_EQ(e.txtTableNumber, std::to_string(c.shown)) << c.typed;
  }
}

TEST_F(TableEditorTest, NavigationWritesBackTypedEditsAndTheSameNumberKeepsThem) {
  auto& e = Open(3);
  e.txtTableName = "Renamed";
  e.txtFieldName = "Typed";
  // The number box left unchanged: nothing written, nothing reloaded.
  e.LeaveBox(Box::TableNumber);
  EXPECT_EQ(e.txtTableName, "Renamed");
  EXPECT_EQ(T(1).Name, "T1");
  // Another number: field, then table written back.
  e.SetTableNumberText("2");
  e.LeaveBox(Box::TableNumber);
  EXPECT_EQ(T(1).Name, "Renamed");
  EXPECT_EQ(T(1).Fields[0].Name, "Typed");
  EXPECT_EQ(e.txtTableName, "T2");
  // Add Field writes the shown field back first.
  e.txtFieldName = "Kept";
  // With 2 fields in T2, Add Field makes a third field, named with the resource default plus "3",
  // and shows it.
  e.cmdAddField_Click();
  EXPECT_EQ(T(2).Fields[0].Name, "Kept");
  EXPECT_EQ(T(2).Fields.size(), 3u);
  EXPECT_EQ(e.txtFieldName, LoadStringResource(Text::Field) + "3");
}

TEST_F(TableEditorTest, AddTableAndARemovalWriteBackTypedEditsFirst) {
  auto& e = Open(2, 3);
  e.txtTableName = "Named";
  // The typed "1,500" is stored as 1500, so a comma in the maximum is accepted.
  e.txtTableMax = "1,500";
  e.StepField(+1);
  e.txtFieldName = "Second";
  e.cmdRemoveField_Click();  // field 2 goes; what was typed reached it first
  EXPECT_EQ(T(1).Name, "Named");
  EXPECT_EQ(T(1).MaxRecords, 1500);
  EXPECT_EQ(T(1).Fields.size(), 2u);
  // Removing field 2 of 3 moves F3 to position 2, and the editor shows it there.
  EXPECT_EQ(T(1).Fields[1].Name, "F3");
  EXPECT_EQ(e.txtFieldName, "F3");
  e.txtFieldName = "Third";
  e.txtTableName = "Again";
  e.cmdAddTable_Click();
  EXPECT_EQ(T(1).Fields[1].Name, "Third");
  EXPECT_EQ(T(1).Name, "Again");
  // The new table becomes table 3 and is shown.
  EXPECT_EQ(e.shownTable, 3);
}

TEST_F(TableEditorTest, WriteBacksGoToTheShownPositionsNotTheTypedNumber) {
  auto& e = Open(3);
  e.txtTableName = "One";
  e.SetTableNumberText("3");  // typed, not applied
  // Ok writes back to the shown table 1; the typed but unapplied "3" does not choose the target.
  e.Ok();
  EXPECT_EQ(e.closed, TableEditor::Closed::Ok);
  EXPECT_EQ(T(1).Name, "One");
  EXPECT_EQ(T(3).Name, "T3");
  EXPECT_TRUE(window.program.bModified);
}

TEST_F(TableEditorTest, CancelDropsWhatWasNotWrittenBack) {
  auto& e = Open(2);
  e.txtTableName = "Lost";
  e.txtFieldLen = "3";
  // Cancel writes nothing back, so the typed name and length are lost.
  e.Cancel();
  EXPECT_EQ(e.closed, TableEditor::Closed::Cancel);
  EXPECT_EQ(T(1).Name, "T1");
  EXPECT_EQ(T(1).Fields[0].Size, 10);
}

struct NameCase {
  std::string name;
  // A nonzero value is the resource id of the expected error message.
  int text;  // 0: accepted
};

TEST_F(TableEditorTest, TableNamesAreCheckedBeforeTheyAreWritten) {
  // The duplicate check is case-sensitive, so "t2" passes while "T2" collides with table 2; an
  // empty name, '/', ':' and ".." are refused.
  for (const NameCase& c : {NameCase{"T2", Text::TableNameUsed}, NameCase{"t2", 0},
                            NameCase{"", Text::TableNameInvalid}, NameCase{"a/b", Text::TableNameInvalid},
                            NameCase{"a:b", Text::TableNameInvalid}, NameCase{"..", Text::TableNameInvalid},
                            NameCase{"Ok Name", 0}}) {
    auto& e = Open(2);
    ui.messages.clear();
    // The field tab is selected first so that the test can see a refusal switch back to the table
    // tab (0).
    e.tab = 1;
    e.txtTableName = c.name;
    e.StepTable(+1);
    if (c.text == 0) {
      EXPECT_TRUE(ui.messages.empty()) << c.name;
      EXPECT_EQ(T(1).Name, c.name);
      EXPECT_EQ(e.shownTable, 2);
    } else {
      ASSERT_EQ(ui.messages.size(), 1u) << c.name;
      EXPECT_EQ(ui.messages[0].text, LoadStringResource(c.text));
      EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
      EXPECT_EQ(e.shownTable, 1) << c.name;
      EXPECT_EQ(T(1).Name, "T1");
      EXPECT_EQ(e.tab, 0);
      EXPECT_EQ(e.focusRequest, Box::TableName);
      // A refused name also blocks Ok: the editor stays open with closed still No.
      e.Ok();
      EXPECT_EQ(e.closed, TableEditor::Closed::No);
    }
  }
}

// A name loaded from the program is not checked while it is left unedited, so an invalid "a/b"
// lets navigation and LeaveBox pass without a message.
TEST_F(TableEditorTest, NamesFromTheFileAreRefusedOnlyOnceEdited) {
  MakeTables(2);
  window.program.Tables[0].Name = "a/b";
  TableEditor e(ctx);
  e.Load();
  e.StepTable(+1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(e.shownTable, 2);
  EXPECT_TRUE(e.LeaveBox(Box::TableName));
}

TEST_F(TableEditorTest, LeavingTheNameBoxChecksDuplicatesExactly) {
  auto& e = Open(3);
  e.txtTableName = "T3";
  EXPECT_FALSE(e.LeaveBox(Box::TableName));
  // The comparison is exact, so a trailing space makes "T3 " a different name.
  e.txtTableName = "T3 ";
  EXPECT_TRUE(e.LeaveBox(Box::TableName));
  e.txtFieldName = "F2";
  EXPECT_FALSE(e.LeaveBox(Box::FieldName));
  EXPECT_EQ(ui.messages.back().text, LoadStringResource(Text::FieldNameUsed));
  // A duplicate field name switches to the field tab (1), and stepping is refused while it stands,
  // so the shown field stays 1.
  EXPECT_EQ(e.tab, 1);
  e.StepField(+1);
  EXPECT_EQ(e.shownField, 1);
  e.txtFieldName = "F3";
  EXPECT_TRUE(e.LeaveBox(Box::FieldName));
}

// Ticking the box on table 2 sets the fixed name and a maximum of 1 and locks the name and type
// boxes; the write-back happens on navigation.
TEST_F(TableEditorTest, Ean128TickAndUntick) {
  auto& e = Open(3);
  int two = 2;
  e.OnTableDisplay(two);
  e.CheckEAN128 = true;
  e.CheckEAN128_Click();
  EXPECT_EQ(e.txtTableName, "EAN128tb");
  EXPECT_EQ(e.txtTableMax, "1");
  EXPECT_FALSE(e.txtTableNameEnabled);
  EXPECT_FALSE(e.cmbFieldTypeEnabled);
  e.StepTable(+1);
  EXPECT_EQ(T(2).Name, "EAN128tb");
  EXPECT_EQ(T(2).MaxRecords, 1);
  // With table 2 marked, the box is unticked and disabled on every other table; back on table 2 it
  // is ticked and enabled again.
  EXPECT_FALSE(e.CheckEAN128);
  EXPECT_FALSE(e.CheckEAN128Enabled);
  e.StepTable(-1);
  EXPECT_TRUE(e.CheckEAN128);
  EXPECT_TRUE(e.CheckEAN128Enabled);
  EXPECT_EQ(e.cmbFieldType, 0);
  e.CheckEAN128 = false;
  e.CheckEAN128_Click();
  // Unticking restores the default name for position 2 (resource name plus "2") but leaves the
  // maximum at 1.
  EXPECT_EQ(e.txtTableName, LoadStringResource(Text::Table) + "2");
  EXPECT_EQ(e.txtTableMax, "1");
  EXPECT_TRUE(e.txtTableNameEnabled);
  e.Ok();
  EXPECT_EQ(T(2).Name, LoadStringResource(Text::Table) + "2");
  EXPECT_EQ(T(2).MaxRecords, 1);
}

// A table loaded with the fixed name counts as marked: table 1's box is disabled, and table 2
// shows a maximum of 1 over the stored 5 and field type 0 over the stored 2; Ok stores the shown
// values.
TEST_F(TableEditorTest, Ean128TableShowsMaximumOneAndStoresNormalFields) {
  MakeTables(2);
  window.program.Tables[1].Name = "EAN128tb";
  window.program.Tables[1].MaxRecords = 5;
  window.program.Tables[1].Fields[0].FieldType = 2;
  TableEditor e(ctx);
  e.Load();
  EXPECT_FALSE(e.CheckEAN128Enabled);
  e.StepTable(+1);
  EXPECT_EQ(e.txtTableMax, "1");
  EXPECT_EQ(e.cmbFieldType, 0);
  EXPECT_EQ(e.txtFieldFrom, " ");
  EXPECT_EQ(e.txtFieldTo, "z");
  EXPECT_TRUE(e.grpFieldEnabled);
  e.Ok();
  EXPECT_EQ(T(2).MaxRecords, 1);
  EXPECT_EQ(T(2).Fields[0].FieldType, 0);
}

// Choosing type 1 sets length 8, alignment 0, fill 1 and the range "0" to ":" and locks the range
// group; type 2 sets "-" to "9"; type 0 restores " " to "z" but keeps the length and fill.
TEST_F(TableEditorTest, TypeTransitions) {
  auto& e = Open(1);
  e.txtFieldFrom = "A";
  e.SelectFieldType(0);
  EXPECT_EQ(e.txtFieldFrom, "A");
  e.SelectFieldType(1);
  EXPECT_EQ(e.txtFieldLen, "8");
  EXPECT_EQ(e.cmbFieldAlign, 0);
  EXPECT_EQ(e.cmbFieldFill, 1);
  EXPECT_EQ(e.txtFieldFrom + e.txtFieldTo, "0:");
  EXPECT_FALSE(e.grpFieldEnabled);
  e.SelectFieldType(2);
  EXPECT_EQ(e.txtFieldFrom + e.txtFieldTo, "-9");
  e.SelectFieldType(0);
  EXPECT_EQ(e.txtFieldFrom + e.txtFieldTo, " z");
  EXPECT_EQ(e.txtFieldLen, "8");
  EXPECT_EQ(e.cmbFieldFill, 1);
  EXPECT_TRUE(e.grpFieldEnabled);
}

TEST_F(TableEditorTest, LengthAndRangeRules) {
  auto& e = Open(1);
  // A length of 0 or 99 becomes 32 and an empty length becomes 1; 12 is within range and kept.
  for (auto [typed, shown] : std::vector<std::pair<std::string, std::string>>{
           {"0", "32"}, {"99", "32"}, {"", "1"}, {"12", "12"}}) {
    e.txtFieldLen = typed;
    e.LeaveBox(Box::FieldLen);
    EXPECT_EQ(e.txtFieldLen, shown) << typed;
  }
  for (auto [typed, shown] : std::vector<std::pair<std::string, std::string>>{
           {"~", "z"}, {"", " "}, {"\x01", " "}, {"a", "a"}}) {
    e.txtFieldTo = typed;
    e.LeaveBox(Box::FieldTo);
    EXPECT_EQ(e.txtFieldTo, shown) << typed;
  }
}

// Codes with no list entry show as -1 and leave the range group enabled; Ok stores the edited name
// but keeps the unlisted codes unchanged.
TEST_F(TableEditorTest, UnlistedCodesShowNoEntryAndAreKept) {
  MakeTables(1);
  Field& f = window.program.Tables[0].Fields[0];
  f.FieldType = 7;
  f.Alignment = 'x';
  f.Fill = '*';
  f.CharacterFrom = 'b';
  TableEditor e(ctx);
  e.Load();
  EXPECT_EQ(e.cmbFieldType, -1);
  EXPECT_EQ(e.cmbFieldAlign, -1);
  EXPECT_EQ(e.cmbFieldFill, -1);
  EXPECT_TRUE(e.grpFieldEnabled);
  EXPECT_EQ(e.txtFieldFrom, "b");
  e.txtFieldName = "N";
  e.Ok();
  EXPECT_EQ(f.FieldType, 7);
  EXPECT_EQ(f.Alignment, 'x');
  EXPECT_EQ(f.Fill, '*');
  EXPECT_EQ(f.Name, "N");
}

// Twenty-nine fields plus one reaches the limit of 30 and disables Add Field. The button follows
// the typed table number: table 2 still has 29 fields, while "", "0" and "3" name no table and
// disable it.
TEST_F(TableEditorTest, AddFieldFollowsTheNumberBoxAndTheThirtyLimit) {
  auto& e = Open(2, 29);
  EXPECT_TRUE(e.cmdAddFieldEnabled);
  e.cmdAddField_Click();
  EXPECT_FALSE(e.cmdAddFieldEnabled);
  e.SetTableNumberText("2");
  EXPECT_TRUE(e.cmdAddFieldEnabled);
  for (const char* none : {"", "0", "3"}) {
    e.SetTableNumberText(none);
    EXPECT_FALSE(e.cmdAddFieldEnabled) << none;
  }
  e.SetTableNumberText("1");
  e.cmdRemoveField_Click();
  EXPECT_TRUE(e.cmdAddFieldEnabled);
}

TEST_F(TableEditorTest, RemovalsOfAUsedTableAskAndGoToTheLine) {
  auto& e = Open(3);
  AddLine<FunctionBeep>();
  AddLine<FunctionLoop>([](auto& f) { f.Table1 = 1; });
  // Each Cancel answer closes one warning and removes nothing, leaving the editor open.
  ui.answers = {MsgResult::Cancel, MsgResult::Cancel};
  e.cmdRemoveTable_Click();
  e.cmdRemoveField_Click();
  EXPECT_EQ(window.program.Tables.size(), 3u);
  EXPECT_EQ(T(1).Fields.size(), 2u);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].text.find(LoadStringResource(Text::TableInUseCannotRemove)), std::string::npos);
  EXPECT_NE(ui.messages[1].text.find(LoadStringResource(Text::TableInUseFieldsCannotRemove)), std::string::npos);
  EXPECT_EQ(e.closed, TableEditor::Closed::No);
  ui.answers = {MsgResult::Ok};
  e.cmdRemoveField_Click();
  EXPECT_EQ(e.closed, TableEditor::Closed::GoToLine);
  EXPECT_TRUE(e.bBookChange);
  EXPECT_EQ(window.bookmarks, std::vector<int32_t>{2});
  EXPECT_TRUE(e.Unload());
}

TEST_F(TableEditorTest, RemovingATableRenumbersAndShowsTheNextOne) {
  auto& e = Open(3);
  FunctionText& text = AddLine<FunctionText>([](auto& f) { f.Table = 3; });
  int two = 2;
  e.OnTableDisplay(two);
  // Removing table 2 lowers the text line's table from 3 to 2, and position 2 now shows T3.
  e.cmdRemoveTable_Click();
  EXPECT_EQ(window.program.Tables.size(), 2u);
  EXPECT_EQ(text.Table, 2);
  EXPECT_EQ(e.shownTable, 2);
  EXPECT_EQ(e.txtTableName, "T3");
  e.cmdRemoveTable_Click();  // T3 is used now: warning, answered OK
  EXPECT_EQ(e.closed, TableEditor::Closed::GoToLine);
  EXPECT_TRUE(window.program.bModified);
}

// The fake window counts its PutCurrentLineAway calls so the test can check that Load makes
// exactly one.
TEST_F(TableEditorTest, LoadPutsTheCurrentLineAway) {
  struct Window : FakeWindow {
    void PutCurrentLineAway() override { ++putAway; }
    int putAway = 0;
  };
  Window w;
  Context c{w, ui, state};
  w.program.AppendLine(std::make_unique<BaseFunction>("A", std::make_unique<FunctionBeep>()));
  w.program.Tables.resize(1);
  TableEditor e(c);
  e.Load();
  EXPECT_EQ(w.putAway, 1);
}

}  // namespace
}  // namespace kelvrin::settingstest
