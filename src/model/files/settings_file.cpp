#include "model/files/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include <sys/stat.h>
#include <unistd.h>

#include "model/ansi.h"
#include "model/files/safe_save.h"
#include "model/files/text_file_reader.h"
#include "model/source_lines.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;

// ---- Every file, section and key the program keeps, named here alone ----
// (but the settings file's own name, kSettingsFileName in the header)

// The user's configuration folder (below $XDG_CONFIG_HOME or ~/.config) and
// the profile in it.
constexpr const char* kConfigFolderName = "kelvrin";
constexpr const char* kProfileFileName = "profile.ini";

// KELVRIN.INI, the main section: the port and the models' names, "Terminal"
// followed by 1, 2, ...
constexpr const char* kMainSection = "Kelvrin";
constexpr const char* kCommPortKey = "CommPort";
constexpr const char* kTerminalKey = "Terminal";

// One section per model, named by the model: its members in the order they
// are read, each with the default for a missing key.
struct ModelKey {
  const char* key;
  int16_t TerminalConfiguration::*member;
  int16_t defaultValue;
};
constexpr ModelKey kModelKeys[] = {
    {"Rows", &TerminalConfiguration::Rows, 4},
    {"Columns", &TerminalConfiguration::Columns, 16},
    {"Tables", &TerminalConfiguration::Tables, 10},
    {"Registers", &TerminalConfiguration::Registers, 7},
    {"StringSize", &TerminalConfiguration::StringSize, 32},
};

// The remembered folders, one key per kind of file. The extensions compare
// in upper case; ".EXW" selects its key for reading only: a command-text
// export is remembered under the key its dialog gives.
constexpr const char* kWorkPathsSection = "Work Paths";
struct WorkPathKey {
  const char* extension;
  const char* key;
  bool selectsWhenWriting;
};
constexpr WorkPathKey kWorkPathKeys[] = {
    {".APP", "Rvl Path", true},
    {".RVL", "Rvl Path", true},
    {".EXP", "Exp Path", true},
    {".HEX", "Hex Path", true},
    {".EXW", "Export Path", false},
};
// Every other extension reads a key that nothing writes, so it always yields
// the default folder.
constexpr const char* kUnwrittenKey = "Other Path";

// The port devices, "Port" followed by 1 to 8, and the serial line.
constexpr const char* kPortsSection = "Ports";
constexpr const char* kPortKey = "Port";
constexpr const char* kBaudRateKey = "BaudRate";
constexpr const char* kDataBitsKey = "DataBits";
constexpr const char* kParityKey = "Parity";
constexpr const char* kStopBitsKey = "StopBits";
constexpr const char* kReplyTimeoutKey = "ReplyTimeout";

// The profile: the transmission mode.
constexpr const char* kModeSection = "OLE for Quadrel";
constexpr const char* kModeKey = "ReadDelay";

// ---- The profile form ----

// The profile functions hand back at most 254 characters of a value.
constexpr size_t kMaxValue = 254;

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The file's lines and the line end it uses ("\n" for a new file).
struct IniText {
  std::vector<std::string> lines;
  std::string eol = "\n";
};

// A file that is missing reads as empty; one that is there but cannot be
// read (a FIFO, a device, a folder, one over the bound) sets `readable`
// false and `error` to the reason.
IniText ReadIni(const std::string& path, bool* readable = nullptr, std::string* error = nullptr) {
  IniText ini;
  std::string text, why;
  bool ok = ReadRegularFile(path, text, why, kMaxSettingsFileBytes);
  if (readable) *readable = ok || (::access(path.c_str(), F_OK) != 0 && errno == ENOENT);
  if (error) *error = why;
  if (!ok) return ini;
  if (text.find("\r\n") != std::string::npos) ini.eol = "\r\n";
  std::string line;
  size_t pos = 0;
  while (NextLine(text, pos, line)) ini.lines.push_back(line);
  return ini;
}

// The section name of a "[name]" line; false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  size_t close = line.find(']');
  name = Trim(close == std::string_view::npos ? line : line.substr(0, close));
  return true;
}

