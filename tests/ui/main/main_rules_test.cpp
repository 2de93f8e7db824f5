/*
 * Checks the main window's pure rules with fixed inputs and literal expectations, without opening
 * any window. Covered are the menu conditions derived from a probe, the enabling and transfer
 * tables with their rule evaluation, toolbar key lookups, the save and open decisions, export
 * names and folders, startup geometry, command-line resolution, web address filtering and help
 * page choice. The table test first builds the full expected command list in table order, then
 * uses ExpectSameEntries to name missing or surplus entries before comparing positions, so the
 * index-by-index checks run only when both lists line up.
 */
#include "ui/main/main_rules.h"

#include "model/instruction_types.h"
#include "model/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kelvrin::ui {
namespace {

// Each case runs twice, with the transfer flag off and on, to show that T follows that flag alone
// while W, L, C and N come only from the other probe fields.
TEST(MainRules, ConditionsFromTheProbe) {
  struct Case {
    MenuProbe probe;
    MenuConditions expected;
  };
  // For example, the program case {2, 3, false, false} expects L true from three lines, C false
  // with no clipboard text and N true since nothing runs. An unknown line count or run state
  // (nullopt) leaves L true and N false.
  const Case cases[] = {
      // The main window alone: everything false, whatever else holds.
      {{1, 3, true, false}, {false, false, false, false}},
      // A program with lines, no clipboard text, not running.
      {{2, 3, false, false}, {true, true, false, true}},
      // An empty program, clipboard text, running.
      {{2, 0, true, true}, {true, false, true, false}},
      // The search window alone: lines and run cannot be tested.
      {{2, std::nullopt, true, std::nullopt}, {true, true, true, false}},
      // Nothing can be tested.
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    for (const bool transfer : {false, true}) {
      // The probe is copied so the case table can stay const while its transfer field is
      // overridden.
      MenuProbe probe = c.probe;
      probe.transfer = transfer;
      MenuConditions got = ComputeConditions(probe);
      EXPECT_EQ(got.W, c.expected.W);
      EXPECT_EQ(got.L, c.expected.L);
      EXPECT_EQ(got.C, c.expected.C);
      EXPECT_EQ(got.N, c.expected.N);
      // A transfer counts whatever else holds, the main window alone too.
      EXPECT_EQ(got.T, transfer);
    }
  }
}

// The table's entries are those expected, in that order: each missing or
// surplus entry is named, and then the order is compared.
template <typename Table>
void ExpectSameEntries(const char* name, const Table& table,
                       const std::vector<std::string>& expected) {
  // Only each entry's item name is collected, so this works for any iterable table whose elements
  // have an item member.
  std::vector<std::string> items;
  for (const auto& e : table) items.emplace_back(e.item);
  for (const std::string& e : expected)
    EXPECT_TRUE(std::ranges::find(items, e) != items.end()) << e << " is missing from " << name;
  for (const std::string& e : items)
    EXPECT_TRUE(std::ranges::find(expected, e) != expected.end())
        << e << " is in " << name << " but not expected there";
  // This is fatal on purpose: callers wrap it in ASSERT_NO_FATAL_FAILURE and then index the table
  // by the expected list's positions, which would run past the end if the sizes differed.
  ASSERT_EQ(items, expected) << name << ": its entries in order";
}

TEST(MainRules, EnablingTableRules) {
  using enum EnablingRule;
  using enum DuringTransfer;
  struct Case {
    std::string command;
    EnablingRule rule;
    DuringTransfer transfer;
    const char* why;
  };
  // Every entry the command enabling sets, in the tables' order; the Insert
  // items, one per type the user may choose, come after Find. A command that
  // would change, run or compile the program a transfer sends, or start a
  // second transfer, is greyed for the transfer's length.
  std::vector<Case> cases = {
      {"IDM_FILE_SAVE", W, Acts, "saves the active program"},
      {"IDM_FILE_SAVE_AS", W, Acts, "saves the active program"},
      {"IDM_FILE_PRINT", W, Acts, "prints the active program"},
      {"IDM_FILE_SEND", W, Greyed, "sends the active program"},
      {"IDM_FILE_EXPORT", W, Greyed, "exports (compiles) the active program"},
      {"IDM_EDIT_CUT", L, Greyed, "removes a line"},
      {"IDM_EDIT_COPY", L, Acts, "copies a line"},
      {"IDM_EDIT_PASTE", C, Greyed, "adds a line"},
      {"IDM_EDIT_DELETE", L, Greyed, "removes a line"},
      {"IDM_EDIT_SELECT", L, Acts, "shows the line the edits act on selected"},
      {"IDM_EDIT_FIND", L, Acts, "searches the program's lines"},
  };
  // The Insert entries sit between Find and the Run entries, one per choosable type in
  // kChoosableTypes order. The result of FindInstructionType is dereferenced, so each choosable
  // type must be found.
  for (const int16_t type : kChoosableTypes)
    cases.push_back({std::string("IDM_INSERT_FUNCTION_") + FindInstructionType(type)->CommandKey, W,
                     Greyed, "inserts into the active program"});
  // The remaining entries are appended only after the Insert loop, which keeps the expected order
  // identical to the table's.
  for (Case c : std::initializer_list<Case>{
      {"IDM_RUN_START", WAndN, Greyed, "runs a program that is not running"},
      {"IDM_RUN_END", WAndNotN, Greyed, "ends the running program"},
      {"IDM_RUN_STEP", WAndN, Greyed, "runs a program that is not running"},
      {"IDM_TOOLS_EDITOR_TABLES", W, Greyed, "edits the active program's tables"},
      {"IDM_TOOLS_EDITOR_REGISTERS", W, Greyed, "edits the active program's registers"},
      {"IDM_TOOLS_OPTIONS", W, Greyed, "edits the active program's options"},
      {"SAVE", W, Acts, "the first toolbar's Save button, as its menu entry"},
  })
    cases.push_back(c);
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.command);
  // The loop below reads kEnablingTable[i] for every i in cases, which relies on this check having
  // matched both size and order.
  ASSERT_NO_FATAL_FAILURE(ExpectSameEntries("the enabling table", kEnablingTable, expected));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(std::string(kEnablingTable[i].item), cases[i].command) << "entry " << i;
    EXPECT_EQ(kEnablingTable[i].rule, cases[i].rule) << cases[i].command << ": " << cases[i].why;
    EXPECT_EQ(kEnablingTable[i].transfer, cases[i].transfer) << cases[i].command << ": " << cases[i].why;
  }

  // The commands no other condition touches that are greyed all the same
  // while a transfer goes on: every button but NEW, OPEN, SAVE, PRINT and
  // the instruction search.
  std::vector<std::string> greyed = {"IDM_COMPILE", "IDM_UTILITY_INIT", "SEND", "TABLES",
                                     "REGISTERS", "OPTIONS", "COMPILE", "RUN", "END", "STEP"};
  // The toolbar keys of the Insert buttons follow the fixed entries, in the same order as the
  // choosable types.
  for (const int16_t type : kChoosableTypes) greyed.push_back(FindInstructionType(type)->CommandKey);
  ASSERT_NO_FATAL_FAILURE(
      ExpectSameEntries("the transfer's greyed table", kTransferGreyedTable, greyed));
  for (size_t i = 0; i < greyed.size(); ++i) {
    EXPECT_EQ(kTransferGreyedTable[i].item, greyed[i]) << "entry " << i;
    EXPECT_EQ(kTransferGreyedTable[i].rule, Always) << greyed[i];
    EXPECT_EQ(kTransferGreyedTable[i].transfer, Greyed) << greyed[i];
    // The first two entries, the IDM_ ones, expect button false; every later entry, a toolbar key,
    // expects true.
    EXPECT_EQ(kTransferGreyedTable[i].button, i >= 2) << greyed[i];
  }

  // With W and L set and C and N clear, WAndN is off because N is false, WAndNotN is on, and C is
  // off.
  MenuConditions running{true, true, false, false};
  EXPECT_FALSE(IsEnabled(EnablingRule::WAndN, running));
  EXPECT_TRUE(IsEnabled(EnablingRule::WAndNotN, running));
  EXPECT_FALSE(IsEnabled(EnablingRule::C, running));
  // A default MenuConditions must enable no entry of the enabling table.
  MenuConditions none;
  for (const auto& e : kEnablingTable) EXPECT_FALSE(IsEnabled(e, none)) << e.item;
  // With all five conditions true, only entries marked Acts stay enabled. Clearing T then enables
  // every entry except WAndNotN ones, since N is true.
  MenuConditions sending{true, true, true, true, true};
  for (const auto& table : {kEnablingTable, kTransferGreyedTable})
    for (const auto& e : table) {
      EXPECT_EQ(IsEnabled(e, sending), e.transfer == Acts) << e.item;
      // T is restored after each entry so the next one is again checked during a transfer.
      sending.T = false;
      EXPECT_EQ(IsEnabled(e, sending), e.rule != WAndNotN) << e.item;
      sending.T = true;
    }
  // No item is both in a table and always enabled.
  std::set<std::string> table;
  for (const auto& e : kEnablingTable) table.insert(e.item);
  for (const auto& e : kTransferGreyedTable) table.insert(e.item);
  // An item found in either table must not also appear among the always-enabled items.
  for (const char* item : kAlwaysEnabledItems) EXPECT_EQ(table.count(item), 0u) << item;
}

