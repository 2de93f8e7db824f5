#include "ui/main/main_commands.h"

#include "model/instruction.h"
#include "model/texts.h"

namespace kelvrin::ui {

MenuConditions ComputeConditions(const MenuProbe& probe) {
  MenuConditions c;
  // A count that cannot be read counts as more than one window.
  c.W = !probe.loadedWindows || *probe.loadedWindows > 1;
  if (!c.W) return c;
  c.L = !probe.lineCount || *probe.lineCount > 0;
  c.C = !probe.clipboardText || *probe.clipboardText;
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
  return false;
}

namespace {

constexpr MenuEntry Title(const char* name, int text) {
  return {MenuPlace::Title, name, text, MainCommand::None, {}, "", 0, nullptr};
}
constexpr MenuEntry Item(const char* name, int text, MainCommand command, Enabling enabling = {},
                         const char* shortcut = "") {
  return {MenuPlace::Item, name, text, command, enabling, shortcut, 0, nullptr};
}
constexpr MenuEntry InsertItem(const char* name, int text, int16_t fncType, int order) {
  return {MenuPlace::Item, name, text, MainCommand::Insert, {EnablingRule::W, order}, "", fncType,
          nullptr};
}
constexpr MenuEntry Separator() {
  return {MenuPlace::Separator, "", 0, MainCommand::None, {}, "", 0, nullptr};
}
constexpr MenuEntry Submenu(const char* name, int text, Enabling enabling) {
  return {MenuPlace::Submenu, name, text, MainCommand::None, enabling, "", 0, nullptr};
}
constexpr MenuEntry SubItem(const char* name, const char* caption, MainCommand command) {
  return {MenuPlace::SubItem, name, 0, command, {}, "", 0, caption};
}
constexpr MenuEntry Hidden(const char* name, int text, MainCommand command, Enabling enabling,
                           const char* shortcut) {
  return {MenuPlace::Hidden, name, text, command, enabling, shortcut, 0, nullptr};
}
constexpr MenuEntry WindowList() {
  return {MenuPlace::WindowList, "", 0, MainCommand::None, {}, "", 0, nullptr};
}

// Item(object name, caption text, command, {enabling rule, order of setting},
// shortcut).
constexpr auto kMenuBar = [] {
  using enum MainCommand;
  using enum EnablingRule;
  return std::to_array<MenuEntry>({
      Title("IDM_FILE", Text::MenuFile),
      Item("IDM_FILE_NEW", Text::MenuFileNew, New),
      Item("IDM_FILE_OPEN", Text::MenuFileOpen, Open),
      Item("IDM_FILE_SAVE", Text::MenuFileSave, Save, {W, 1}),
      Item("IDM_FILE_SAVE_AS", Text::MenuFileSaveAs, SaveAs, {W, 2}),
      Separator(),
      Item("IDM_FILE_PRINT_SETUP", Text::MenuFilePrintSetup, PrintSetup),
      Item("IDM_FILE_PRINT", Text::MenuFilePrint, Print, {W, 4}),
      Separator(),
      Item("IDM_FILE_SEND", Text::MenuFileSend, Send, {W, 5}),
      Separator(),
      Submenu("IDM_FILE_EXPORT", Text::MenuFileExport, {W, 6}),
      SubItem("IDM_FILE_EXPORT_DOSKR", "&DOS KR", ExportDosKr),
      SubItem("IDM_FILE_EXPORT_TREVALON", "&Trevalon 2001", ExportTrevalon),
      Separator(),
      Item("IDM_FILE_EXIT", Text::MenuFileExit, Exit),

      Title("IDM_EDIT", Text::MenuEdit),
      Item("IDM_EDIT_CUT", Text::MenuEditCut, Cut, {L, 28}, "Ctrl+X"),
      Item("IDM_EDIT_COPY", Text::MenuEditCopy, Copy, {L, 27}, "Ctrl+C"),
      Item("IDM_EDIT_PASTE", Text::MenuEditPaste, Paste, {C, 30}, "Ctrl+V"),
      Separator(),
      Item("IDM_EDIT_DELETE", Text::MenuEditDelete, Delete, {L, 31}),
      Hidden("IDM_EDIT_SELECT", Text::MenuEditSelectAll, Select, {L, 32}, "F5"),
      Separator(),
      Item("IDM_EDIT_FIND", Text::MenuEditFind, Find, {L, 29}, "Ctrl+F"),

      Title("IDM_INSERT", Text::MenuInsert),
      InsertItem("IDM_INSERT_FUNCTION_REMARK", Text::MenuInsertRemark, kRemark, 7),
      InsertItem("IDM_INSERT_FUNCTION_BEEP", Text::MenuInsertBeep, kBeep, 8),
      InsertItem("IDM_INSERT_FUNCTION_CLEAR", Text::MenuInsertClear, kClear, 9),
      InsertItem("IDM_INSERT_FUNCTION_BARCODE", Text::MenuInsertBarcode, kBarcode, 10),
      InsertItem("IDM_INSERT_FUNCTION_TEXT", Text::MenuInsertText, kText, 11),
      InsertItem("IDM_INSERT_FUNCTION_NUMBER", Text::MenuInsertNumber, kNumber, 12),
      InsertItem("IDM_INSERT_FUNCTION_DATE", Text::MenuInsertDate, kDate, 13),
      InsertItem("IDM_INSERT_FUNCTION_TIME", Text::MenuInsertTime, kTime, 14),
      InsertItem("IDM_INSERT_FUNCTION_MENU", Text::MenuInsertMenu, kMenu, 15),
      InsertItem("IDM_INSERT_FUNCTION_LOOP", Text::MenuInsertLoop, kLoop, 16),
      InsertItem("IDM_INSERT_FUNCTION_IF", Text::MenuInsertCompare, kIfThen, 17),
      InsertItem("IDM_INSERT_FUNCTION_GOTO", Text::MenuInsertJump, kGoTo, 18),
      InsertItem("IDM_INSERT_FUNCTION_OPERATION", Text::MenuInsertOperation, kOperation, 19),
      InsertItem("IDM_INSERT_FUNCTION_FIND", Text::MenuInsertSearch, kFind, 20),

      Title("IDM_RUN", Text::MenuRun),
      Item("IDM_COMPILE", Text::Compile, Compile),
      Item("IDM_RUN_START", Text::StartRun, RunStart, {WAndN, 21}),
      Item("IDM_RUN_END", Text::EndRun, RunEnd, {WAndNotN, 23}),
      Item("IDM_RUN_STEP", Text::Step, RunStep, {WAndN, 22}),

      Title("IDM_TOOLS", Text::MenuTools),
      Item("IDM_TOOLS_EDITOR_TABLES", Text::MenuToolsTables, Tables, {W, 24}),
      Item("IDM_TOOLS_EDITOR_REGISTERS", Text::MenuToolsRegisters, Registers, {W, 25}),
      Separator(),
      Item("IDM_TOOLS_OPTIONS", Text::MenuToolsOptions, Options, {W, 26}),

      Title("IDM_UTILITY", Text::MenuUtility),
      Item("IDM_UTILITY_INIT", Text::MenuUtilityInit, UtilityInit),
      Item("IDM_UTILITY_COM", Text::MenuUtilityTransmissionMode, UtilityCom),

      Title("IDM_WINDOW", Text::MenuWindow),
      Item("IDM_WINDOW_CASCADE", Text::MenuWindowCascade, WindowCascade),
      Item("IDM_WINDOW_TILE", Text::MenuWindowTile, WindowTile),
      Item("IDM_WINDOW_ARRANGE", Text::MenuWindowArrangeIcons, WindowArrange),
      WindowList(),

      Title("IDM_HELP", Text::MenuHelp),
      // F1 also opens the page of whatever window has the focus.
      Item("IDM_HELP_ONLINE", Text::MenuHelpTopics, HelpOnline, {}, "F1"),
      Separator(),
      // Captioned with the web site's host.
      Item("IDM_HELP_OFFICIAL_SITE", 0, HelpOfficialSite),
      Separator(),
      Item("IDM_HELP_ABOUT", Text::MenuHelpAbout, HelpAbout),
  });
}();

}  // namespace

std::span<const MenuEntry> MenuBar() { return kMenuBar; }

namespace {

constexpr auto kToolbar0Table = [] {
  using enum MainCommand;
  using enum EnablingRule;
  return std::to_array<Toolbar0Button>({
      {"NEW", Text::MenuFileNew, New, {}},
      {"OPEN", Text::MenuFileOpen, Open, {}},
      {"SAVE", Text::MenuFileSave, Save, {W, 3}},
      {"PRINT", Text::MenuFilePrint, Print, {}},
      {"SEND", Text::MenuFileSend, Send, {}},
      {"TABLES", Text::MenuToolsTables, Tables, {}},
      {"REGISTERS", Text::MenuToolsRegisters, Registers, {}},
      {"OPTIONS", Text::MenuToolsOptions, Options, {}},
      {"COMPILE", Text::Compile, Compile, {}},
      {"RUN", Text::StartRun, RunStart, {}},
      {"END", Text::EndRun, RunEnd, {}},
      {"STEP", Text::Step, RunStep, {}},
      {"SEARCHINSTRUCTION", Text::MenuEditFind, SearchInstruction, {}},
  });
}();

}  // namespace

const std::array<Toolbar0Button, 13> kToolbar0 = kToolbar0Table;

const std::array<Toolbar1Button, 14> kToolbar1 = {{
    {"REMARK", Text::TypeRemark, kRemark},
    {"BEEP", Text::TypeBeep, kBeep},
    {"CLEAR", Text::TypeClear, kClear},
    {"BARCODE", Text::TypeBarcode, kBarcode},
    {"TEXT", Text::TypeText, kText},
    {"NUMBER", Text::TypeNumber, kNumber},
    {"DATE", Text::TypeDate, kDate},
    {"TIME", Text::TypeTime, kTime},
    {"MENU", Text::TypeMenu, kMenu},
    {"LOOP", Text::TypeLoop, kLoop},
    {"IF", Text::TypeCompare, kIfThen},
    {"GOTO", Text::TypeJump, kGoTo},
    {"OPERATION", Text::TypeOperation, kOperation},
    {"FIND", Text::TypeSearch, kFind},
}};

std::optional<MainCommand> Toolbar0Command(std::string_view key) {
  for (const auto& b : kToolbar0)
    if (key == b.key) return b.command;
  return std::nullopt;
}

std::optional<int16_t> Toolbar1Type(std::string_view key) {
  for (const auto& b : kToolbar1)
    if (key == b.key) return b.fncType;
  return std::nullopt;
}

namespace {

constexpr bool IsCommand(const MenuEntry& e) { return e.command != MainCommand::None; }

// Every order from 1 to 32 is taken once, by a menu entry or a button.
constexpr std::array<EnablingEntry, 32> GatherEnabling() {
  std::array<EnablingEntry, 32> table{};
  std::array<bool, 32> taken{};
  auto place = [&](const char* item, const Enabling& e, bool button) {
    if (e.rule == EnablingRule::Always) return;
    if (e.order < 1 || e.order > 32 || taken[e.order - 1]) throw "enabling order taken twice";
    taken[e.order - 1] = true;
    table[e.order - 1] = {item, e.rule, button};
  };
  for (const MenuEntry& e : kMenuBar) place(e.name, e.enabling, false);
  for (const Toolbar0Button& b : kToolbar0Table) place(b.key, b.enabling, true);
  for (bool t : taken)
    if (!t) throw "enabling order missing";
  return table;
}

constexpr std::array<const char*, 15> GatherAlwaysEnabled() {
  std::array<const char*, 15> items{};
  size_t n = 0;
  for (const MenuEntry& e : kMenuBar)
    if (IsCommand(e) && e.enabling.rule == EnablingRule::Always) {
      if (n == items.size()) throw "more items than counted";
      items[n++] = e.name;
    }
  if (n != items.size()) throw "fewer items than counted";
  return items;
}

// Each command but Insert belongs to one menu entry; every Insert entry
// names its instruction type.
constexpr bool CommandsOnce() {
  std::array<int, kMainCommandCount> uses{};
  for (const MenuEntry& e : kMenuBar) {
    if (e.command == MainCommand::Insert && e.fncType == 0) return false;
    if (IsCommand(e)) ++uses[static_cast<int>(e.command)];
  }
  for (int c = 1; c < kMainCommandCount; ++c) {
    const auto command = static_cast<MainCommand>(c);
    if (command == MainCommand::Insert) continue;
    // The toolbar's search has no menu entry of its own.
    if (uses[c] != (command == MainCommand::SearchInstruction ? 0 : 1)) return false;
  }
  return true;
}
static_assert(CommandsOnce());

// Gathered while compiling: a table that breaks the rules above fails to build.
constexpr std::array<EnablingEntry, 32> kGatheredEnabling = GatherEnabling();
constexpr std::array<const char*, 15> kGatheredAlwaysEnabled = GatherAlwaysEnabled();

}  // namespace

const std::array<EnablingEntry, 32> kEnablingTable = kGatheredEnabling;
const std::array<const char*, 15> kAlwaysEnabledItems = kGatheredAlwaysEnabled;

}  // namespace kelvrin::ui