// The key and value of a "key=value" line; false for comments and lines
// without "=".
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string TrimNull(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

IniValues IniValues::Read(const SettingsFile& file) {
  IniValues values;
  IniText ini = ReadIni(file.Path());
  std::unordered_map<std::string, std::string>* current = nullptr;
  for (const std::string& line : ini.lines) {
    std::string_view name, k, v;
    if (SectionName(line, name)) {
      current = &values.sections_[UpperAnsi(name)];
    } else if (current && KeyValue(line, k, v)) {
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      std::string out = TrimNull(v);
      if (out.size() > kMaxValue) out.resize(kMaxValue);
      current->emplace(UpperAnsi(k), std::move(out));  // the first line of a name counts
    }
  }
  return values;
}

std::string IniValues::ReadIniString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  auto s = sections_.find(UpperAnsi(section));
  if (s != sections_.end()) {
    auto k = s->second.find(UpperAnsi(key));
    if (k != s->second.end()) return k->second;
  }
  std::string out = TrimNull(defaultValue);
  if (out.size() > kMaxValue) out.resize(kMaxValue);
  return out;
}

std::string SettingsFile::ReadIniString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const {
  return IniValues::Read(*this).ReadIniString(section, key, defaultValue);
}

bool SettingsFile::WriteIniString(std::string_view section, std::string_view key,
                                  std::string_view value) {
  error_.clear();
  // A line break, or a name the file form cannot hold, would change what
  // other lines mean.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      Trim(key).empty() || Trim(section).empty()) {
    error_ = "a name or value the settings file cannot hold";
    return false;
  }
  bool readable = true;
  IniText ini = ReadIni(path_, &readable, &error_);
  if (!readable) return false;
  error_.clear();
  std::string keyLine = std::string(key) + "=" + std::string(value);
  auto& lines = ini.lines;

  size_t header = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view name;
    if (SectionName(lines[i], name) && EqualsNoCase(name, section)) {
      header = i;
      break;
    }
  }
  if (header == lines.size()) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(keyLine);
  } else {
    size_t end = header + 1;
    size_t lastEntry = header;  // the new key goes after the section's last line
    bool replaced = false;
    for (; end < lines.size(); ++end) {
      std::string_view name, k, v;
      if (SectionName(lines[end], name)) break;
      if (!Trim(lines[end]).empty()) lastEntry = end;
      if (!replaced && KeyValue(lines[end], k, v) && EqualsNoCase(k, key)) {
        lines[end] = keyLine;
        replaced = true;
      }
    }
    if (!replaced) lines.insert(lines.begin() + static_cast<long>(lastEntry) + 1, keyLine);
  }

  SafeFileWriter out;
  if (!out.Open(path_)) {
    error_ = out.Error();
    return false;
  }
  for (const std::string& line : lines) {
    out.WriteBytes(line);
    out.WriteBytes(ini.eol);
  }
  if (out.Commit()) return true;
  error_ = out.Error();
  return false;
}

std::string UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kConfigFolderName;
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.config/" + kConfigFolderName;
  return "";
}

std::string ProfilePath() {
  std::string folder = UserConfigFolder();
  return folder.empty() ? "" : folder + "/" + kProfileFileName;
}

std::string DocumentsFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) return "";
  std::error_code ec;
  std::string docs = std::string(home) + "/Documents";
  if (fs::is_directory(docs, ec)) return docs;
  return home;
}

std::string PrepareSettingsFile(const std::string& appFolder, const std::string& configFolder) {
  std::string shipped = appFolder + "/" + kSettingsFileName;
  if (configFolder.empty()) return shipped;
  std::string user = configFolder + "/" + kSettingsFileName;
  std::error_code ec;
  // Whatever has the name is the user's, a link leading nowhere included:
  // the copy never replaces it.
  if (fs::exists(fs::symlink_status(user, ec))) return user;
  if (!fs::exists(shipped, ec)) return user;  // written when first needed
  fs::create_directories(configFolder, ec);
  // Copy under a temporary name first, so that a failed copy never leaves a
  // half file that later starts would take for the user's settings.
  std::string temp = user + ".new";
  bool copied = fs::copy_file(shipped, temp, fs::copy_options::overwrite_existing, ec);
  if (copied) fs::rename(temp, user, ec);
  if (!copied || ec) {
    fs::remove(temp, ec);
    return shipped;
  }
  return user;
}

// ---------------------------------------------------------------- models

namespace {
// "These terminal models were not loaded: ...", then the models.
constexpr int kTextRefusedModels = Text::TerminalModelsNotLoaded;

// A whole number of 16 bits, or the key's default when the value is missing,
// not a number or out of range: one bad value must not cost the models after
// it.
int16_t ReadInt16(const IniValues& ini, std::string_view section, std::string_view key,
                  int16_t defaultValue) {
  try {
    return ParseInt16(ini.ReadIniString(section, key, std::to_string(defaultValue)));
  } catch (const ConversionError&) {
    return defaultValue;
  }
}
}  // namespace

