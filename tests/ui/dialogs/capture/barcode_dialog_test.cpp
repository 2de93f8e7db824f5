// The barcode dialogs' rows, exclusions, fill order, read-back and the
// EAN 128 table rule, without windows.
#include <gtest/gtest.h>

#include <set>

#include "capture_dialogs_fixture.h"
#include "model/texts.h"

namespace kelvrin::capture_test {
namespace {

using capture::BarcodeDialog;
using kelvrin::kGrayed;
using kelvrin::kTicked;
using kelvrin::kUnticked;
// Tests the barcode line dialog, with its main and further ("other") row sets, through
// DialogHarness without real windows. Add puts lines on the program, Draw fills the rows from a
// line, Click and BoxEdited act as the user, and Update reads the rows back into the
// FunctionBarcode. When ticking the EAN 128 row needs the reserved table, the dialog drives a
// tables editor. FakeTablesEditor logs each call into the fixture's calls and changes the program
// as the editor would, so tests can check both the order of calls and the tables that result.
// ui.answers supplies replies to message boxes, and ui.messages records the boxes shown.
constexpr BarcodeDialog M = BarcodeDialog::Main;
constexpr BarcodeDialog O = BarcodeDialog::Other;

// Records the editor's operations in the order they are called and acts on
// the program as the editor does.
class FakeTablesEditor : public TablesEditorWindow {
 public:
  // Holds references only: the fixture owns both the program and the call log, and each outlives
  // the editor made in UseEditor.
  FakeTablesEditor(Program& p, std::vector<std::string>& calls) : p_(p), calls_(calls) {}
  bool AppendTable(const std::string& name, int32_t maxRecords) override {
    calls_.push_back("AppendTable " + name + " " + std::to_string(maxRecords));
    // The call is logged before the limit check, so a refused sixteenth table still shows in the
    // log; with 15 tables present, nothing is appended.
    if (p_.Tables.size() >= 15) return false;
    Table t;
    t.Name = name;
    t.MaxRecords = maxRecords;
    p_.Tables.push_back(t);
    return true;
  }
  // Returns the current table count; after the reserved table is appended to two tables this is 3,
  // which matches the "OnTableDisplay 3" the dialog is expected to log next.
  int OnTableEnabled() override {
    calls_.push_back("OnTableEnabled");
    return static_cast<int>(p_.Tables.size());
  }
  void OnTableDisplay(int& n) override { calls_.push_back("OnTableDisplay " + std::to_string(n)); }
  // Adds to the last table, so it needs a table to exist; in the expected sequence it only follows
  // a successful AppendTable.
  void cmdAddField_Click() override {
    calls_.push_back("cmdAddField_Click");
    Field f;
    f.Name = LoadStringResource(Text::Field) + "1";
    f.Size = 32;
    p_.Tables.back().Fields.push_back(f);
  }
  void SetAddTableEnabled(bool e) override { calls_.push_back(std::string("SetAddTableEnabled ") + (e ? "1" : "0")); }
  void SetCheckEAN128(bool t) override { calls_.push_back(std::string("SetCheckEAN128 ") + (t ? "1" : "0")); }
  void CheckEAN128_Click() override { calls_.push_back("CheckEAN128_Click"); }
  void SetTab(int tab) override { calls_.push_back("SetTab " + std::to_string(tab)); }
  void ShowModal() override { calls_.push_back("ShowModal"); }

