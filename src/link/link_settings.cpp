#include "link/link_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "model/settings_file.h"

namespace kelvrin::link {
namespace {

// Leading sign and digits, as the profile's whole-number read takes them: 0
// for a value without any, held within 32 bits.
int32_t LeadingInt(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

// Marks a missing key: no value read from a file can hold this byte.
constexpr const char* kMissing = "\n";

std::string PortsValue(const std::string& settingsPath, const std::string& key) {
  if (settingsPath.empty()) return "";
  return SettingsFile(settingsPath).ReadIniString("Ports", key, "");
}

}  // namespace

std::string ProfilePath() {
  std::string folder = UserConfigFolder();
  return folder.empty() ? "" : folder + "/profile.ini";
}

int32_t GetProfileInt(const std::string& section, const std::string& key, int32_t defaultValue) {
  std::string path = ProfilePath();
  if (path.empty()) return defaultValue;
  std::string value = SettingsFile(path).ReadIniString(section, key, kMissing);
  return value == kMissing ? defaultValue : LeadingInt(value);
}

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value) {
  std::string path = ProfilePath();
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  SettingsFile profile(path);
  return profile.WriteIniString(section, key, value);
}

TransmissionMode LoadTransmissionMode() {
  TransmissionMode mode;
  int32_t stored = GetProfileInt(kModeSection, kModeKey, -1);
  if (stored == -1) {
    mode.enabled = WriteProfileString(kModeSection, kModeKey, "0");
    mode.selection = 1;
  } else {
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

std::string PortDeviceFromSettings(const std::string& settingsPath, int16_t position) {
  if (position < 0 || position >= 8) return "";
  std::string device = PortsValue(settingsPath, "Port" + std::to_string(position + 1));
  return device.empty() ? DefaultPortDevice(position) : device;
}

LineSettings LineSettingsFromSettings(const std::string& settingsPath) {
  LineSettings s;
  auto number = [&](const char* key, int fallback, int low, int high) {
    std::string v = PortsValue(settingsPath, key);
    if (v.empty()) return fallback;
    int32_t n = LeadingInt(v);
    return n >= low && n <= high ? static_cast<int>(n) : fallback;
  };
  s.baudRate = number("BaudRate", 9600, 50, 4000000);
  s.dataBits = number("DataBits", 8, 5, 8);
  s.stopBits = number("StopBits", 1, 1, 2);
  std::string parity = PortsValue(settingsPath, "Parity");
  if (!parity.empty()) {
    char p = static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
    if (p == 'N' || p == 'E' || p == 'O' || p == 'M' || p == 'S') s.parity = p;
  }
  return s;
}

int ReplyTimeoutFromSettings(const std::string& settingsPath) {
  std::string v = PortsValue(settingsPath, "ReplyTimeout");
  int32_t n = v.empty() ? 2000 : LeadingInt(v);
  return n >= 50 && n <= 60000 ? n : 2000;
}

}  // namespace kelvrin::link