StartupSettings LoadStartupSettings(const SettingsFile& file) {
  StartupSettings known;
  // Read once: start-up time stays linear in the size of the file.
  const IniValues ini = IniValues::Read(file);
  std::unordered_set<std::string> names;  // upper case, to find a model named twice
  known.CommPort = ReadInt16(ini, kMainSection, kCommPortKey, 1);
  for (int n = 1;; ++n) {
    std::string name = ini.ReadIniString(kMainSection, kTerminalKey + std::to_string(n), "");
    if (name.empty()) break;
    if (!names.insert(UpperAnsi(name)).second) {
      known.Error = "terminal model named twice: \"" + name + "\"";
      break;
    }
    TerminalConfiguration t;
    t.Name = name;
    for (const ModelKey& k : kModelKeys) t.*k.member = ReadInt16(ini, name, k.key, k.defaultValue);
    // A display no terminal has would only cost time and memory wherever it
    // is drawn, a string size no length can travel as would have the length
    // boxes offer what Compile refuses, and one below 1 would give a new
    // program fields that hold nothing or that Compile refuses; the models
    // after it are read all the same.
    (ModelFitsTerminal(t) ? known.Terminals : known.Refused).push_back(std::move(t));
  }
  return known;
}

bool ModelFitsTerminal(const TerminalConfiguration& model) {
  return model.Rows >= 1 && model.Rows <= kMaxDisplayRows && model.Columns >= 1 &&
         model.Columns <= kMaxDisplayColumns && model.StringSize >= 1 &&
         model.StringSize <= kMaxStringSize;
}

std::string RefusedModelsMessage(const std::vector<TerminalConfiguration>& refused) {
  if (refused.empty()) return "";
  std::string names;
  for (const TerminalConfiguration& t : refused)
    names += (names.empty() ? "\"" : ", \"") + t.Name + "\" (" + std::to_string(t.Rows) + ", " +
             std::to_string(t.Columns) + ", " + std::to_string(t.StringSize) + ")";
  return LoadStringResource(kTextRefusedModels) + " " + names;
}

bool SaveCommPort(SettingsFile& ini, int16_t commPort) {
  return ini.WriteIniString(kMainSection, kCommPortKey, std::to_string(commPort));
}

// ---------------------------------------------------------------- work paths

namespace {
// The key of an extension in upper case; `fallback` for one the table does
// not name (or, when writing, does not let select).
std::string_view KeyForExtension(std::string_view upperExtension, std::string_view fallback,
                                 bool writing) {
  for (const WorkPathKey& k : kWorkPathKeys)
    if (upperExtension == k.extension && (k.selectsWhenWriting || !writing)) return k.key;
  return fallback;
}

bool HoldsAnyFile(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}
}  // namespace

std::string GetWorkPath(const SettingsFile& ini, std::string_view extension, bool check,
                        const std::string& appFolder, const std::string& documentsFolder) {
  std::string ext = UpperAnsi(extension);
  std::string fallback = documentsFolder.empty() ? appFolder : documentsFolder;
  std::string_view key = KeyForExtension(ext, kUnwrittenKey, /*writing=*/false);
  std::string folder = ini.ReadIniString(kWorkPathsSection, key, fallback);
  // Values may come from a settings file written on another system.
  for (char& c : folder)
    if (c == '\\') c = '/';
  // Relative values are taken below the program's folder.
  if (folder.rfind("..", 0) == 0)
    folder = appFolder + "/" + folder;
  else if (folder.rfind(".", 0) == 0)
    folder = appFolder + folder.substr(1);
  if (!check && !HoldsAnyFile(folder)) folder = fallback;
  return folder;
}

void SaveWorkPath(SettingsFile& ini, std::string_view path, std::string_view key) {
  size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return;
  std::string folder(path.substr(0, slash + 1));
  size_t dot = path.find_last_of('.');
  std::string_view chosen = key;
  if (dot != std::string_view::npos && dot > slash) {
    // The key comes from the last three characters, whatever the extension's
    // length: "list.ex" forms "..EX" and keeps the caller's key.
    std::string ext = '.' + UpperAnsi(path.substr(path.size() >= 3 ? path.size() - 3 : 0));
    chosen = KeyForExtension(ext, key, /*writing=*/true);
  }
  if (chosen.empty()) return;
  ini.WriteIniString(kWorkPathsSection, chosen, folder);
}

// ---------------------------------------------------------------- ports