 private:
  Program& p_;
  std::vector<std::string>& calls_;
};

class BarcodeDialogTest : public DialogHarness, public ::testing::Test {
 protected:
  capture::BarcodeLineDialog& rows() { return barcode(); }
  // The user's click on a row's box.
  void Click(BarcodeDialog d, int row, bool on) { barcode().CheckClicked(barcode().Row(d, row).chkCode, on); }
  // The cast is unchecked: the line at pos must have been added as a FunctionBarcode.
  FunctionBarcode& Barcode(int32_t pos) { return static_cast<FunctionBarcode&>(*Line(pos).Fnc); }
  // The ticked rows of both dialogs, as "M5", "O19" ...
  std::set<std::string> Ticked() {
    std::set<std::string> out;
    for (int i = 0; i < capture::kMainRows; ++i)
      if (rows().main[i].chkCode.value == kTicked) out.insert(std::string("M").append(std::to_string(i)));
    for (int i = 0; i < capture::kOtherRows; ++i)
      if (rows().other[i].chkCode.value == kTicked) out.insert(std::string("O").append(std::to_string(i)));
    return out;
  }
  void UseEditor() {
    rows().loadTableEditor = [this](Context&) -> std::unique_ptr<TablesEditorWindow> {
      calls.push_back("load");
      // The editor's loading commits and closes the current line.
      barcode().OnUpdate(ctx, Line(1));
      barcode().OnClose(ctx, Line(1));
      return std::make_unique<FakeTablesEditor>(program(), calls);
    };
  }
  std::vector<std::string> calls;
};

// A line with every symbology on must not leak into the next line drawn: the new line shows only
// its own M0, and drawing alone leaves the program unmarked.
TEST_F(BarcodeDialogTest, NewLineAfterAManySymbologyLine) {
  auto& many = Add<FunctionBarcode>("MANY");
  for (size_t i = 0; i < kBarcodeSymbologyCount; ++i) many.SetSymbology(i, true, 1, 2, 3, true);
  Add<FunctionBarcode>("NEW");
  Draw(1);
  Draw(2);
  EXPECT_EQ(Ticked(), (std::set<std::string>{"M0"}));
  EXPECT_TRUE(rows().main[0].txtLen[0].enabled);
  EXPECT_TRUE(rows().chkCodeCheck[0].enabled);
  EXPECT_FALSE(rows().chkCodeCheck[1].enabled);
  for (int i = 0; i < capture::kOtherRows; ++i) {
    EXPECT_EQ(rows().other[i].chkCode.value, kUnticked) << i;
    EXPECT_FALSE(rows().other[i].txtLen[2].enabled) << i;
  }
  // The EAN 128 row's three length boxes show "0", not the 1, 2, 3 lengths of the previous line.
  for (const auto& b : rows().other[capture::kEan128Row].txtLen) EXPECT_EQ(b.text, "0");
  EXPECT_FALSE(program().bModified);
}

// Before any Draw, the boxes stay grayed rather than unticked.
TEST_F(BarcodeDialogTest, RowsAreGrayedUntilTheFirstFill) {
  EXPECT_EQ(rows().main[3].chkCode.value, kGrayed);
  EXPECT_EQ(rows().other[20].chkCode.value, kGrayed);
}

// Ticking each of the 27 rows with every other row ticked: the rows it
// clears, on both dialogs.
TEST_F(BarcodeDialogTest, ExclusionsOfEveryRow) {
  // With the reserved table present, ticking the EAN 128 row raises no question, which the final
  // no-messages check relies on.
  AddEan128();
  Add<FunctionBarcode>("B");
  Draw(1);
  auto all = [] {
    std::set<std::string> s;
    for (int i = 0; i < capture::kMainRows; ++i) s.insert('M' + std::to_string(i));
    for (int i = 0; i < capture::kOtherRows; ++i) s.insert('O' + std::to_string(i));
    return s;
  };
  auto others = [](std::initializer_list<int> rows) {
    std::set<std::string> s;
    for (int r : rows) s.insert('O' + std::to_string(r));
    return s;
  };
  auto with = [](std::set<std::string> s, const char* extra) { s.insert(extra); return s; };
  struct Case { BarcodeDialog d; int row; std::set<std::string> cleared; };
  // Each case lists the rows a tick clears. For example, M5 clears O0 to O8, and O0 clears O1 to
  // O8 together with M5.
  const std::vector<Case> cases = {
      {M, 0, others({10, 11, 12})}, {M, 1, others({13})}, {M, 2, {}}, {M, 3, {}}, {M, 4, {}},
      {M, 5, others({0, 1, 2, 3, 4, 5, 6, 7, 8})},
      {O, 0, with(others({1, 2, 3, 4, 5, 6, 7, 8}), "M5")},
      {O, 1, with(others({0, 2, 3, 4, 5, 6, 7, 8}), "M5")},
      {O, 2, with(others({0, 1, 3, 4, 5, 6, 7, 8}), "M5")},
      {O, 3, with(others({0, 1, 2, 4, 5, 6, 7, 8}), "M5")},
      {O, 4, with(others({0, 1, 2, 3, 5, 6, 7, 8}), "M5")},
      {O, 5, with(others({0, 1, 2, 3, 4, 6, 7, 8}), "M5")},
      {O, 6, others({0, 1, 2, 3, 4, 5})}, {O, 7, others({0, 1, 2, 3, 4, 5})},
      {O, 8, others({0, 1, 2, 3, 4, 5})}, {O, 9, {}},
      {O, 10, with(others({11, 12}), "M0")}, {O, 11, with(others({10, 12}), "M0")},
      {O, 12, with(others({10, 11}), "M0")}, {O, 13, {"M1"}}, {O, 14, {}},
      {O, 15, others({16, 17})}, {O, 16, others({15, 17})}, {O, 17, others({15, 16})},
      {O, 18, {}}, {O, 19, {}}, {O, 20, {}},
  };
  // 6 main rows plus 21 further rows give 27 cases, one per row.
  ASSERT_EQ(cases.size(), 27u);
  for (const auto& c : cases) {
    // Every case starts with all rows ticked except the one clicked, so the click is a real
    // change; bModified is reset so the later check proves that the click set it.
    for (auto& r : rows().main) r.chkCode.value = kTicked;
    for (auto& r : rows().other) r.chkCode.value = kTicked;
    rows().Row(c.d, c.row).chkCode.value = kUnticked;
    program().bModified = false;
    Click(c.d, c.row, true);
    std::set<std::string> expected = all();
    for (const auto& x : c.cleared) expected.erase(x);
    EXPECT_EQ(Ticked(), expected) << (c.d == M ? "M" : "O") << c.row;
    EXPECT_TRUE(program().bModified);
    for (const auto& x : c.cleared) {
      const auto& r = rows().Row(x[0] == 'M' ? M : O, std::stoi(x.substr(1)));
      // A cleared row also loses its length box, not just its tick.
      EXPECT_FALSE(r.txtLen[0].enabled) << x;
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}

// Unticking a row only disables its boxes: typed lengths and the check digit tick survive, and
// ticking the row again re-enables them.
TEST_F(BarcodeDialogTest, UntickingKeepsTextsAndCheckDigit) {
  Add<FunctionBarcode>("B");
  Draw(1);
  rows().main[0].txtLen[1].text = "12";
  rows().chkCodeCheck[0].value = kTicked;
  Click(M, 0, false);
  EXPECT_FALSE(rows().main[0].txtLen[1].enabled);
  EXPECT_FALSE(rows().chkCodeCheck[0].enabled);
  EXPECT_EQ(rows().main[0].txtLen[1].text, "12");
  EXPECT_EQ(rows().chkCodeCheck[0].value, kTicked);
  Click(M, 0, true);
  EXPECT_TRUE(rows().main[0].txtLen[1].enabled);
}

// Conflicting stored switches: the fill order decides what is shown; the
// line keeps them all until the user ticks a row.
TEST_F(BarcodeDialogTest, FillOrderResolvesConflicts) {
  using FB = FunctionBarcode;
  // stored lists the switches set on the line; shown lists the rows ticked after Draw.
  struct Case { std::vector<bool FB::*> stored; std::set<std::string> shown; };
  const std::vector<Case> cases = {
      {{&FB::Standard39, &FB::Extended39}, {"O10"}},
      {{&FB::Standard39, &FB::PharmaIt}, {"O11"}},
      {{&FB::Standard39, &FB::Extended39, &FB::PharmaFr}, {"O12"}},
      {{&FB::Interleaved25, &FB::ITF14}, {"O13"}},
      {{&FB::Monarch27, &FB::NW7, &FB::Pako}, {"O17"}},
      {{&FB::UpcEan, &FB::UpcAEan13, &FB::Ean8Only}, {"O1"}},
      {{&FB::UpcEan, &FB::UpcOnly}, {"O2"}},
      {{&FB::UpcEan, &FB::UpcAEan13, &FB::UpcAPlus0, &FB::UpcB}, {"O6", "O8"}},
      {{&FB::UpcEan, &FB::UpcB}, {"M5", "O6"}},
      {{&FB::UpcB, &FB::UpcEWithout0, &FB::UpcAPlus0}, {"O6", "O7", "O8"}},
      {{&FB::Matrix25, &FB::Zellweger, &FB::Code93}, {"M2", "O9", "O18"}},
  };
  for (const auto& c : cases) {
    ClearLines();
    auto& b = Add<FunctionBarcode>("B");
    // Cleared so that only the listed switches are on the line.
    b.Standard39 = false;
    for (auto m : c.stored) b.SetSymbology(capture::SymbologyIndex(m), true, 4, 5, 6, true);
    Draw(1);
    EXPECT_EQ(Ticked(), c.shown);
    // Update without any click keeps every stored switch, with its lengths and check digit, even
    // those the fill order hid.
    Update(1);
    const auto& all = BarcodeSymbologies();
    for (auto m : c.stored) {
      const auto& s = all[capture::SymbologyIndex(m)];
      EXPECT_TRUE(b.*s.Enabled) << s.Name;
      EXPECT_EQ(b.*s.Size1, 4) << s.Name;
      EXPECT_EQ(b.*s.Size3, 6) << s.Name;
      // Only symbologies that have a check digit member are checked for it.
      if (s.CheckDigit) {
        EXPECT_TRUE(b.*s.CheckDigit) << s.Name;
      }
    }
  }
  // Ticking a row the fill order left unticked writes the rows as shown.
  ClearLines();
  auto& b = Add<FunctionBarcode>("B");
  b.SetSymbology(capture::SymbologyIndex(&FunctionBarcode::Standard39), true, 4, 5, 6, true);
  b.SetSymbology(capture::SymbologyIndex(&FunctionBarcode::Extended39), true, 4, 5, 6);
  Draw(1);
  EXPECT_EQ(Ticked(), std::set<std::string>{"O10"});
  // Stored Standard39 and Extended39 show as O10; ticking M0 clears O10, so Update writes
  // Standard39 on and Extended39 off with its first length 0.
  Click(M, 0, true);
  EXPECT_EQ(Ticked(), std::set<std::string>{"M0"});
  Update(1);
  EXPECT_TRUE(b.Standard39);
  EXPECT_FALSE(b.Extended39);
  EXPECT_EQ(b.Extended39Size1, 0);
}

TEST_F(BarcodeDialogTest, Code128AndTheReservedTable) {
  struct Case { const char* table; bool ean; };
  // The table name must match case exactly: "ean128tb" counts the same as having no table.
  for (const Case& c : {Case{"EAN128tb", true}, Case{"ean128tb", false}, Case{nullptr, false}}) {
    ClearLines();
    // Two tables first, so the reserved table, when added, is the third.
    program().Tables.resize(2);
    if (c.table) program().Tables.push_back(MakeTable(c.table, 1, {}));
    auto& b = Add<FunctionBarcode>("B");
    b.SetSymbology(capture::SymbologyIndex(&FunctionBarcode::Code128), true, 4, 12, 20);
    Draw(1);
    EXPECT_EQ(rows().other[19].chkCode.value, kTicked);
    EXPECT_EQ(rows().other[20].chkCode.value, c.ean ? kTicked : kUnticked) << c.table;
    // The EAN 128 row takes Code 128's third length (20) only when the table exists; the Code 128
    // row always shows it.
    EXPECT_EQ(rows().other[20].txtLen[2].text, c.ean ? "20" : "0");
    EXPECT_EQ(rows().other[19].txtLen[2].text, "20");
    EXPECT_TRUE(ui.messages.empty());
    // With the table, the EAN 128 row alone is read back.
    Click(O, 20, false);
    Update(1);
    EXPECT_EQ(b.Code128, !c.ean) << c.table;
    EXPECT_EQ(b.Code128Size1, c.ean ? 0 : 4);
  }
}

TEST_F(BarcodeDialogTest, LengthBoxes) {
  Add<FunctionBarcode>("B");
  Draw(1);
  // Leaving a box normalises it: empty or non-numeric text becomes 0, a leading zero is dropped,
  // and 45 is capped at 32.
  struct { const char* typed; const char* shown; } cases[] = {
      {"", "0"}, {"07", "7"}, {"45", "32"}, {"32", "32"}, {"x", "0"}};
  for (auto d : {M, O}) {
    for (const auto& c : cases) {
      rows().Row(d, 0).txtLen[1].text = c.typed;
      rows().BoxLeft(rows().Row(d, 0).txtLen[1]);
      EXPECT_EQ(rows().Row(d, 0).txtLen[1].text, c.shown) << c.typed;
    }
  }
  // The keys that mark: CaptureWidgetsTest.BarcodeLengthKeysMark.
}

// Answering No shows one question and loads no editor. O19 and O20 stay ticked for now and the
// tables stay at two. Code 128 is still written, but the next Draw shows O20 unticked because no
// table exists.
TEST_F(BarcodeDialogTest, Ean128AnsweredNo) {
  auto& b = Add<FunctionBarcode>("B");
  b.SetSymbology(capture::SymbologyIndex(&FunctionBarcode::Code128), true, 4, 12, 20);
  Draw(1);
  UseEditor();
  ui.answers = {MsgResult::No};
  Click(O, 20, true);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::CreateEan128Table));
  EXPECT_EQ(Ticked(), (std::set<std::string>{"M0", "O19", "O20"}));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(program().Tables.size(), 2u);
  Update(1);
  EXPECT_TRUE(b.Code128);
  EXPECT_EQ(b.Code128Size3, 20);
  Draw(1);
  EXPECT_EQ(rows().other[20].chkCode.value, kUnticked);
}

TEST_F(BarcodeDialogTest, Ean128AnsweredYesDrivesTheEditor) {
  auto& b = Add<FunctionBarcode>("B");
  b.SetSymbology(capture::SymbologyIndex(&FunctionBarcode::Code128), true, 4, 12, 20);
  Draw(1);
  UseEditor();
  ui.answers = {MsgResult::Yes};
  program().bModified = false;
  window.onFormActivate = [&] { Draw(1); };
  // Ticked in the further dialog, which stays open over the editor; a
  // length typed there after the editor closed.
  otherView->onShow = [&] {
    Click(O, 20, true);
    EXPECT_FALSE(views[kBarcode]->visible);
    rows().BoxEdited(rows().other[20].txtLen[2], "22");
  };
  barcode().cmdOther_Click();
  // The order is commit, append the reserved table with one record, enable and display it, add its
  // field, tick and apply the EAN 128 check, switch to tab 1, then show the editor modally.
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "AppendTable EAN128tb 1", "OnTableEnabled",
                                             "OnTableDisplay 3", "cmdAddField_Click",
                                             "SetCheckEAN128 1", "CheckEAN128_Click", "SetTab 1",
                                             "ShowModal"}));
  ASSERT_EQ(program().Tables.size(), 3u);
  EXPECT_EQ(program().Tables[2].Name, "EAN128tb");
  EXPECT_EQ(program().Tables[2].MaxRecords, 1);
  ASSERT_EQ(program().Tables[2].Fields.size(), 1u);
  EXPECT_EQ(program().Tables[2].Fields[0].Name, LoadStringResource(Text::Field) + "1");
  EXPECT_TRUE(program().bModified);
  // The commit during the editor's loading read the Code 128 row.
  EXPECT_TRUE(b.Code128);
  EXPECT_EQ(b.Code128Size2, 12);
  // Once the further dialog closed, the line took what it held and its
  // window was drawn again.
  EXPECT_EQ(b.Code128Size3, 22);
  EXPECT_EQ(window.activations, 1);
  EXPECT_TRUE(views[kBarcode]->visible);
  // From now on the EAN 128 row is read: it took the Code 128 lengths, and
  // what the user changes in the further dialog after the editor counts.
  EXPECT_EQ(rows().other[20].txtLen[1].text, "12");
  // Editing the EAN 128 row to 21 changes Code128Size3, which proves this row is now the one read.
  rows().BoxEdited(rows().other[20].txtLen[2], "21");
  Update(1);
  EXPECT_TRUE(b.Code128);
  EXPECT_EQ(b.Code128Size1, 4);
  EXPECT_EQ(b.Code128Size2, 12);
  EXPECT_EQ(b.Code128Size3, 21);
}

