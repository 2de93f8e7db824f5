#pragma once
// Where the link keeps its settings: the port devices and the serial line in
// the settings file (section [Ports]), and the transmission mode in the
// user's profile, a settings file of its own in the user's configuration
// folder.
#include <cstdint>
#include <string>

#include "link/serial_line.h"

namespace kelvrin::link {

// ---- Profile: $XDG_CONFIG_HOME/kelvrin/profile.ini (~/.config when unset) ----
// "" when the user has no configuration folder.
std::string ProfilePath();
// The key's value as a whole number: its leading digits (with a sign), 0 for
// a value without any, `defaultValue` when the key is missing.
int32_t GetProfileInt(const std::string& section, const std::string& key, int32_t defaultValue);
// False when the profile could not be written.
bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value);

// ---- Transmission mode: section "OLE for Quadrel", key "ReadDelay" ----
inline constexpr const char* kModeSection = "OLE for Quadrel";
inline constexpr const char* kModeKey = "ReadDelay";
struct TransmissionMode {
  int selection = 1;     // 0 "50" (with read delay), 1 "0" (fast)
  bool enabled = true;   // false when a missing key could not be written
};
// Makes the key exist ("0" when missing) and tells which mode it holds.
TransmissionMode LoadTransmissionMode();
// Writes "50" for selection 0 and "0" for any other; false on failure.
bool SaveTransmissionMode(int selection);
// The read delay the control applies, in milliseconds (0 when missing).
int ReadDelayFromProfile();

// ---- Settings file (KELVRIN.INI), by its path ----
// The device of a 0-based port position, from section [Ports] (Port1..Port8);
// a missing key gives the usual Linux serial and USB-serial devices.
std::string PortDeviceFromSettings(const std::string& settingsPath, int16_t position);
std::string DefaultPortDevice(int16_t position);
// BaudRate, DataBits, Parity (None, Even, Odd, Mark, Space) and StopBits of
// section [Ports]; missing or unusable values keep 9600 8N1.
LineSettings LineSettingsFromSettings(const std::string& settingsPath);
// ReplyTimeout of section [Ports], in milliseconds (2000 when missing).
int ReplyTimeoutFromSettings(const std::string& settingsPath);

}  // namespace kelvrin::link