PortsSection ReadPortsSection(const std::string& settingsPath) {
  PortsSection ports;
  if (settingsPath.empty()) return ports;
  const IniValues ini = IniValues::Read(SettingsFile(settingsPath));
  for (size_t p = 0; p < ports.Port.size(); ++p)
    ports.Port[p] = ini.ReadIniString(kPortsSection, kPortKey + std::to_string(p + 1), "");
  ports.BaudRate = ini.ReadIniString(kPortsSection, kBaudRateKey, "");
  ports.DataBits = ini.ReadIniString(kPortsSection, kDataBitsKey, "");
  ports.Parity = ini.ReadIniString(kPortsSection, kParityKey, "");
  ports.StopBits = ini.ReadIniString(kPortsSection, kStopBitsKey, "");
  ports.ReplyTimeout = ini.ReadIniString(kPortsSection, kReplyTimeoutKey, "");
  return ports;
}

// ---------------------------------------------------------------- profile

namespace {
// Marks a missing key: no value read from a file can hold this byte.
constexpr const char* kMissing = "\n";
}  // namespace

std::optional<std::string> ReadTransmissionMode() {
  const std::string path = ProfilePath();
  if (path.empty()) return std::nullopt;
  std::string value = SettingsFile(path).ReadIniString(kModeSection, kModeKey, kMissing);
  if (value == kMissing) return std::nullopt;
  return value;
}

bool WriteTransmissionMode(std::string_view value) {
  const std::string path = ProfilePath();
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  SettingsFile profile(path);
  return profile.WriteIniString(kModeSection, kModeKey, value);
}

// ---------------------------------------------------------------- the session's settings

const TerminalConfiguration* Settings::FindTerminal(const std::string& name) const {
  for (const auto& t : Terminals)
    if (t.Name == name) return &t;
  return nullptr;
}

std::string Settings::LoadStartupSettings() {
  StartupSettings known = kelvrin::LoadStartupSettings(SettingsFile(FilePath));
  CommPort = known.CommPort;
  CommPortInFile = known.CommPort;
  Terminals = std::move(known.Terminals);
  return RefusedModelsMessage(known.Refused);
}

void Settings::Locate(const std::string& configFolder) {
  FilePath = PrepareSettingsFile(AppPath, configFolder);
  UnreadFile.clear();
  UnreadReason.clear();
  const std::string shipped = AppPath + "/" + kSettingsFileName;
  if (FilePath == shipped) return;
  // Read as start-up will read it: a file it could not read would leave the
  // session without models, and a write would refuse it at every exit.
  std::string text, why;
  if (ReadRegularFile(FilePath, text, why, kMaxSettingsFileBytes)) return;
  // Nothing there at all is no failure: the file is written when first
  // needed.
  struct stat st {};
  if (::lstat(FilePath.c_str(), &st) != 0 && errno == ENOENT) return;
  UnreadFile = FilePath;
  UnreadReason = why;
  FilePath = shipped;
}

std::string Settings::UnreadFileMessage() const {
  if (UnreadFile.empty()) return "";
  const std::string file = SystemTextToMessage(UnreadFile);
  if (UnreadReason == kTooLargeToRead) return LoadStringResource(Text::SettingsFileTooLarge) + " " + file;
  if (UnreadReason == kNotRegularFile) return LoadStringResource(Text::SettingsFileNotRegular) + " " + file;
  return LoadStringResource(Text::SettingsFileNotRead) + " " + file + "\n" +
         SystemTextToMessage(UnreadReason);
}

bool Settings::SaveCommPort(std::string* reason) {
  if (!UnreadFile.empty() || CommPort == CommPortInFile) return true;
  SettingsFile ini(FilePath);
  if (!kelvrin::SaveCommPort(ini, CommPort)) {
    if (reason) *reason = ini.Error();
    return false;
  }
  CommPortInFile = CommPort;
  return true;
}

std::string Settings::WorkPath(std::string_view extension) const {
  return GetWorkPath(SettingsFile(FilePath), extension, /*check=*/true, AppPath, DocumentsFolder());
}

void Settings::RememberWorkPath(std::string_view chosenFile, std::string_view extension) const {
  // The dialog's kind of file gives the key when the file's own extension
  // does not; a kind without a key of its own is not remembered.
  if (!UnreadFile.empty()) return;
  SettingsFile ini(FilePath);
  SaveWorkPath(ini, chosenFile, KeyForExtension(UpperAnsi(extension), "", /*writing=*/false));
}

}  // namespace kelvrin
