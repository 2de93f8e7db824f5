#pragma once
// The main window's rules that need no window: which commands are enabled,
// the toolbars' keys, where Open loads and Save writes, the export name, the
// size text, the start-up geometry, the command line and the web-address
// check.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

enum class EnablingRule { W, WAndN, WAndNotN, L, C };

struct EnablingEntry {
  const char* item;  // object name of the menu item or toolbar button
  EnablingRule rule;
};

// The 32 entries in the order they are set. "SAVE" is the first toolbar's
// button; every other entry is a menu item.
extern const std::array<EnablingEntry, 32> kEnablingTable;
// Items and buttons the enabling never touches.
extern const std::array<const char*, 15> kAlwaysEnabledItems;

bool IsEnabled(EnablingRule rule, const MenuConditions& c);

// ---- Menus ----

struct MenuItem {
  const char* name;  // object name, e.g. "IDM_FILE_NEW"; "-" is a separator
  int text;          // caption text number; 0: the caption is given in code
};

struct Menu {
  const char* name;
  int text;
  std::vector<MenuItem> items;  // a submenu's items follow its entry, indented by ">"
};

// The menu bar in order: File, Edit, Insert, Run, Tools, Utility, Window, Help.
const std::vector<Menu>& MenuBar();

// ---- Toolbars ----

enum class MainCommand {
  New, Open, Save, Print, Send, Tables, Registers, Options, Compile, RunStart, RunEnd, RunStep,
  SearchInstruction
};

struct Toolbar0Button {
  const char* key;
  int tooltip;
  MainCommand command;
};

struct Toolbar1Button {
  const char* key;
  int tooltip;  // the instruction type's name text
  int16_t fncType;
  const char* item;  // the Insert menu item it shares its handler with
};

extern const std::array<Toolbar0Button, 13> kToolbar0;
extern const std::array<Toolbar1Button, 14> kToolbar1;

// The row of the key, compared case-sensitively; nullopt for no row.
std::optional<MainCommand> Toolbar0Command(std::string_view key);
std::optional<int16_t> Toolbar1Type(std::string_view key);

// ---- File commands ----

// Save asks for a name unless the caption ends in ".app" (case-sensitive)
// and the window has a name of its own.
bool SaveAsksName(std::string_view caption, bool needNewName);

// Open loads into the active program window only when it is untouched.
bool OpenReusesWindow(bool hasActiveWindow, int32_t lineCount, bool modified);

// The export's proposed file: the caption's file name cut at its first "."
// plus ".exp", in the caption's folder when it has one.
std::string ProposedExportName(std::string_view caption);

// A chosen export path split into the file name and its folder with the
// closing "/" ("/out/prog.exp" gives "prog.exp" and "/out/").
struct ExportTarget {
  std::string name;
  std::string folder;
};
ExportTarget SplitExportPath(std::string_view path);

// The folder of an absolute file path, without its closing "/" ("/" alone
// for a file at the root).
std::string FolderOf(std::string_view path);

// The size box's text: LenghtProgram x 64 followed by " bytes".
std::string BytesText(int32_t lengthProgram);

// ---- Start-up ----

struct StartupGeometry {
  // The main window in twips.
  double left = 0, top = 0, width = 0, height = 0;
  // Where the first property dialog of 5200 x 3000 twips opens: the main
  // window's bottom-right corner.
  float nDialogTop = 0;
  float nDialogLeft = 0;
};

// From the screen's rectangle in twips: the full width and 19/20 of the
// height at the screen's top left.
StartupGeometry ComputeStartupGeometry(double screenLeft, double screenTop, double screenWidth,
                                       double screenHeight);

// The file named on the command line: the first argument after the
// program's name, made absolute against the launch folder and cleaned of
// "." and ".." steps; "" when there is none or it is empty. Later arguments
// are ignored.
std::string ResolveCommandLine(const std::vector<std::string>& arguments,
                               const std::string& launchFolder);

// ---- Web addresses ----

// An address may be opened only when it is an http or https address with a
// host.
bool IsOpenableWebAddress(std::string_view address);
// The host of an http or https address ("" for any other).
std::string WebAddressHost(std::string_view address);

// ---- Help ----

// The help page of a window by its object name; the index for any other.
std::string HelpPageFor(std::string_view objectName);

}  // namespace kelvrin::ui
