#pragma once
// What the program keeps between sessions, and the one module that reads and
// writes it: the settings file KELVRIN.INI (serial port, terminal models,
// remembered folders, port devices and serial line) and the user's profile
// (the transmission mode). Every file, section and key is named in
// settings_file.cpp alone; the rest of the program asks here for values.
//
// Both files are profile files: "[Section]" lines and "Key=Value" lines,
// single-byte text. Section and key names compare without regard to case;
// keys may hold blanks ("Rvl Path") and are written as given.
//
// The settings file ships beside the executable with the known terminal
// models. That folder is not writable on Linux, so the first start copies it
// to the user's configuration folder, and from then on that copy is read and
// written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/micro_constants.h"
#include "model/terminal_configuration.h"

namespace kelvrin {

inline constexpr const char* kSettingsFileName = "KELVRIN.INI";
// The largest profile file read or written. The program's own settings take
// a few kilobytes; a larger file is no settings file of its, and reading it
// would cost seconds and memory at every look-up.
inline constexpr size_t kMaxSettingsFileBytes = size_t{1} << 20;

// ---- The profile form ----

// One profile file by its path. Every read and write goes to the file as it
// is on disk at that moment, as the system's profile functions do, so two
// objects for the same path never see stale values.
class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  // The key's value with blanks around it removed (and one pair of matching
  // quotes), cut at a NUL and to 254 characters; the default when the file,
  // the section or the key is missing. When a name occurs twice, the first
  // key line of that name counts.
  std::string ReadIniString(std::string_view section, std::string_view key,
                            std::string_view defaultValue) const;

  // Sets the key to the value: the key's line is replaced, a missing key is
  // added at the end of its section, a missing section at the end of the file.
  // Every other line stays as it was. False when the file could not be
  // written (or is there but cannot be read, or is over
  // kMaxSettingsFileBytes); the old file is then untouched and Error() says
  // why.
  bool WriteIniString(std::string_view section, std::string_view key, std::string_view value);
  // The system's reason of the last write that failed.
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};

// The keys of a profile file as they were when it was read: the file is
// read and parsed once, then any number of keys are looked up in it.
class IniValues {
 public:
  static IniValues Read(const SettingsFile& ini);
  // As SettingsFile::ReadIniString, from what was read.
  std::string ReadIniString(std::string_view section, std::string_view key,
                            std::string_view defaultValue) const;

 private:
  // Upper-case section name -> upper-case key -> value (first line counts).
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections_;
};

// The text up to its first NUL character.
std::string TrimNull(std::string_view text);

// ---- Where the files are ----

// The user's configuration folder for Kelvrin: $XDG_CONFIG_HOME/kelvrin, or
// $HOME/.config/kelvrin. Empty when neither variable is set.
std::string UserConfigFolder();

// The settings file to read and write. When configFolder holds no
// KELVRIN.INI yet, the one shipped in appFolder is copied there (the folder is
// created). When no copy can be made, the shipped file is used as it is, so
// reading still works. Tests pass a configFolder of their own.
std::string PrepareSettingsFile(const std::string& appFolder,
                                const std::string& configFolder = UserConfigFolder());

// The user's profile in the configuration folder; "" when the user has no
// configuration folder.
std::string ProfilePath();

// The user's documents folder: $HOME/Documents when it exists, else $HOME;
// empty when HOME is not set.
std::string DocumentsFolder();

// ---- The terminal models and the port (section "Kelvrin", one per model) ----

// The display sizes a terminal model may give. The command text places the
// cursor with one character per coordinate, the 0-based position, so no
// terminal program reaches a row or a column past kMaxCharacterValue + 1; and
// a cleared row is written as one text of `Columns` blanks, whose length
// travels as one character too.
inline constexpr int16_t kMaxDisplayRows = kMaxCharacterValue + 1;
inline constexpr int16_t kMaxDisplayColumns = kMaxCharacterValue;
// The longest string a model may give: the length boxes offer up to it, and
// a length travels as one character. A string holds one character at least:
// a new program's fields take the model's string size, and one below 1 gives
// fields that hold nothing or that Compile refuses, and length boxes that
// offer no length.
inline constexpr int16_t kMaxStringSize = kMaxCharacterValue;
// Whether a terminal can be the model: a display of 1 to kMaxDisplayRows rows
// and 1 to kMaxDisplayColumns columns, and a string size of 1 to
// kMaxStringSize.
bool ModelFitsTerminal(const TerminalConfiguration& model);

// What start-up reads from the main section.
struct StartupSettings {
  // 0-based position of the chosen serial port (default 1).
  int16_t CommPort = 1;
  // The models in settings-file order.
  std::vector<TerminalConfiguration> Terminals;
  // The models left out because no terminal can be them: their display or
  // their string size (as read, in settings-file order); the others load all
  // the same.
  std::vector<TerminalConfiguration> Refused;
  // Why reading stopped early ("" when it did not): a model named twice but
  // for case. What was read before stays. A value that is missing, not a
  // 16-bit whole number or out of range takes its key's default.
  std::string Error;
};

