#include "ui/main/main_commands.h"

#include "model/instruction.h"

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
      Title("IDM_FILE", 2),
      Item("IDM_FILE_NEW", 3, New),
      Item("IDM_FILE_OPEN", 4, Open),
      Item("IDM_FILE_SAVE", 5, Save, {W, 1}),
      Item("IDM_FILE_SAVE_AS", 6, SaveAs, {W, 2}),
      Separator(),
      Item("IDM_FILE_PRINT_SETUP", 9, PrintSetup),
      Item("IDM_FILE_PRINT", 10, Print, {W, 4}),
      Separator(),
      Item("IDM_FILE_SEND", 11, Send, {W, 5}),
      Separator(),
      Submenu("IDM_FILE_EXPORT", 273, {W, 6}),
      SubItem("IDM_FILE_EXPORT_DOSKR", "&DOS KR", ExportDosKr),
      SubItem("IDM_FILE_EXPORT_TREVALON", "&Trevalon 2001", ExportTrevalon),
      Separator(),
      Item("IDM_FILE_EXIT", 7, Exit),

      Title("IDM_EDIT", 12),
      Item("IDM_EDIT_CUT", 13, Cut, {L, 28}, "Ctrl+X"),
      Item("IDM_EDIT_COPY", 14, Copy, {L, 27}, "Ctrl+C"),
      Item("IDM_EDIT_PASTE", 15, Paste, {C, 30}, "Ctrl+V"),
      Separator(),
      Item("IDM_EDIT_DELETE", 16, Delete, {L, 31}),
      Hidden("IDM_EDIT_SELECT", 361, Select, {L, 32}, "F5"),
      Separator(),
      Item("IDM_EDIT_FIND", 17, Find, {L, 29}, "Ctrl+F"),

      Title("IDM_INSERT", 31),
      InsertItem("IDM_INSERT_FUNCTION_REMARK", 35, kRemark, 7),
      InsertItem("IDM_INSERT_FUNCTION_BEEP", 51, kBeep, 8),
      InsertItem("IDM_INSERT_FUNCTION_CLEAR", 52, kClear, 9),
      InsertItem("IDM_INSERT_FUNCTION_BARCODE", 53, kBarcode, 10),
      InsertItem("IDM_INSERT_FUNCTION_TEXT", 54, kText, 11),
      InsertItem("IDM_INSERT_FUNCTION_NUMBER", 55, kNumber, 12),
      InsertItem("IDM_INSERT_FUNCTION_DATE", 56, kDate, 13),
      InsertItem("IDM_INSERT_FUNCTION_TIME", 57, kTime, 14),
      InsertItem("IDM_INSERT_FUNCTION_MENU", 58, kMenu, 15),
      InsertItem("IDM_INSERT_FUNCTION_LOOP", 59, kLoop, 16),
      InsertItem("IDM_INSERT_FUNCTION_IF", 60, kIfThen, 17),
      InsertItem("IDM_INSERT_FUNCTION_GOTO", 61, kGoTo, 18),
      InsertItem("IDM_INSERT_FUNCTION_OPERATION", 62, kOperation, 19),
      InsertItem("IDM_INSERT_FUNCTION_FIND", 63, kFind, 20),

      Title("IDM_RUN", 21),
      Item("IDM_COMPILE", 417, Compile),
      Item("IDM_RUN_START", 352, RunStart, {WAndN, 21}),
      Item("IDM_RUN_END", 353, RunEnd, {WAndNotN, 23}),
      Item("IDM_RUN_STEP", 368, RunStep, {WAndN, 22}),

      Title("IDM_TOOLS", 18),
      Item("IDM_TOOLS_EDITOR_TABLES", 19, Tables, {W, 24}),
      Item("IDM_TOOLS_EDITOR_REGISTERS", 151, Registers, {W, 25}),
      Separator(),
      Item("IDM_TOOLS_OPTIONS", 20, Options, {W, 26}),

      Title("IDM_UTILITY", 284),
      Item("IDM_UTILITY_INIT", 274, UtilityInit),
      Item("IDM_UTILITY_COM", 400, UtilityCom),

      Title("IDM_WINDOW", 275),
      Item("IDM_WINDOW_CASCADE", 276, WindowCascade),
      Item("IDM_WINDOW_TILE", 277, WindowTile),
      Item("IDM_WINDOW_ARRANGE", 278, WindowArrange),
      WindowList(),

      Title("IDM_HELP", 22),
      // F1 also opens the page of whatever window has the focus.
      Item("IDM_HELP_ONLINE", 23, HelpOnline, {}, "F1"),
      Separator(),
      // Captioned with the web site's host.
      Item("IDM_HELP_OFFICIAL_SITE", 0, HelpOfficialSite),
      Separator(),
      Item("IDM_HELP_ABOUT", 24, HelpAbout),
  });
}();

}  // namespace

std::span<const MenuEntry> MenuBar() { return kMenuBar; }

namespace {

constexpr auto kToolbar0Table = [] {
  using enum MainCommand;
  using enum EnablingRule;
  return std::to_array<Toolbar0Button>({
      {"NEW", 3, New, {}},
      {"OPEN", 4, Open, {}},
      {"SAVE", 5, Save, {W, 3}},
      {"PRINT", 10, Print, {}},
      {"SEND", 11, Send, {}},
      {"TABLES", 19, Tables, {}},
      {"REGISTERS", 151, Registers, {}},
      {"OPTIONS", 20, Options, {}},
      {"COMPILE", 417, Compile, {}},
      {"RUN", 352, RunStart, {}},
      {"END", 353, RunEnd, {}},
      {"STEP", 368, RunStep, {}},
      {"SEARCHINSTRUCTION", 17, SearchInstruction, {}},
  });
}();

}  // namespace

const std::array<Toolbar0Button, 13> kToolbar0 = kToolbar0Table;

const std::array<Toolbar1Button, 14> kToolbar1 = {{
    {"REMARK", 37, kRemark},
    {"BEEP", 47, kBeep},
    {"CLEAR", 48, kClear},
    {"BARCODE", 38, kBarcode},
    {"TEXT", 39, kText},
    {"NUMBER", 40, kNumber},
    {"DATE", 41, kDate},
    {"TIME", 42, kTime},
    {"MENU", 43, kMenu},
    {"LOOP", 50, kLoop},
    {"IF", 44, kIfThen},
    {"GOTO", 49, kGoTo},
    {"OPERATION", 46, kOperation},
    {"FIND", 45, kFind},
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
