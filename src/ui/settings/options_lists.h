#pragma once
// The coded lists of the terminal options, as data: each entry a UI text and
// the character code stored in the program's options. The beep lists are
// the beep instruction's own codes.
#include <cstdint>
#include <vector>

namespace kelvrin::settings {

struct ListEntry {
  int text;      // UI text number of the entry
  uint8_t code;  // stored character code
};
using EntryList = std::vector<ListEntry>;

const EntryList& BaudRateEntries();
const EntryList& DataBitsEntries();
const EntryList& ParityEntries();
const EntryList& ComunicationEntries();
const EntryList& InterfaceEntries();
const EntryList& CheckSumEntries();
// The frame characters (SOB, EOB, EOT): the control character's code plus 32.
const EntryList& FrameCharacterEntries();
const EntryList& IntensityEntries();
const EntryList& NoteEntries();
const EntryList& PeriodEntries();

// 0-based position of the entry carrying the code, or -1.
int IndexOfCode(const EntryList& list, uint8_t code);

}  // namespace kelvrin::settings
