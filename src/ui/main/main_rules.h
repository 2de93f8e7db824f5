#pragma once
// The main window's rules that need no window: where Open loads and Save
// writes, the export name, the size text, the start-up geometry, the command
// line, the web-address check and the help pages. Its commands, their
// entries and their enabling are in main_commands.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/files/safe_save.h"
#include "ui/main/main_commands.h"

namespace kelvrin::ui {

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

// The folder of a file path, without its closing "/".
using kelvrin::FolderOf;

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
