// The register editor's rows and boxes, and the options editor's lists,
// loading order, interface rule, preview and OK.
#include "settings_fixture.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"
#include "ui/settings/options_editor.h"
#include "ui/settings/register_editor.h"

namespace kelvrin::settingstest {
namespace {

using settings::OptionsEditor;
using settings::RegisterEditor;

TEST_F(SettingsTest, RegisterRowsAreTheOnlyCopyUntilOk) {
  // Four registers, named R1 to R4 as the rows show.
  MakeTables(1, 1, 4);
  RegisterEditor e(ctx);
  e.Load();
  EXPECT_EQ(e.rows, (std::vector<std::string>{"R1", "R2", "R3", "R4"}));
  e.SetName("typed");  // no register chosen: the box empties
  EXPECT_EQ(e.txtName, "");
  EXPECT_FALSE(window.program.bModified);
  e.ChooseRow(2);
  // Choosing a row marks the program modified, even before Ok.
  EXPECT_TRUE(window.program.bModified);
  EXPECT_EQ(e.txtNumber, "2");
  EXPECT_EQ(e.txtName, "R2");
  e.SetName("Total");
  e.ChooseRow(3);  // the typed name stays on row 2
  EXPECT_EQ(e.rows[1], "Total");
  EXPECT_EQ(e.txtName, "R3");
  EXPECT_EQ(window.program.Registers[1].Name, "R2");
  // EnterNull clears the choice and both boxes but leaves the rows as they are.
  e.EnterNull();
  EXPECT_EQ(e.txtNumber, "");
  EXPECT_EQ(e.txtName, "");
  EXPECT_EQ(e.rows[2], "R3");
  e.ChooseRow(1);
  e.SetName("");
  e.EnterNull();  // an empty name keeps both boxes
  EXPECT_EQ(e.txtNumber, "1");
  // Ok writes every row: register 1 becomes empty and register 2 becomes Total.
  EXPECT_TRUE(e.Ok());
  EXPECT_EQ(window.program.Registers[0].Name, "");
  EXPECT_EQ(window.program.Registers[1].Name, "Total");
}

TEST_F(SettingsTest, RegisterNamesMustDifferExactly) {
  MakeTables(1, 1, 3);
  RegisterEditor e(ctx);
  e.Load();
  e.ChooseRow(3);
  e.SetName("R1");
  // Row 3 repeats row 1's name, so Ok refuses with a critical message and writes nothing.
  EXPECT_FALSE(e.Ok());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::RegisterNamesRepeated));
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(window.program.Registers[2].Name, "R3");
  // The row to correct stays chosen, its name in the box.
  EXPECT_EQ(e.txtNumber, "3");
  EXPECT_EQ(e.txtName, "R1");
  // Case and a trailing space both make a name different, so each of these passes.
  for (const char* differs : {"r1", "R1 "}) {
    e.SetName(differs);
    EXPECT_TRUE(e.Ok()) << differs;
  }
  e.ChooseRow(1);
  e.SetName("");
  e.ChooseRow(2);
  e.SetName("");
  // Two empty names count as repeated. The chosen row 2 is the one to correct.
  EXPECT_FALSE(e.Ok());
  EXPECT_EQ(e.txtNumber, "2");
  // With neither of the two chosen, the later one is to be corrected.
  e.SetName("B");
  e.ChooseRow(3);
  e.SetName("B");
  e.ChooseRow(1);
  EXPECT_FALSE(e.Ok());
  EXPECT_EQ(e.txtNumber, "3");
  EXPECT_EQ(e.txtName, "B");
}

TEST_F(SettingsTest, RegisterOkCommitsTheLineThenRedrawsIt) {
  struct Window : FakeWindow {
    // Bookmark 1 and the two overrides record, in calls, the order in which the commit redraws.
    int32_t Bookmark() const override { return 1; }
    void UpdateBookmarkedFunctionAndDisplayJump() override { calls += "U"; }
    void FormActivate() override { calls += "A"; }
    std::string calls;
  };
  Window w;
  Context c{w, ui, state};
  w.program.AppendLine(std::make_unique<BaseFunction>("A", std::make_unique<FunctionBeep>()));
  RegisterEditor e(c);
  e.Load();
  EXPECT_TRUE(e.Ok());
  e.CommitCurrentLine();
  // The update comes first and the activation second.
  EXPECT_EQ(w.calls, "UA");
  EXPECT_TRUE(w.program.bModified);
}