TEST(MainRules, ToolbarKeysAreCaseSensitive) {
  // The keys are matched exactly: "Run" and the empty string find no command.
  EXPECT_EQ(Toolbar0Command("RUN"), "IDM_RUN_START");
  EXPECT_EQ(Toolbar0Command("SEARCHINSTRUCTION"), "IDM_SEARCHINSTRUCTION");
  EXPECT_EQ(Toolbar0Command("Run"), std::nullopt);
  EXPECT_EQ(Toolbar0Command(""), std::nullopt);
  EXPECT_EQ(Toolbar1Type("IF"), 12);
  EXPECT_EQ(Toolbar1Type("REMARK"), 1);
  EXPECT_EQ(Toolbar1Type("remark"), std::nullopt);
  // No button inserts the framed message (type 2).
  for (const auto& b : kToolbar1) EXPECT_NE(b.fncType, 2);
  // These are positional checks: the third button of the first toolbar and the tenth of the
  // second.
  EXPECT_EQ(kToolbar0[2].tooltip, Text::MenuFileSave);
  EXPECT_EQ(kToolbar1[9].tooltip, Text::TypeLoop);
}

TEST(MainRules, SaveAndOpenRules) {
  // The same .app path with the flag false is saved without asking. Setting the flag, an
  // upper-case .APP, another extension or an empty path each make it ask.
  EXPECT_FALSE(SaveAsksName("/w/old.app", false));
  EXPECT_TRUE(SaveAsksName("/w/old.app", true));
  EXPECT_TRUE(SaveAsksName("/w/OLD.APP", false));
  EXPECT_TRUE(SaveAsksName("/w/old.rvl", false));
  EXPECT_TRUE(SaveAsksName("", false));
  // A window is reused only for the combination true, 0, false; changing any one argument gives
  // false.
  EXPECT_TRUE(OpenReusesWindow(true, 0, false));
  EXPECT_FALSE(OpenReusesWindow(true, 1, false));
  EXPECT_FALSE(OpenReusesWindow(true, 0, true));
  EXPECT_FALSE(OpenReusesWindow(false, 0, false));
}

