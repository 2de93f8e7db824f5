/*
 * Reads and writes values in two INI-style files: the user's profile in the config folder, and
 * KELVRIN.INI. KELVRIN.INI is taken from the config folder when a copy exists there, and from the
 * application folder otherwise. Every read parses the whole file again through ReadLines and
 * FindValue, and every write rewrites the whole file. Numbers go through LeadingInt, are then held
 * to a range, and fall back to a default outside it. The transmission mode and the read delay
 * share one profile key, so storing "50" both selects the standard mode and gives a delay of 50.
 */
#include "link/core/link_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kelvrin::link {
namespace fs = std::filesystem;
namespace {

std::string ConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset. With no HOME either, the folder becomes
  // "./.config/kelvrin" below the working directory.
  if (xdg && *xdg) return std::string(xdg) + "/kelvrin";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.config/kelvrin";
}

std::string SettingsPath(const std::string& appPath) {
  std::string user = ConfigFolder() + "/KELVRIN.INI";
  std::error_code ec;
  // When the existence check fails it sets ec and returns false, so the application folder is
  // used, or "." when appPath is empty.
  if (fs::exists(user, ec)) return user;
  return (appPath.empty() ? std::string(".") : appPath) + "/KELVRIN.INI";
}

// ---- A minimal profile-file reader and writer (section and key names
// compared without case). Kept to this file until the shared settings-file
// reader is in place. ----
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so a CR LF line keeps its CR until it is removed here. A
    // missing file gives no lines, which reads as a file without sections.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool IsSection(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  if (name) *name = Trim(t.substr(1, t.size() - 2));
  return true;
}

bool FindValue(const std::vector<std::string>& lines, const std::string& section,
               const std::string& key, std::string& value, size_t* at = nullptr) {
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (IsSection(lines[i], &name)) {
      // A later header with the same name opens the section again, so the search covers repeated
      // sections and returns the first match in file order.
      inSection = SameName(name, section);
      continue;
    }
    if (!inSection) continue;
    size_t eq = lines[i].find('=');
    // The key side is trimmed and compared without case, so " baudrate = 9600" matches "BaudRate";
    // lines without "=" are skipped.
    if (eq == std::string::npos || !SameName(Trim(lines[i].substr(0, eq)), key)) continue;
    value = Trim(lines[i].substr(eq + 1));
    if (at) *at = i;
    return true;
  }
  return false;
}

std::string GetString(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& defaultValue) {
  std::string value;
  return FindValue(ReadLines(path), section, key, value) ? value : defaultValue;
}

bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
  std::vector<std::string> lines = ReadLines(path);
  std::string old;
  size_t at = 0;
  if (FindValue(lines, section, key, old, &at)) {
    lines[at] = key + "=" + value;
  } else {
    size_t insert = lines.size();
    bool found = false;
    // Finds the section's first header and takes the next header after it as the insert point;
    // when no header follows, insert stays at the end of the file.
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string name;
      if (!IsSection(lines[i], &name)) continue;
      if (found) {
        insert = i;
        break;
      }
      found = SameName(name, section);
    }
    // A missing section is added at the end with the key right after it. Otherwise blank lines
    // before the next header are stepped back over, so the key joins the section's last entry
    // instead of the gap.
    if (!found) {
      lines.push_back("[" + section + "]");
      insert = lines.size();
    } else {
      while (insert > 0 && Trim(lines[insert - 1]).empty()) --insert;
    }
    lines.insert(lines.begin() + static_cast<ptrdiff_t>(insert), key + "=" + value);
  }
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // The lines are written to path + ".tmp", ended CR LF, and then renamed over the file, so a
  // write that fails partway leaves the old file as it was.
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& line : lines) out << line << "\r\n";
    if (!out.flush()) return false;
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

