#include "ui/main/main_rules.h"

#include <filesystem>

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

const std::array<EnablingEntry, 32> kEnablingTable = {{
    {"IDM_FILE_SAVE", EnablingRule::W},
    {"IDM_FILE_SAVE_AS", EnablingRule::W},
    {"SAVE", EnablingRule::W},
    {"IDM_FILE_PRINT", EnablingRule::W},
    {"IDM_FILE_SEND", EnablingRule::W},
    {"IDM_FILE_EXPORT", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_REMARK", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_BEEP", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_CLEAR", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_BARCODE", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_TEXT", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_NUMBER", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_DATE", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_TIME", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_MENU", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_LOOP", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_IF", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_GOTO", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_OPERATION", EnablingRule::W},
    {"IDM_INSERT_FUNCTION_FIND", EnablingRule::W},
    {"IDM_RUN_START", EnablingRule::WAndN},
    {"IDM_RUN_STEP", EnablingRule::WAndN},
    {"IDM_RUN_END", EnablingRule::WAndNotN},
    {"IDM_TOOLS_EDITOR_TABLES", EnablingRule::W},
    {"IDM_TOOLS_EDITOR_REGISTERS", EnablingRule::W},
    {"IDM_TOOLS_OPTIONS", EnablingRule::W},
    {"IDM_EDIT_COPY", EnablingRule::L},
    {"IDM_EDIT_CUT", EnablingRule::L},
    {"IDM_EDIT_FIND", EnablingRule::L},
    {"IDM_EDIT_PASTE", EnablingRule::C},
    {"IDM_EDIT_DELETE", EnablingRule::L},
    {"IDM_EDIT_SELECT", EnablingRule::L},
}};

const std::array<const char*, 15> kAlwaysEnabledItems = {
    "IDM_FILE_NEW",          "IDM_FILE_OPEN",         "IDM_FILE_PRINT_SETUP",
    "IDM_FILE_EXIT",         "IDM_FILE_EXPORT_DOSKR", "IDM_FILE_EXPORT_TREVALON",
    "IDM_COMPILE",           "IDM_UTILITY_INIT",      "IDM_UTILITY_COM",
    "IDM_WINDOW_CASCADE",    "IDM_WINDOW_TILE",       "IDM_WINDOW_ARRANGE",
    "IDM_HELP_ONLINE",       "IDM_HELP_OFFICIAL_SITE", "IDM_HELP_ABOUT"};

bool IsEnabled(EnablingRule rule, const MenuConditions& c) {
  switch (rule) {
    case EnablingRule::W: return c.W;
    case EnablingRule::WAndN: return c.W && c.N;
    case EnablingRule::WAndNotN: return c.W && !c.N;
    case EnablingRule::L: return c.L;
    case EnablingRule::C: return c.C;
  }
  return false;
}

const std::vector<Menu>& MenuBar() {
  static const std::vector<Menu> menus = {
      {"IDM_FILE",
       Text::MenuFile,
       {{"IDM_FILE_NEW", Text::MenuFileNew},
        {"IDM_FILE_OPEN", Text::MenuFileOpen},
        {"IDM_FILE_SAVE", Text::MenuFileSave},
        {"IDM_FILE_SAVE_AS", Text::MenuFileSaveAs},
        {"-", 0},
        {"IDM_FILE_PRINT_SETUP", Text::MenuFilePrintSetup},
        {"IDM_FILE_PRINT", Text::MenuFilePrint},
        {"-", 0},
        {"IDM_FILE_SEND", Text::MenuFileSend},
        {"-", 0},
        {"IDM_FILE_EXPORT", Text::MenuFileExport},
        {">IDM_FILE_EXPORT_DOSKR", 0},
        {">IDM_FILE_EXPORT_TREVALON", 0},
        {"-", 0},
        {"IDM_FILE_EXIT", Text::MenuFileExit}}},
      {"IDM_EDIT",
       Text::MenuEdit,
       {{"IDM_EDIT_CUT", Text::MenuEditCut},
        {"IDM_EDIT_COPY", Text::MenuEditCopy},
        {"IDM_EDIT_PASTE", Text::MenuEditPaste},
        {"-", 0},
        {"IDM_EDIT_DELETE", Text::MenuEditDelete},
        {"IDM_EDIT_SELECT", Text::MenuEditSelectAll},
        {"-", 0},
        {"IDM_EDIT_FIND", Text::MenuEditFind}}},
      {"IDM_INSERT",
       Text::MenuInsert,
       {{"IDM_INSERT_FUNCTION_REMARK", Text::MenuInsertRemark},
        {"IDM_INSERT_FUNCTION_BEEP", Text::MenuInsertBeep},
        {"IDM_INSERT_FUNCTION_CLEAR", Text::MenuInsertClear},
        {"IDM_INSERT_FUNCTION_BARCODE", Text::MenuInsertBarcode},
        {"IDM_INSERT_FUNCTION_TEXT", Text::MenuInsertText},
        {"IDM_INSERT_FUNCTION_NUMBER", Text::MenuInsertNumber},
        {"IDM_INSERT_FUNCTION_DATE", Text::MenuInsertDate},
        {"IDM_INSERT_FUNCTION_TIME", Text::MenuInsertTime},
        {"IDM_INSERT_FUNCTION_MENU", Text::MenuInsertMenu},
        {"IDM_INSERT_FUNCTION_LOOP", Text::MenuInsertLoop},
        {"IDM_INSERT_FUNCTION_IF", Text::MenuInsertCompare},
        {"IDM_INSERT_FUNCTION_GOTO", Text::MenuInsertJump},
        {"IDM_INSERT_FUNCTION_OPERATION", Text::MenuInsertOperation},
        {"IDM_INSERT_FUNCTION_FIND", Text::MenuInsertSearch}}},
      {"IDM_RUN",
       Text::MenuRun,
       {{"IDM_COMPILE", Text::Compile},
        {"IDM_RUN_START", Text::StartRun},
        {"IDM_RUN_END", Text::EndRun},
        {"IDM_RUN_STEP", Text::Step}}},
      {"IDM_TOOLS",
       Text::MenuTools,
       {{"IDM_TOOLS_EDITOR_TABLES", Text::MenuToolsTables},
        {"IDM_TOOLS_EDITOR_REGISTERS", Text::MenuToolsRegisters},
        {"-", 0},
        {"IDM_TOOLS_OPTIONS", Text::MenuToolsOptions}}},
      {"IDM_UTILITY",
       Text::MenuUtility,
       {{"IDM_UTILITY_INIT", Text::MenuUtilityInit},
        {"IDM_UTILITY_COM", Text::MenuUtilityTransmissionMode}}},
      {"IDM_WINDOW",
       Text::MenuWindow,
       {{"IDM_WINDOW_CASCADE", Text::MenuWindowCascade},
        {"IDM_WINDOW_TILE", Text::MenuWindowTile},
        {"IDM_WINDOW_ARRANGE", Text::MenuWindowArrangeIcons}}},
      {"IDM_HELP",
       Text::MenuHelp,
       {{"IDM_HELP_ONLINE", Text::MenuHelpTopics},
        {"-", 0},
        {"IDM_HELP_OFFICIAL_SITE", 0},
        {"-", 0},
        {"IDM_HELP_ABOUT", Text::MenuHelpAbout}}},
  };
  return menus;
}

const std::array<Toolbar0Button, 13> kToolbar0 = {{
    {"NEW", Text::MenuFileNew, MainCommand::New},
    {"OPEN", Text::MenuFileOpen, MainCommand::Open},
    {"SAVE", Text::MenuFileSave, MainCommand::Save},
    {"PRINT", Text::MenuFilePrint, MainCommand::Print},
    {"SEND", Text::MenuFileSend, MainCommand::Send},
    {"TABLES", Text::MenuToolsTables, MainCommand::Tables},
    {"REGISTERS", Text::MenuToolsRegisters, MainCommand::Registers},
    {"OPTIONS", Text::MenuToolsOptions, MainCommand::Options},
    {"COMPILE", Text::Compile, MainCommand::Compile},
    {"RUN", Text::StartRun, MainCommand::RunStart},
    {"END", Text::EndRun, MainCommand::RunEnd},
    {"STEP", Text::Step, MainCommand::RunStep},
    {"SEARCHINSTRUCTION", Text::MenuEditFind, MainCommand::SearchInstruction},
}};

const std::array<Toolbar1Button, 14> kToolbar1 = {{
    {"REMARK", Text::TypeRemark, 1, "IDM_INSERT_FUNCTION_REMARK"},
    {"BEEP", Text::TypeBeep, 3, "IDM_INSERT_FUNCTION_BEEP"},
    {"CLEAR", Text::TypeClear, 4, "IDM_INSERT_FUNCTION_CLEAR"},
    {"BARCODE", Text::TypeBarcode, 5, "IDM_INSERT_FUNCTION_BARCODE"},
    {"TEXT", Text::TypeText, 6, "IDM_INSERT_FUNCTION_TEXT"},
    {"NUMBER", Text::TypeNumber, 7, "IDM_INSERT_FUNCTION_NUMBER"},
    {"DATE", Text::TypeDate, 8, "IDM_INSERT_FUNCTION_DATE"},
    {"TIME", Text::TypeTime, 9, "IDM_INSERT_FUNCTION_TIME"},
    {"MENU", Text::TypeMenu, 10, "IDM_INSERT_FUNCTION_MENU"},
    {"LOOP", Text::TypeLoop, 11, "IDM_INSERT_FUNCTION_LOOP"},
    {"IF", Text::TypeCompare, 12, "IDM_INSERT_FUNCTION_IF"},
    {"GOTO", Text::TypeJump, 13, "IDM_INSERT_FUNCTION_GOTO"},
    {"OPERATION", Text::TypeOperation, 14, "IDM_INSERT_FUNCTION_OPERATION"},
    {"FIND", Text::TypeSearch, 15, "IDM_INSERT_FUNCTION_FIND"},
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

bool SaveAsksName(std::string_view caption, bool needNewName) {
  const std::string_view app = ".app";
  bool endsInApp = caption.size() >= app.size() && caption.substr(caption.size() - app.size()) == app;
  return !endsInApp || needNewName;
}

bool OpenReusesWindow(bool hasActiveWindow, int32_t lineCount, bool modified) {
  return hasActiveWindow && lineCount == 0 && !modified;
}

std::string ProposedExportName(std::string_view caption) {
  size_t slash = caption.find_last_of('/');
  size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = caption.substr(nameStart);
  std::string base(name.substr(0, name.find('.')));
  return std::string(caption.substr(0, nameStart)) + base + ".exp";
}

ExportTarget SplitExportPath(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {std::string(path), ""};
  return {std::string(path.substr(slash + 1)), std::string(path.substr(0, slash + 1))};
}

std::string FolderOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return "";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string BytesText(int32_t lengthProgram) {
  return std::to_string(static_cast<int64_t>(lengthProgram) * 64) + " bytes";
}

StartupGeometry ComputeStartupGeometry(double screenLeft, double screenTop, double screenWidth,
                                       double screenHeight) {
  StartupGeometry g;
  g.left = screenLeft;
  g.top = screenTop;
  g.width = screenWidth;
  g.height = static_cast<float>(screenHeight) * 19.0f / 20.0f;
  g.nDialogTop = static_cast<float>(g.top + g.height - 3000);
  g.nDialogLeft = static_cast<float>(g.left + g.width - 5200);
  return g;
}

std::string ResolveCommandLine(const std::vector<std::string>& arguments,
                               const std::string& launchFolder) {
  if (arguments.size() < 2 || arguments[1].empty()) return "";
  std::filesystem::path p(arguments[1]);
  if (p.is_relative()) p = std::filesystem::path(launchFolder) / p;
  std::string clean = p.lexically_normal().string();
  // A trailing "/" left by normalising a folder name is not part of the name.
  if (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

namespace {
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
  if (!objectName.empty())
    for (const Page& p : pages)
      if (objectName.substr(0, p.prefix.size()) == p.prefix) return p.page;
  return "index.html";
}

}  // namespace kelvrin::ui