TEST(MainRules, ExportNamesAndFolders) {
  // Only the file name's part from its first dot onward is replaced, so "/my.dir" survives and
  // "b.c.d" becomes "b.exp". A name without a dot just gains ".exp".
  EXPECT_EQ(ProposedExportName("/my.dir/prog.app"), "/my.dir/prog.exp");
  EXPECT_EQ(ProposedExportName("Program1.app"), "Program1.exp");
  EXPECT_EQ(ProposedExportName("prog"), "prog.exp");
  EXPECT_EQ(ProposedExportName("/a/b.c.d"), "/a/b.exp");
  // SplitExportPath keeps the trailing slash in the folder, while FolderOf drops it, except for
  // the root, and returns empty for a bare name.
  ExportTarget t = SplitExportPath("/out/prog.exp");
  EXPECT_EQ(t.name, "prog.exp");
  EXPECT_EQ(t.folder, "/out/");
  EXPECT_EQ(FolderOf("/work/inv.app"), "/work");
  EXPECT_EQ(FolderOf("/inv.app"), "/");
  EXPECT_EQ(FolderOf("inv.app"), "");
  // Each count is shown times 64: 3 gives 192 and 40000 gives 2560000.
  EXPECT_EQ(BytesText(0), "0 bytes");
  EXPECT_EQ(BytesText(3), "192 bytes");
  EXPECT_EQ(BytesText(40000), "2560000 bytes");
}