// Reads CommPort and the models "Terminal1", "Terminal2", ... of the main
// section up to the first missing or empty key, each with Rows, Columns,
// Tables, Registers and StringSize from its own section (4, 16, 10, 7 and 32
// when missing). A model that does not fit a terminal is refused.
// A missing file gives CommPort 1 and no model.
StartupSettings LoadStartupSettings(const SettingsFile& ini);
// The message that names the refused models and says why ("" when none).
std::string RefusedModelsMessage(const std::vector<TerminalConfiguration>& refused);
// Writes CommPort back into the main section; false, with ini.Error(), when
// it could not.
bool SaveCommPort(SettingsFile& ini, int16_t commPort);

// ---- Remembered folders of the file dialogs (section "Work Paths") ----

// The folder a file dialog starts in for files with the extension (".app",
// ".rvl", ".exp", ".hex", ".exw"; any case). documentsFolder is the default
// (appFolder when it is empty). A stored value beginning with ".." is taken
// below appFolder, one beginning with "." has its dot replaced by appFolder.
// With check false, a remembered folder without any file gives the default.
std::string GetWorkPath(const SettingsFile& ini, std::string_view extension, bool check,
                        const std::string& appFolder, const std::string& documentsFolder);

// Remembers the folder of the chosen file (up to and including its last "/"
// or "\") under the key its extension selects (".app"/".rvl" "Rvl Path",
// ".exp" "Exp Path", ".hex" "Hex Path"), else under the key given. Nothing is
// written for a path without a folder or an empty key.
void SaveWorkPath(SettingsFile& ini, std::string_view path, std::string_view key);

// ---- The port devices and the serial line (section "Ports") ----

// The section as written; "" for a missing key, and for every key when the
// path is empty.
struct PortsSection {
  std::array<std::string, 8> Port;  // the devices of ports 1 to 8
  std::string BaudRate;
  std::string DataBits;
  std::string Parity;
  std::string StopBits;
  std::string ReplyTimeout;
};
PortsSection ReadPortsSection(const std::string& settingsPath);

// ---- The transmission mode (the user's profile) ----

// The value as written; nullopt when it is missing (or there is no profile).
std::optional<std::string> ReadTransmissionMode();
// Writes it, making the configuration folder first; false when it could
// not be written.
bool WriteTransmissionMode(std::string_view value);

// ---- The session's settings ----

// What the program keeps of its settings while it runs: where the settings
// file is, and what start-up read from it. One object, made by the
// application beside the shared state and passed by reference to the main
// window, which hands it on to the program windows and the link.
struct Settings {
  // The executable's folder: a remembered folder given relative to it is
  // taken below it, and the initialisation's animation clip lives there.
  std::string AppPath;
  // The settings file read and written (see PrepareSettingsFile).
  std::string FilePath;
  // The user's settings file when it could not be read ("" otherwise): over
  // kMaxSettingsFileBytes, not a regular file (a folder, a pipe, a device, a
  // link to nothing) or refused by the system. FilePath is then the shipped
  // file, and nothing is written into either, so that the user's file stays
  // as it is.
  std::string UnreadFile;
  // Why UnreadFile was not read: kTooLargeToRead, kNotRegularFile or the
  // system's reason.
  std::string UnreadReason;
  // 0-based position of the chosen serial port in the port list.
  int16_t CommPort = 1;
  // The port the file holds as far as the session knows: what start-up read
  // (the default for a missing key), or what the session last wrote.
  int16_t CommPortInFile = 1;
  // The known terminal models, in settings-file order.
  std::vector<TerminalConfiguration> Terminals;

  const TerminalConfiguration* FindTerminal(const std::string& name) const;

  // Chooses the settings file for the session: the user's copy (made on
  // first start, see PrepareSettingsFile), or, when that cannot be read, the
  // shipped file with UnreadFile naming the user's. Never waits on the file:
  // a pipe is not opened for a writer.
  void Locate(const std::string& configFolder = UserConfigFolder());
  // The message that names UnreadFile and why it was not read ("" when it
  // was read).
  std::string UnreadFileMessage() const;
  // Start-up: CommPort and the models from the file. Returns the message to
  // show about models left out ("" when none was).
  std::string LoadStartupSettings();
  // CommPort back into the file when it differs from CommPortInFile, and
  // never while UnreadFile is set: a port left as it was writes nothing, so
  // a file the user keeps read-only, or a port another session chose
  // meanwhile, stays as it is. False when a write was needed and failed,
  // with the system's reason in *reason.
  bool SaveCommPort(std::string* reason = nullptr);
  // The folder a file dialog for files of the extension starts in (see
  // GetWorkPath; a remembered folder is taken as it is).
  std::string WorkPath(std::string_view extension) const;
  // Remembers the folder of the file chosen in a dialog for files of the
  // extension: under the key of the chosen file's own extension, else under
  // the dialog's.
  void RememberWorkPath(std::string_view chosenFile, std::string_view extension) const;
};

}  // namespace kelvrin