// 12 added tables plus the harness's 2 make 14; appending the reserved table reaches 15, so adding
// tables is turned off.
TEST_F(BarcodeDialogTest, Ean128With14TablesDisablesAddingTables) {
  AddTables(12);
  Add<FunctionBarcode>("B");
  Draw(1);
  UseEditor();
  ui.answers = {MsgResult::Yes};
  Click(O, 20, true);
  EXPECT_EQ(program().Tables.size(), 15u);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetAddTableEnabled 0"), calls.end());
}

// 13 plus 2 already make 15, so no editor is loaded; the user only gets the no-room warning.
TEST_F(BarcodeDialogTest, Ean128With15TablesMakesNoTable) {
  AddTables(13);
  Add<FunctionBarcode>("B");
  Draw(1);
  UseEditor();
  Click(O, 20, true);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(capture::kEan128NoRoomText));
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(program().Tables.size(), 15u);
  // Unticked again, as the message says; Code 128 too, which the tick had
  // brought. A Code 128 ticked before stays.
  EXPECT_EQ(Ticked(), (std::set<std::string>{"M0"}));
  EXPECT_FALSE(rows().other[20].txtLen[0].enabled);
  // The line read back holds no Code 128 for the compile to take.
  Update(1);
  EXPECT_FALSE(Barcode(1).Code128);
  // Code 128 ticked on its own before the failed EAN 128 tick stays ticked and is written.
  Click(O, 19, true);
  Click(O, 20, true);
  EXPECT_EQ(Ticked(), (std::set<std::string>{"M0", "O19"}));
  Update(1);
  EXPECT_TRUE(Barcode(1).Code128);
}

