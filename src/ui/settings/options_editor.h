#pragma once
// The terminal options editor without its window: the controls as plain
// values (list selections as 0-based positions, -1 for none), the loading
// order, the interface rule and the live preview of the start-up message.
// Nothing reaches the program before OK.
#include <array>
#include <string>

#include "model/context.h"
#include "ui/settings/options_lists.h"

namespace kelvrin::settings {

struct CodedList {
  const EntryList* entries;
  int index = -1;
  bool HasCode() const { return index >= 0 && index < static_cast<int>(entries->size()); }
  uint8_t Code() const { return (*entries)[index].code; }
  void Select(uint8_t code) { index = IndexOfCode(*entries, code); }
};

class OptionsEditor {
 public:
  explicit OptionsEditor(Context& ctx);

  // Sets the controls from the program's options, in the stored order.
  void Load();
  // An entry of cmbInterface chosen (by the user or by loading).
  void SelectInterface(int index);
  // A message row's text changed (row 1 to 4); redraws the preview.
  void SetMessageRow(int row, const std::string& text);
  // The numeric boxes on leaving: reformatted, empty shows 1.
  void LeaveID() { Reformat(txtID); }
  void LeaveDelay() { Reformat(txtDelay); }
  // Writes every control into the options and marks the program modified.
  void Ok();
  // Every way of closing: hides the terminal display.
  void Unload();
  void PreviewMessageRows();

  Context& ctx;
  CodedList cmbBaudRate{&BaudRateEntries()};
  CodedList cmbDataBits{&DataBitsEntries()};
  CodedList cmbParity{&ParityEntries()};
  CodedList cmbComunication{&ComunicationEntries()};
  CodedList cmbInterface{&InterfaceEntries()};
  std::string txtID;
  std::string txtDelay;
  CodedList cmbCheck{&CheckSumEntries()};
  CodedList cmbSOB{&FrameCharacterEntries()};
  CodedList cmbEOB{&FrameCharacterEntries()};
  CodedList cmbEOT{&FrameCharacterEntries()};
  std::array<std::string, 4> txtMessageRow;
  CodedList cmbIntensity{&IntensityEntries()};
  CodedList cmbNote{&NoteEntries()};
  CodedList cmbPeriod{&PeriodEntries()};

 private:
  void Reformat(std::string& box);
};

}  // namespace kelvrin::settings
