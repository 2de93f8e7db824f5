#pragma once
// What the link makes of its settings: the transmission mode kept in the
// user's profile, and the port devices and the serial line of the settings
// file's section Ports. The values are read and written by the settings
// module (model/files/settings_file.h); the link's rules for them are here.
#include <cstdint>
#include <memory>
#include <string>

#include "link/link_clock.h"
#include "link/quadrel.h"
#include "link/serial_line.h"

namespace kelvrin::link {

// ---- Transmission mode ----
struct TransmissionMode {
  int selection = 1;     // 0 "50" (with read delay), 1 "0" (fast)
  bool enabled = true;   // false when a missing value could not be written
};
// Makes the value exist ("0" when missing) and tells which mode it holds.
TransmissionMode LoadTransmissionMode();
// Writes "50" for selection 0 and "0" for any other; false on failure.
bool SaveTransmissionMode(int selection);
// The read delay the control applies, in milliseconds (0 when missing).
int ReadDelayFromProfile();
// The stored value as a whole number: its leading digits (with a sign), 0 for
// a value without any, `missing` when none is stored.
int32_t StoredTransmissionMode(int32_t missing);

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

// The control on `line` and `clock` as the settings file configures it: the
// port devices, the line settings, and the reply time-out, read again each
// time a port is chosen so that a changed setting holds for the next
// transfer; the read delay from the user's profile.
std::unique_ptr<Quadrel> QuadrelFromSettings(const std::string& settingsPath,
                                             std::unique_ptr<SerialLine> line,
                                             std::unique_ptr<LinkClock> clock);

}  // namespace kelvrin::link