// Leading sign and digits, as the profile's whole-number read takes them.
int32_t LeadingInt(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // Each digit step is capped at INT32_MAX, so "99999999999" reads 2147483647, "-5x" reads -5, and
  // a text without leading digits gives 0.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

std::string ProfilePath() { return ConfigFolder() + "/profile.ini"; }

int32_t GetProfileInt(const std::string& section, const std::string& key, int32_t defaultValue) {
  std::string value;
  if (!FindValue(ReadLines(ProfilePath()), section, key, value)) return defaultValue;
  return LeadingInt(value);
}

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value) {
  return WriteString(ProfilePath(), section, key, value);
}

TransmissionMode LoadTransmissionMode() {
  TransmissionMode mode;
  int32_t stored = GetProfileInt(kModeSection, kModeKey, -1);
  // -1 stands for a missing key: "0" is written, and enabled reports whether that write succeeded.
  if (stored == -1) {
    mode.enabled = WriteProfileString(kModeSection, kModeKey, "0");
    mode.selection = 1;
  } else {
    // Values of 40 or more select 0 (standard), so "50" gives 0, while 0, 39 and negative values
    // select 1 (fast).
    mode.selection = stored >= 40 ? 0 : 1;
  }
  return mode;
}

bool SaveTransmissionMode(int selection) {
  return WriteProfileString(kModeSection, kModeKey, selection == 0 ? "50" : "0");
}

int ReadDelayFromProfile() { return std::max(0, GetProfileInt(kModeSection, kModeKey, 0)); }

std::string DefaultPortDevice(int16_t position) {
  static const char* const kDevices[8] = {"/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",
                                          "/dev/ttyS3",   "/dev/ttyUSB0", "/dev/ttyUSB1",
                                          "/dev/ttyACM0", "/dev/ttyACM1"};
  return position >= 0 && position < 8 ? kDevices[position] : "";
}

std::string PortDeviceFromSettings(const std::string& appPath, int16_t position) {
  // Positions outside 0..7 give "" without reading the file. Position 0 reads key Port1 and falls
  // back to "/dev/ttyS0".
  if (position < 0 || position >= 8) return "";
  return GetString(SettingsPath(appPath), "Ports", "Port" + std::to_string(position + 1),
                   DefaultPortDevice(position));
}

LineSettings LineSettingsFromSettings(const std::string& appPath) {
  std::string path = SettingsPath(appPath);
  LineSettings s;
  auto number = [&](const char* key, int fallback, int low, int high) {
    std::string v = GetString(path, "Ports", key, "");
    if (v.empty()) return fallback;
    int32_t n = LeadingInt(v);
    // A value out of range falls back instead of being clamped: DataBits=9 gives 8, and
    // BaudRate=abc reads as 0, which is below 50, so it gives 9600.
    return n >= low && n <= high ? static_cast<int>(n) : fallback;
  };
  s.baudRate = number("BaudRate", 9600, 50, 4000000);
  s.dataBits = number("DataBits", 8, 5, 8);
  s.stopBits = number("StopBits", 1, 1, 2);
  std::string parity = GetString(path, "Ports", "Parity", "None");
  if (!parity.empty()) {
    char p = static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
    // Only the first letter counts, so "even" and "E" both give 'E'. Any other letter leaves the
    // parity LineSettings starts with.
    if (p == 'N' || p == 'E' || p == 'O' || p == 'M' || p == 'S') s.parity = p;
  }
  return s;
}

int ReplyTimeoutFromSettings(const std::string& appPath) {
  int32_t n = LeadingInt(GetString(SettingsPath(appPath), "Ports", "ReplyTimeout", "2000"));
  return n >= 50 && n <= 60000 ? n : 2000;
}

std::string HexWorkPath(const std::string& appPath) {
  std::string path = GetString(SettingsPath(appPath), "Work Paths", "Hex Path", "");
  if (!path.empty()) return path;
  const char* home = std::getenv("HOME");
  return home ? home : ".";
}

void SaveHexWorkPath(const std::string& appPath, const std::string& file) {
  std::string folder = fs::path(file).parent_path().string();
  // A bare file name has no folder, and nothing is stored for it. Otherwise the folder is stored
  // with a trailing "/".
  if (folder.empty()) return;
  WriteString(SettingsPath(appPath), "Work Paths", "Hex Path", folder + "/");
}

}  // namespace kelvrin::link