TEST_F(SettingsTest, OptionListsHoldTheirCodesInOrder) {
  using settings::ListEntry;
  // Joins each entry's code as a char, so that a whole list compares as one string.
  auto codes = [](const settings::EntryList& l) {
    std::string s;
    for (const ListEntry& e : l) s += static_cast<char>(e.code);
    return s;
  };
  EXPECT_EQ(codes(settings::BaudRateEntries()), "0123456");
  EXPECT_EQ(codes(settings::ParityEntries()), "1023");
  EXPECT_EQ(settings::ParityEntries()[0].text, 220);
  // The checksum list starts with a space code.
  EXPECT_EQ(codes(settings::CheckSumEntries()), " 10");
  EXPECT_EQ(codes(settings::InterfaceEntries()), "0123");
  ASSERT_EQ(settings::FrameCharacterEntries().size(), 33u);
  EXPECT_EQ(settings::FrameCharacterEntries()[31].text, 272);
  EXPECT_EQ(settings::FrameCharacterEntries()[32].text, 285);
  EXPECT_EQ(settings::FrameCharacterEntries()[32].code, 64);
  EXPECT_EQ(settings::NoteEntries()[15].code, 112);
  EXPECT_EQ(settings::NoteEntries()[15].text, 128);
  EXPECT_EQ(codes(settings::PeriodEntries()), "1248@");
  EXPECT_EQ(settings::IntensityEntries()[3].code, 144);
}

TEST_F(SettingsTest, OptionsLoadInStoredOrderWithTheInterfaceRule) {
  Configuration& conf = window.program.Conf;
  conf.Interface = '3';
  conf.BaudRate = '1';
  conf.Parity = '3';
  conf.Note = 50;  // no entry carries it
  OptionsEditor e(ctx);
  e.Load();
  // The loaded codes differ from the stored ones under interface 3: baud 1 shows as 5, parity 3 as
  // 1, and data bits as 0.
  EXPECT_EQ(e.cmbBaudRate.Code(), '5');
  EXPECT_EQ(e.cmbDataBits.Code(), '0');
  EXPECT_EQ(e.cmbParity.Code(), '1');
  // No entry carries 50, so nothing is chosen, and Ok keeps the stored value.
  EXPECT_EQ(e.cmbNote.index, -1);
  EXPECT_EQ(e.txtID, "1");
  EXPECT_EQ(e.txtDelay, "0");
  e.Ok();
  EXPECT_EQ(conf.BaudRate, '5');
  EXPECT_EQ(conf.DataBits, '0');
  EXPECT_EQ(conf.Parity, '1');
  EXPECT_EQ(conf.Note, 50);
  EXPECT_TRUE(window.program.bModified);
}

TEST_F(SettingsTest, InterfaceTwoPresetsTheFrameOnlyWhenChosen) {
  Configuration& conf = window.program.Conf;
  conf.Interface = '2';
  conf.CheckSum = '1';
  conf.SOB = 40;
  OptionsEditor e(ctx);
  e.Load();
  // Loading with interface 2 already stored keeps the stored checksum and SOB. The preset happens
  // only when interface 2 is chosen.
  EXPECT_EQ(e.cmbCheck.Code(), '1');
  EXPECT_EQ(e.cmbSOB.Code(), 40);
  // Choosing interface 1 leaves the frame as it is.
  e.SelectInterface(1);
  EXPECT_EQ(e.cmbSOB.Code(), 40);
  // Choosing 2 presets the checksum to a space, SOB 32, EOB 45 and EOT 32.
  e.SelectInterface(2);
  EXPECT_EQ(e.cmbCheck.Code(), ' ');
  EXPECT_EQ(e.cmbSOB.Code(), 32);
  EXPECT_EQ(e.cmbEOB.Code(), 45);
  EXPECT_EQ(e.cmbEOT.Code(), 32);
  // Unload without Ok writes nothing and leaves the program unmodified.
  e.Unload();  // cancel: nothing written
  EXPECT_EQ(conf.SOB, 40);
  EXPECT_FALSE(window.program.bModified);
}

TEST_F(SettingsTest, NumericBoxesAndMessageRows) {
  OptionsEditor e(ctx);
  e.Load();
  // The model of the window has 4 rows of 16 columns.
  EXPECT_EQ(DisplayRows(display.text, 4, 16),
            (std::vector<std::string>{"    Orvalinte   ", "     Kelvrin    ", "       New      ",
                                      "   Application  "}));
  EXPECT_TRUE(display.visible);
  e.txtID = "07";
  // Leaving the ID box strips the leading zero; an empty delay becomes 1.
  e.LeaveID();
  EXPECT_EQ(e.txtID, "7");
  e.txtDelay = "";
  e.LeaveDelay();
  EXPECT_EQ(e.txtDelay, "1");
  std::string row;
  for (char ch : std::string("Hi")) {
    row += ch;
    // Each keystroke updates display row 2 at once, padded to 16 columns.
    e.SetMessageRow(2, row);
    EXPECT_EQ(DisplayRows(display.text, 4, 16)[1], row + std::string(16 - row.size(), ' '));
  }
  e.txtID = "";
  // An empty ID is stored as 1.
  e.Ok();
  EXPECT_EQ(window.program.Conf.ID, 1);
  EXPECT_EQ(window.program.Conf.Delay, 1);
  EXPECT_EQ(window.program.Conf.MessageRow2, "Hi");
  e.Unload();
  // Unload hides the display that Load showed.
  EXPECT_FALSE(display.visible);
}

}  // namespace
}  // namespace kelvrin::settingstest
