/*
 * Turns stored settings into values for the link control. The transmission mode and the read delay
 * come from one profile value, and the port devices, line settings and reply time-out come from
 * the Ports section read through ReadPortsSection. QuadrelFromSettings builds a Quadrel whose
 * callbacks read the settings file again on each call, so a changed value takes effect without
 * building a new control.
 */
#include "link/link_settings.h"

#include <algorithm>
#include <cctype>

#include "model/files/settings_file.h"

namespace kelvrin::link {
namespace {

// Leading sign and digits, as the profile's whole-number read takes them: 0
// for a value without any, held within 32 bits.
int32_t LeadingInt(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // Because each step is capped at INT32_MAX, the negation always fits: "-99999999999" gives
  // -2147483647.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

int32_t StoredTransmissionMode(int32_t missing) {
  const std::optional<std::string> value = ReadTransmissionMode();
  // A value that is stored but empty gives 0 from LeadingInt, not `missing`; only an absent value
  // reaches the fallback.
  return value ? LeadingInt(*value) : missing;
}

TransmissionMode LoadTransmissionMode() {
  TransmissionMode mode;
  int32_t stored = StoredTransmissionMode(-1);
  if (stored == -1) {
    mode.enabled = WriteTransmissionMode("0");
    mode.selection = 1;
  } else {
    mode.selection = stored >= 40 ? 0 : 1;
  }
  return mode;
}

bool SaveTransmissionMode(int selection) { return WriteTransmissionMode(selection == 0 ? "50" : "0"); }

int ReadDelayFromProfile() { return std::max(0, StoredTransmissionMode(0)); }

std::string DefaultPortDevice(int16_t position) {
  static const char* const kDevices[8] = {"/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",
                                          "/dev/ttyS3",   "/dev/ttyUSB0", "/dev/ttyUSB1",
                                          "/dev/ttyACM0", "/dev/ttyACM1"};
  return position >= 0 && position < 8 ? kDevices[position] : "";
}

std::string PortDeviceFromSettings(const std::string& settingsPath, int16_t position) {
  if (position < 0 || position >= 8) return "";
  std::string device = ReadPortsSection(settingsPath).Port[static_cast<size_t>(position)];
  // An empty stored device counts as unset and takes the default device for that position.
  return device.empty() ? DefaultPortDevice(position) : device;
}

LineSettings LineSettingsFromSettings(const std::string& settingsPath) {
  const PortsSection ports = ReadPortsSection(settingsPath);
  LineSettings s;
  auto number = [](const std::string& v, int fallback, int low, int high) {
    if (v.empty()) return fallback;
    int32_t n = LeadingInt(v);
    return n >= low && n <= high ? static_cast<int>(n) : fallback;
  };
  s.baudRate = number(ports.BaudRate, 9600, 50, 4000000);
  s.dataBits = number(ports.DataBits, 8, 5, 8);
  s.stopBits = number(ports.StopBits, 1, 1, 2);
  if (!ports.Parity.empty()) {
    char p = static_cast<char>(std::toupper(static_cast<unsigned char>(ports.Parity[0])));
    if (p == 'N' || p == 'E' || p == 'O' || p == 'M' || p == 'S') s.parity = p;
  }
  return s;
}

int ReplyTimeoutFromSettings(const std::string& settingsPath) {
  const std::string v = ReadPortsSection(settingsPath).ReplyTimeout;
  // An empty value takes 2000 directly. A present value outside 50..60000, such as "30", gives
  // 2000 as well.
  int32_t n = v.empty() ? 2000 : LeadingInt(v);
  return n >= 50 && n <= 60000 ? n : 2000;
}

std::unique_ptr<Quadrel> QuadrelFromSettings(const std::string& settingsPath,
                                             std::unique_ptr<SerialLine> line,
                                             std::unique_ptr<LinkClock> clock) {
  auto control = std::make_unique<Quadrel>(
      std::move(line),
      [settingsPath](int16_t position) { return PortDeviceFromSettings(settingsPath, position); },
      [] { return ReadDelayFromProfile(); }, LineSettingsFromSettings(settingsPath),
      std::move(clock));
  // The lambda holds its own copy of the path, so it still works after the caller's string is
  // gone. ReplyTimeoutMs is set at once, so the control has a value before any later read.
  control->replyTimeoutSource = [settingsPath] { return ReplyTimeoutFromSettings(settingsPath); };
  control->ReplyTimeoutMs = ReplyTimeoutFromSettings(settingsPath);
  return control;
}

}  // namespace kelvrin::link