TEST(MainRules, StartupGeometryFillsTheScreenWidth) {
  // 1600 x 1000 pixels at 96 dpi.
  StartupGeometry g = ComputeStartupGeometry(0, 0, 24000, 15000);
  EXPECT_EQ(g.width, 24000);
  EXPECT_EQ(g.height, 14250);
  EXPECT_EQ(g.nDialogLeft, 18800);
  EXPECT_EQ(g.nDialogTop, 11250);
}

TEST(MainRules, CommandLineResolution) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"kelvrin"}, ""},
      {{"kelvrin", ""}, ""},
      {{"kelvrin", "/abs/prog.app", "ignored"}, "/abs/prog.app"},
      {{"kelvrin", "prog.app"}, "/launch/here/prog.app"},
      {{"kelvrin", "../x/./prog.app"}, "/launch/x/prog.app"},
      {{"kelvrin", "\"quoted\".app"}, "/launch/here/\"quoted\".app"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveCommandLine(c.args, "/launch/here"), c.expected);
}

TEST(MainRules, WebAddressCheck) {
  // Only http and https are accepted, with the scheme matched in any case, and a host is required.
  // WebAddressHost lower-cases the host and drops user info and port.
  EXPECT_TRUE(IsOpenableWebAddress("https://kelvrin.example.org/"));
  EXPECT_TRUE(IsOpenableWebAddress("HTTP://Example.org/x?y"));
  EXPECT_EQ(WebAddressHost("https://user@Kelvrin.example.org:8443/p"), "kelvrin.example.org");
  EXPECT_FALSE(IsOpenableWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(IsOpenableWebAddress("javascript:alert(1)"));
  EXPECT_FALSE(IsOpenableWebAddress(""));
  EXPECT_FALSE(IsOpenableWebAddress("https://"));
  EXPECT_FALSE(IsOpenableWebAddress("ftp://example.org/"));
}

TEST(MainRules, HelpPages) {
  EXPECT_EQ(HelpPageFor("frmProgram"), "program.html");
  EXPECT_EQ(HelpPageFor("frmFunctionText"), "instructions.html");
  EXPECT_EQ(HelpPageFor("frmEditorTables"), "settings.html");
  // Any unknown form name, the empty one included, falls back to index.html.
  EXPECT_EQ(HelpPageFor("somethingElse"), "index.html");
  EXPECT_EQ(HelpPageFor(""), "index.html");
}

}  // namespace
}  // namespace kelvrin::ui
