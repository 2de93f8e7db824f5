/*
 * Pure helpers behind the main window's commands: whether Save asks for a name, whether Open
 * reuses the active window, export naming and path splitting, the size text, start-up geometry,
 * the command-line file, web-address hosts and help pages. Each takes strings or numbers and
 * returns a value, with no shared state and no required call order.
 */
#include "ui/main/main_rules.h"

#include <filesystem>

namespace kelvrin::ui {

bool SaveAsksName(std::string_view caption, bool needNewName) {
  const std::string_view app = ".app";
  // The size test keeps substr in range; "prog.app" with needNewName false gives false, so no
  // prompt.
  bool endsInApp = caption.size() >= app.size() && caption.substr(caption.size() - app.size()) == app;
  return !endsInApp || needNewName;
}

bool OpenReusesWindow(bool hasActiveWindow, int32_t lineCount, bool modified) {
  return hasActiveWindow && lineCount == 0 && !modified;
}

std::string ProposedExportName(std::string_view caption) {
  // "/out/prog.v2.app": slash at 4, name "prog.v2.app", base "prog", result "/out/prog.exp"; with
  // no slash the name starts at 0 and no folder is added.
  size_t slash = caption.find_last_of('/');
  size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = caption.substr(nameStart);
  std::string base(name.substr(0, name.find('.')));
  return std::string(caption.substr(0, nameStart)) + base + ".exp";
}

ExportTarget SplitExportPath(std::string_view path) {
  size_t slash = path.find_last_of('/');
  // With no "/" the whole path is the name and the folder is empty.
  if (slash == std::string_view::npos) return {std::string(path), ""};
  return {std::string(path.substr(slash + 1)), std::string(path.substr(0, slash + 1))};
}

std::string BytesText(int32_t lengthProgram) {
  // Widened to 64 bits before multiplying so a large length cannot overflow; 3 gives "192 bytes".
  return std::to_string(static_cast<int64_t>(lengthProgram) * 64) + " bytes";
}

StartupGeometry ComputeStartupGeometry(double screenLeft, double screenTop, double screenWidth,
                                       double screenHeight) {
  StartupGeometry g;
  g.left = screenLeft;
  g.top = screenTop;
  g.width = screenWidth;
  g.height = static_cast<float>(screenHeight) * 19.0f / 20.0f;
  // Places the 5200 x 3000 twip dialog in the window's bottom-right corner.
  g.nDialogTop = static_cast<float>(g.top + g.height - 3000);
  g.nDialogLeft = static_cast<float>(g.left + g.width - 5200);
  return g;
}

std::string ResolveCommandLine(const std::vector<std::string>& arguments,
                               const std::string& launchFolder) {
  // arguments[0] is the program's own name.
  if (arguments.size() < 2 || arguments[1].empty()) return "";
  std::filesystem::path p(arguments[1]);
  if (p.is_relative()) p = std::filesystem::path(launchFolder) / p;
  std::string clean = p.lexically_normal().string();
  // A trailing "/" left by normalising a folder name is not part of the name.
  if (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

namespace {
// ASCII-only lowering, independent of the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

std::string WebAddressHost(std::string_view address) {
  size_t colon = address.find("://");
  if (colon == std::string_view::npos) return "";
  std::string scheme = Lower(address.substr(0, colon));
  if (scheme != "http" && scheme != "https") return "";
  std::string_view rest = address.substr(colon + 3);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  size_t at = host.find('@');
  if (at != std::string_view::npos) host = host.substr(at + 1);
  host = host.substr(0, host.find(':'));
  for (char c : host)
    if (c == ' ' || c == '\\' || static_cast<unsigned char>(c) < 0x21) return "";
  return Lower(host);
}

bool IsOpenableWebAddress(std::string_view address) { return !WebAddressHost(address).empty(); }

std::string HelpPageFor(std::string_view objectName) {
  struct Page {
    std::string_view prefix;
    const char* page;
  };
  static const Page pages[] = {
      {"frmMain", "main.html"},
      {"frmProgram", "program.html"},
      {"frmSearchInstruction", "program.html"},
      {"frmFunction", "instructions.html"},
      {"frmSymbologies", "instructions.html"},
      {"frmEditor", "settings.html"},
      {"frmOptions", "settings.html"},
      {"frmTerminalDisplay", "simulator.html"},
      {"frmDebug", "simulator.html"},
      {"frmWatch", "simulator.html"},
      {"frmDInput", "simulator.html"},
      {"frmSerialPort", "link.html"},
      {"frmModCom", "link.html"},
      {"frmProgress", "link.html"},
      {"frmAbout", "main.html"},
  };
  // The first matching prefix wins, so "frmProgram2" gives "program.html"; an empty name goes
  // straight to the index.
  if (!objectName.empty())
    for (const Page& p : pages)
      if (objectName.substr(0, p.prefix.size()) == p.prefix) return p.page;
  return "index.html";
}

}  // namespace kelvrin::ui
