#pragma once
// The main window's commands as plain data: every menu entry and toolbar
// button with its caption or tooltip, its shortcut and when it is enabled.
// The window builds its menus, both toolbars, the shortcuts and the enabling
// from these tables alone.
//
// A command is its row. The row's name is the entry's object name and names
// its handler: the main window's public slot of that name followed by
// "_Click" (IDM_FILE_NEW runs IDM_FILE_NEW_Click), and a button of the first
// toolbar runs the handler of the command it names. Adding a command is a row
// here and its slot on the window; the enabling follows the rows' order.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kelvrin::ui {

// ---- Command enabling ----

// W: more windows than the main window are loaded; L: the active program has
// lines; C: the clipboard holds text; N: the active program is not running.
// Beside these four, T: a transfer to a terminal goes on.
struct MenuConditions {
  bool W = false;
  bool L = false;
  bool C = false;
  bool N = false;
  bool T = false;
};

// What the enabling looks at; an empty value is a test that cannot be made.
struct MenuProbe {
  std::optional<int> loadedWindows;  // the main window included
  std::optional<int> lineCount;      // of the active program window's program
  std::optional<bool> clipboardText;
  std::optional<bool> running;       // the active program's Run
  bool transfer = false;             // a transfer to a terminal goes on
};

MenuConditions ComputeConditions(const MenuProbe& probe);

// Always: the four conditions never touch the entry.
enum class EnablingRule { W, WAndN, WAndNotN, L, C, Always };

bool IsEnabled(EnablingRule rule, const MenuConditions& c);

// What a command can do while a transfer to a terminal goes on. The program
// the transfer sends stands still for its length, so a command that would
// change, run or compile it, or start a second transfer, cannot act then
// and is greyed, whatever its rule; the others (a save, a new window, the
// help) act as at any time.
enum class DuringTransfer { Acts, Greyed };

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
  // Object name and command: "IDM_FILE_NEW", whose handler is
  // IDM_FILE_NEW_Click. Items, sub-items and hidden entries have a handler.
  const char* name = "";
  int text = 0;  // caption text number; 0: `caption`
  EnablingRule enabling = EnablingRule::Always;
  const char* shortcut = "";  // in portable key-sequence text: "Ctrl+X"
  // The shortcut is only shown: the window's key filter takes the key, so
  // that it reaches floating windows too.
  bool shortcutShownOnly = false;
  // A caption of its own, not a UI text; null with text 0: the web site's host.
  const char* caption = nullptr;
  DuringTransfer transfer = DuringTransfer::Acts;
};

// Whether the entry runs a handler (its name followed by "_Click").
constexpr bool HasHandler(const MenuEntry& e) {
  return e.place == MenuPlace::Item || e.place == MenuPlace::SubItem ||
         e.place == MenuPlace::Hidden;
}

// The menu bar in order: File, Edit, Insert, Run, Tools, Utility, Window, Help.
std::span<const MenuEntry> MenuBar();

// ---- Toolbars ----

struct Toolbar0Button {
  const char* key;
  int tooltip;
  const char* command;  // the command whose handler it runs: "IDM_FILE_NEW"
  EnablingRule enabling = EnablingRule::Always;
  DuringTransfer transfer = DuringTransfer::Acts;
};

// Each inserts an instruction type, after marking the program modified; all
// are greyed while a transfer goes on.
struct Toolbar1Button {
  const char* key;
  int tooltip;  // the instruction type's name text
  int16_t fncType;
};

extern const std::span<const Toolbar0Button> kToolbar0;
extern const std::span<const Toolbar1Button> kToolbar1;

// The command of the key's row, compared case-sensitively; nullopt for no row.
std::optional<std::string_view> Toolbar0Command(std::string_view key);
std::optional<int16_t> Toolbar1Type(std::string_view key);

// ---- The enabling, gathered from the tables ----

struct EnablingEntry {
  const char* item;  // object name of the menu item or toolbar button
  EnablingRule rule;
  bool button = false;  // a toolbar button, not a menu item
  DuringTransfer transfer = DuringTransfer::Acts;
};

// Whether the entry is enabled: its rule, and greyed during a transfer when
// it cannot act then.
bool IsEnabled(const EnablingEntry& entry, const MenuConditions& c);

// The entries the four conditions set, in the order of the menu bar, then
// the first toolbar's ("SAVE"); every entry but a button is a menu item.
extern const std::span<const EnablingEntry> kEnablingTable;
// The entries that no condition but a transfer touches (rule Always): those
// greyed while a transfer goes on and enabled at any other time, in the
// order of the menu bar, then the first toolbar's, then the second's.
extern const std::span<const EnablingEntry> kTransferGreyedTable;
// Menu commands the enabling never touches.
extern const std::span<const char* const> kAlwaysEnabledItems;

}  // namespace kelvrin::ui