TEST_F(BarcodeDialogTest, FurtherDialogKeepsRowsUntilUnload) {
  Add<FunctionBarcode>("B");
  Draw(1);
  otherView->onShow = [&] {
    // The modal editor flag is set while the further dialog is shown and cleared once it closes.
    EXPECT_TRUE(state.bModalEditorOpen);
    Click(O, 9, true);
  };
  program().bModified = false;
  barcode().cmdOther_Click();
  EXPECT_FALSE(state.bModalEditorOpen);
  EXPECT_EQ(rows().other[9].chkCode.value, kTicked);
  barcode().OnClose(ctx, Line(1));
  // Closing the line alone keeps the further dialog's rows; only Unload returns them to grayed.
  EXPECT_EQ(rows().other[9].chkCode.value, kTicked);
  barcode().Unload();
  EXPECT_FALSE(otherView->loaded);
  EXPECT_FALSE(dialogs.DialogOpen(kBarcode));
  EXPECT_EQ(rows().other[9].chkCode.value, kGrayed);
}

// A stored F3 on a model without it (loading and the model's choice move
// such keys) is shown as the F1 the check makes of it, without a message or
// marking; once the user changes the window the line takes the F1 it shows.
TEST_F(BarcodeDialogTest, ModelKeyOnDrawAndCheckDigits) {
  auto& b = Add<FunctionBarcode>("B");
  b.Exception = true;
  b.ExceptionKey = 2;
  b.Standard39CheckDigit = true;
  b.Standard39Size1 = 8;
  UseModel("Quadrel 852");
  Draw(1);
  // Posted work is run too, and it still shows no message and does not mark the program.
  ui.RunPosted();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(program().bModified);
  EXPECT_EQ(barcode().cmbException.index, 0);
  EXPECT_EQ(rows().chkCodeCheck[0].value, kTicked);
  // Any change by the user makes the line take what is shown: key index 0, no check digit, and the
  // unchanged first length of 8.
  barcode().CheckClicked(barcode().chkCodeCheck[0], false);
  Update(1);
  EXPECT_EQ(b.ExceptionKey, 0);
  EXPECT_FALSE(b.Standard39CheckDigit);
  EXPECT_EQ(b.Standard39Size1, 8);
}

}  // namespace
}  // namespace kelvrin::capture_test
