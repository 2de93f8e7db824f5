/*
 * Holds the menu bar and both toolbars as constexpr tables, and derives from them at compile time
 * the lists the main window uses to enable and grey actions. ComputeConditions turns a probe of
 * the application's state into the condition letters, and IsEnabled maps a rule plus those letters
 * to on or off. An entry marked greyed during a transfer is off whenever T holds, whatever its
 * rule. Toolbar0Command and Toolbar1Type look up a button key by linear search.
 */
#include "ui/main/main_commands.h"

#include <array>

#include "model/instruction_types.h"
#include "model/texts.h"

namespace kelvrin::ui {

MenuConditions ComputeConditions(const MenuProbe& probe) {
  MenuConditions c;
  c.T = probe.transfer;
  // A count that cannot be read counts as more than one window.
  c.W = !probe.loadedWindows || *probe.loadedWindows > 1;
  if (!c.W) return c;
  c.L = !probe.lineCount || *probe.lineCount > 0;
  c.C = !probe.clipboardText || *probe.clipboardText;
  // N holds only when running is known and false. An unknown state makes N false, so WAndN items
  // go off and WAndNotN items go on.
  c.N = probe.running && !*probe.running;
  return c;
}

bool IsEnabled(EnablingRule rule, const MenuConditions& c) {
  switch (rule) {
    case EnablingRule::W: return c.W;
    case EnablingRule::WAndN: return c.W && c.N;
    case EnablingRule::WAndNotN: return c.W && !c.N;
    case EnablingRule::L: return c.L;
    case EnablingRule::C: return c.C;
    case EnablingRule::Always: return true;
  }
  // Reached only by a value outside the enumerators listed, which then counts as disabled.
  return false;
}

bool IsEnabled(const EnablingEntry& entry, const MenuConditions& c) {
  // A greyed-in-transfer entry is off during a transfer whatever its rule. Otherwise its rule
  // alone decides.
  if (entry.transfer == DuringTransfer::Greyed && c.T) return false;
  return IsEnabled(entry.rule, c);
}

namespace {

// These helpers fill MenuEntry in field order. Fields not given keep the defaults of MenuEntry's
// declaration.
constexpr MenuEntry Title(const char* name, int text) {
  return {MenuPlace::Title, name, text};
}
constexpr MenuEntry Item(const char* name, int text, EnablingRule enabling = EnablingRule::Always,
                         const char* shortcut = "") {
  return {MenuPlace::Item, name, text, enabling, shortcut};
}
constexpr MenuEntry Separator() { return {MenuPlace::Separator}; }
constexpr MenuEntry Submenu(const char* name, int text, EnablingRule enabling) {
  return {MenuPlace::Submenu, name, text, enabling};
}
constexpr MenuEntry SubItem(const char* name, const char* caption) {
  // A sub-item carries its caption as literal text, with text id 0.
  return {MenuPlace::SubItem, name, 0, EnablingRule::Always, "", false, caption};
}
constexpr MenuEntry Hidden(const char* name, int text, EnablingRule enabling, const char* shortcut) {
  return {MenuPlace::Hidden, name, text, enabling, shortcut};
}
constexpr MenuEntry WindowList() { return {MenuPlace::WindowList}; }
// The entry cannot act while a transfer goes on.
constexpr MenuEntry NotInTransfer(MenuEntry e) {
  // Takes the entry by value and returns a changed copy, so it stays usable inside constant
  // expressions.
  e.transfer = DuringTransfer::Greyed;
  return e;
}

// Item(object name and command, caption text, enabling rule, shortcut).
constexpr auto kMenuBar = [] {
  using enum EnablingRule;
  // The order here is the order of menus and items on screen. Each name must be unique, which
  // NamesOnce checks.
  return std::to_array<MenuEntry>({
      Title("IDM_FILE", Text::MenuFile),
      Item("IDM_FILE_NEW", Text::MenuFileNew),
      Item("IDM_FILE_OPEN", Text::MenuFileOpen),
      Item("IDM_FILE_SAVE", Text::MenuFileSave, W),
      Item("IDM_FILE_SAVE_AS", Text::MenuFileSaveAs, W),
      Separator(),
      Item("IDM_FILE_PRINT_SETUP", Text::MenuFilePrintSetup),
      Item("IDM_FILE_PRINT", Text::MenuFilePrint, W),
      Separator(),
      NotInTransfer(Item("IDM_FILE_SEND", Text::MenuFileSend, W)),
      Separator(),
      NotInTransfer(Submenu("IDM_FILE_EXPORT", Text::MenuFileExport, W)),
      SubItem("IDM_FILE_EXPORT_DOSKR", "&DOS KR"),
      SubItem("IDM_FILE_EXPORT_TREVALON", "&Trevalon 2001"),
      Separator(),
      Item("IDM_FILE_EXIT", Text::MenuFileExit),

      Title("IDM_EDIT", Text::MenuEdit),
      NotInTransfer(Item("IDM_EDIT_CUT", Text::MenuEditCut, L, "Ctrl+X")),
      Item("IDM_EDIT_COPY", Text::MenuEditCopy, L, "Ctrl+C"),
      NotInTransfer(Item("IDM_EDIT_PASTE", Text::MenuEditPaste, C, "Ctrl+V")),
      Separator(),
      NotInTransfer(Item("IDM_EDIT_DELETE", Text::MenuEditDelete, L)),
      Hidden("IDM_EDIT_SELECT", Text::MenuEditSelectAll, L, "F5"),
      Separator(),
      Item("IDM_EDIT_FIND", Text::MenuEditFind, L, "Ctrl+F"),

      Title("IDM_INSERT", Text::MenuInsert),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_REMARK", Text::MenuInsertRemark, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_BEEP", Text::MenuInsertBeep, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_CLEAR", Text::MenuInsertClear, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_BARCODE", Text::MenuInsertBarcode, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_TEXT", Text::MenuInsertText, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_NUMBER", Text::MenuInsertNumber, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_DATE", Text::MenuInsertDate, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_TIME", Text::MenuInsertTime, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_MENU", Text::MenuInsertMenu, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_LOOP", Text::MenuInsertLoop, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_IF", Text::MenuInsertCompare, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_GOTO", Text::MenuInsertJump, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_OPERATION", Text::MenuInsertOperation, W)),
      NotInTransfer(Item("IDM_INSERT_FUNCTION_FIND", Text::MenuInsertSearch, W)),

      Title("IDM_RUN", Text::MenuRun),
      NotInTransfer(Item("IDM_COMPILE", Text::Compile)),
      NotInTransfer(Item("IDM_RUN_START", Text::StartRun, WAndN)),
      NotInTransfer(Item("IDM_RUN_END", Text::EndRun, WAndNotN)),
      NotInTransfer(Item("IDM_RUN_STEP", Text::Step, WAndN)),

      Title("IDM_TOOLS", Text::MenuTools),
      NotInTransfer(Item("IDM_TOOLS_EDITOR_TABLES", Text::MenuToolsTables, W)),
      NotInTransfer(Item("IDM_TOOLS_EDITOR_REGISTERS", Text::MenuToolsRegisters, W)),
      Separator(),
      NotInTransfer(Item("IDM_TOOLS_OPTIONS", Text::MenuToolsOptions, W)),

      Title("IDM_UTILITY", Text::MenuUtility),
      NotInTransfer(Item("IDM_UTILITY_INIT", Text::MenuUtilityInit)),
      Item("IDM_UTILITY_COM", Text::MenuUtilityTransmissionMode),

      Title("IDM_WINDOW", Text::MenuWindow),
      Item("IDM_WINDOW_CASCADE", Text::MenuWindowCascade),
      Item("IDM_WINDOW_TILE", Text::MenuWindowTile),
      Item("IDM_WINDOW_ARRANGE", Text::MenuWindowArrangeIcons),
      WindowList(),

      Title("IDM_HELP", Text::MenuHelp),
      // F1 also opens the page of whatever window has the focus.
      {MenuPlace::Item, "IDM_HELP_ONLINE", Text::MenuHelpTopics, Always, "F1", true},
      Separator(),
      // Captioned with the web site's host.
      Item("IDM_HELP_OFFICIAL_SITE", 0),
      Separator(),
      Item("IDM_HELP_ABOUT", Text::MenuHelpAbout),
  });
}();

constexpr auto kToolbar0Table = [] {
  using enum EnablingRule;
  using enum DuringTransfer;
  // Each row holds a key, a caption text and the command it triggers, with an optional rule and
  // transfer greying.
  return std::to_array<Toolbar0Button>({
      {"NEW", Text::MenuFileNew, "IDM_FILE_NEW"},
      {"OPEN", Text::MenuFileOpen, "IDM_FILE_OPEN"},
      {"SAVE", Text::MenuFileSave, "IDM_FILE_SAVE", W},
      {"PRINT", Text::MenuFilePrint, "IDM_FILE_PRINT"},
      {"SEND", Text::MenuFileSend, "IDM_FILE_SEND", Always, Greyed},
      {"TABLES", Text::MenuToolsTables, "IDM_TOOLS_EDITOR_TABLES", Always, Greyed},
      {"REGISTERS", Text::MenuToolsRegisters, "IDM_TOOLS_EDITOR_REGISTERS", Always, Greyed},
      {"OPTIONS", Text::MenuToolsOptions, "IDM_TOOLS_OPTIONS", Always, Greyed},
      {"COMPILE", Text::Compile, "IDM_COMPILE", Always, Greyed},
      {"RUN", Text::StartRun, "IDM_RUN_START", Always, Greyed},
      {"END", Text::EndRun, "IDM_RUN_END", Always, Greyed},
      {"STEP", Text::Step, "IDM_RUN_STEP", Always, Greyed},
      // The instruction search has no menu entry of its own.
      {"SEARCHINSTRUCTION", Text::MenuEditFind, "IDM_SEARCHINSTRUCTION"},
  });
}();

// One button for each type the user may choose, in registry order.
constexpr auto kToolbar1Table = [] {
  std::array<Toolbar1Button, kChoosableTypeCount> table{};
  for (size_t i = 0; i < kChoosableTypeCount; ++i) {
    // kChoosableTypes holds 1-based type numbers, hence the - 1. Type 3 reads
    // kInstructionTypes[2].
    const InstructionType& t = kInstructionTypes[kChoosableTypes[i] - 1];
    table[i] = {t.CommandKey, t.NameText, t.FncType};
  }
  return table;
}();

// No two entries share a name: the window finds its actions, and their
// handlers, by name.
constexpr bool NamesOnce() {
  // Compares every pair once at compile time. An entry with an empty name never counts as a
  // duplicate.
  for (size_t i = 0; i < kMenuBar.size(); ++i)
    for (size_t j = i + 1; j < kMenuBar.size(); ++j)
      if (*kMenuBar[i].name && std::string_view(kMenuBar[i].name) == kMenuBar[j].name) return false;
  return true;
}
static_assert(NamesOnce());

// The entries the enabling sets, and the commands it leaves alone, counted
// and gathered from the tables while compiling.
constexpr bool Greyed(DuringTransfer t) { return t == DuringTransfer::Greyed; }

// Entries with a rule other than Always, from the menu and from toolbar 0. This sizes
// kGatheredEnabling exactly.
constexpr size_t CountEnabled() {
  size_t n = 0;
  for (const MenuEntry& e : kMenuBar) n += e.enabling != EnablingRule::Always;
  for (const Toolbar0Button& b : kToolbar0Table) n += b.enabling != EnablingRule::Always;
  return n;
}
// Every toolbar 1 button, plus the Always entries greyed during transfer. Entries with both a rule
// and greying go to the enabling table instead, where IsEnabled applies both.
constexpr size_t CountTransferGreyed() {
  size_t n = kToolbar1Table.size();
  for (const MenuEntry& e : kMenuBar) n += e.enabling == EnablingRule::Always && Greyed(e.transfer);
  for (const Toolbar0Button& b : kToolbar0Table)
    n += b.enabling == EnablingRule::Always && Greyed(b.transfer);
  return n;
}
// Menu items with a handler, the Always rule and no transfer greying.
constexpr size_t CountAlwaysEnabled() {
  size_t n = 0;
  for (const MenuEntry& e : kMenuBar)
    n += HasHandler(e) && e.enabling == EnablingRule::Always && !Greyed(e.transfer);
  return n;
}

constexpr auto kGatheredEnabling = [] {
  // Each table is sized by the count function that tests the same condition as its fill loop.
  // Changing one without the other writes out of range and stops the compile.
  std::array<EnablingEntry, CountEnabled()> table{};
  size_t n = 0;
  for (const MenuEntry& e : kMenuBar)
    if (e.enabling != EnablingRule::Always) table[n++] = {e.name, e.enabling, false, e.transfer};
  for (const Toolbar0Button& b : kToolbar0Table)
    if (b.enabling != EnablingRule::Always) table[n++] = {b.key, b.enabling, true, b.transfer};
  return table;
}();

constexpr auto kGatheredTransferGreyed = [] {
  std::array<EnablingEntry, CountTransferGreyed()> table{};
  size_t n = 0;
  constexpr EnablingRule always = EnablingRule::Always;
  for (const MenuEntry& e : kMenuBar)
    if (e.enabling == always && Greyed(e.transfer))
      table[n++] = {e.name, always, false, e.transfer};
  for (const Toolbar0Button& b : kToolbar0Table)
    if (b.enabling == always && Greyed(b.transfer)) table[n++] = {b.key, always, true, b.transfer};
  for (const Toolbar1Button& b : kToolbar1Table)
    table[n++] = {b.key, always, true, DuringTransfer::Greyed};
  return table;
}();

constexpr auto kGatheredAlwaysEnabled = [] {
  std::array<const char*, CountAlwaysEnabled()> items{};
  size_t n = 0;
  for (const MenuEntry& e : kMenuBar)
    if (HasHandler(e) && e.enabling == EnablingRule::Always && !Greyed(e.transfer))
      items[n++] = e.name;
  return items;
}();

}  // namespace

// The spans view static constexpr arrays, so they stay valid for the whole run.
std::span<const MenuEntry> MenuBar() { return kMenuBar; }

const std::span<const Toolbar0Button> kToolbar0 = kToolbar0Table;
const std::span<const Toolbar1Button> kToolbar1 = kToolbar1Table;
const std::span<const EnablingEntry> kEnablingTable = kGatheredEnabling;
const std::span<const EnablingEntry> kTransferGreyedTable = kGatheredTransferGreyed;
const std::span<const char* const> kAlwaysEnabledItems = kGatheredAlwaysEnabled;

// Returns the command name of a toolbar 0 key, or nullopt for an unknown key.
std::optional<std::string_view> Toolbar0Command(std::string_view key) {
  for (const auto& b : kToolbar0Table)
    if (key == b.key) return b.command;
  return std::nullopt;
}

// Returns the FncType of a type button key, or nullopt for an unknown key.
std::optional<int16_t> Toolbar1Type(std::string_view key) {
  for (const auto& b : kToolbar1Table)
    if (key == b.key) return b.fncType;
  return std::nullopt;
}

}  // namespace kelvrin::ui
