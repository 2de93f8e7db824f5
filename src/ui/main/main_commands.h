#pragma once
// The main window's commands as plain data: every menu entry and toolbar
// button with its caption or tooltip, the command it runs, its shortcut and
// when it is enabled. The window builds its menus, both toolbars, the
// shortcuts and the enabling from these tables alone; what each command does
// is its handler on the window.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kelvrin::ui {

// ---- Command enabling ----

// W: more windows than the main window are loaded; L: the active program has
// lines; C: the clipboard holds text; N: the active program is not running.
struct MenuConditions {
  bool W = false;
  bool L = false;
  bool C = false;
  bool N = false;
};

// What the enabling looks at; an empty value is a test that cannot be made.
struct MenuProbe {
  std::optional<int> loadedWindows;  // the main window included
  std::optional<int> lineCount;      // of the active program window's program
  std::optional<bool> clipboardText;
  std::optional<bool> running;       // the active program's Run
};

MenuConditions ComputeConditions(const MenuProbe& probe);

// Always: the enabling never touches the entry.
enum class EnablingRule { W, WAndN, WAndNotN, L, C, Always };

bool IsEnabled(EnablingRule rule, const MenuConditions& c);

// ---- Commands ----

// What an entry runs: one command per public handler of the main window
// (New is IDM_FILE_NEW_Click, and so on); Insert inserts the entry's
// instruction type. None: a menu title, submenu or separator.
enum class MainCommand {
  None,
  New, Open, Save, SaveAs, PrintSetup, Print, Send, ExportDosKr, ExportTrevalon, Exit,
  Cut, Copy, Paste, Delete, Select, Find, SearchInstruction,
  Insert,
  Compile, RunStart, RunEnd, RunStep, Tables, Registers, Options,
  UtilityInit, UtilityCom,
  WindowCascade, WindowTile, WindowArrange,
  HelpOnline, HelpOfficialSite, HelpAbout,
};
inline constexpr int kMainCommandCount = static_cast<int>(MainCommand::HelpAbout) + 1;

// Where the enabling sets an entry: its rule and its place in the order the
// entries are set (1 to 32; 0 for an entry it never touches).
struct Enabling {
  EnablingRule rule = EnablingRule::Always;
  int order = 0;
};

// ---- Menus ----

enum class MenuPlace {
  Title,       // a menu of the menu bar; the entries up to the next title are its own
  Item,
  Separator,
  Submenu,     // an item that opens the sub-items that follow it
  SubItem,
  Hidden,      // an action of the window that no menu shows: only its shortcut reaches it
  WindowList,  // the program windows, listed afresh each time the menu opens
};

struct MenuEntry {
  MenuPlace place;
  const char* name = "";  // object name and command id: "IDM_FILE_NEW"
  int text = 0;           // caption text number; 0: `caption`
  MainCommand command = MainCommand::None;
  Enabling enabling;
  const char* shortcut = "";  // in portable key-sequence text: "Ctrl+X"
  int16_t fncType = 0;        // Insert: the instruction type
  // A caption of its own, not a UI text; null with text 0: the web site's host.
  const char* caption = nullptr;
};

// The menu bar in order: File, Edit, Insert, Run, Tools, Utility, Window, Help.
std::span<const MenuEntry> MenuBar();

// ---- Toolbars ----

struct Toolbar0Button {
  const char* key;
  int tooltip;
  MainCommand command;
  Enabling enabling;
};

// Each inserts an instruction type, after marking the program modified.
struct Toolbar1Button {
  const char* key;
  int tooltip;  // the instruction type's name text
  int16_t fncType;
};

extern const std::array<Toolbar0Button, 13> kToolbar0;
extern const std::array<Toolbar1Button, 14> kToolbar1;

// The row of the key, compared case-sensitively; nullopt for no row.
std::optional<MainCommand> Toolbar0Command(std::string_view key);
std::optional<int16_t> Toolbar1Type(std::string_view key);

// ---- The enabling, gathered from the tables ----

struct EnablingEntry {
  const char* item;  // object name of the menu item or toolbar button
  EnablingRule rule;
  bool button = false;  // a button of the first toolbar, not a menu item
};

// The 32 entries in the order they are set. "SAVE" is the first toolbar's
// button; every other entry is a menu item.
extern const std::array<EnablingEntry, 32> kEnablingTable;
// Menu items the enabling never touches.
extern const std::array<const char*, 15> kAlwaysEnabledItems;

}  // namespace kelvrin::ui
