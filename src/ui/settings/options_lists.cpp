#include "ui/settings/options_lists.h"

#include <cstddef>

#include "ui/dialogs/display/beep_lists.h"

namespace kelvrin::settings {

const EntryList& BaudRateEntries() {
  static const EntryList l = {{212, '0'}, {213, '1'}, {214, '2'}, {215, '3'},
                              {216, '4'}, {217, '5'}, {218, '6'}};
  return l;
}
const EntryList& DataBitsEntries() {
  static const EntryList l = {{224, '0'}, {225, '1'}};
  return l;
}
const EntryList& ParityEntries() {
  // The first entry stores '1', the second '0'.
  static const EntryList l = {{220, '1'}, {221, '0'}, {222, '2'}, {223, '3'}};
  return l;
}
const EntryList& ComunicationEntries() {
  static const EntryList l = {{226, '0'}, {227, '1'}};
  return l;
}
const EntryList& InterfaceEntries() {
  static const EntryList l = {{235, '0'}, {236, '1'}, {237, '2'}, {238, '3'}};
  return l;
}
const EntryList& CheckSumEntries() {
  static const EntryList l = {{232, ' '}, {233, '1'}, {234, '0'}};
  return l;
}
const EntryList& FrameCharacterEntries() {
  static const EntryList l = [] {
    EntryList e;
    for (int k = 0; k < 32; ++k) e.push_back({241 + k, static_cast<uint8_t>(32 + k)});
    e.push_back({285, 64});
    return e;
  }();
  return l;
}
namespace {

// The beep settings offer the beep instruction's own lists.
template <std::size_t N>
EntryList FromBeepList(const std::array<BeepEntry, N>& list) {
  EntryList e;
  for (const BeepEntry& b : list) e.push_back({b.text, static_cast<uint8_t>(b.code)});
  return e;
}

}  // namespace

const EntryList& IntensityEntries() {
  static const EntryList l = FromBeepList(kBeepIntensities);
  return l;
}
const EntryList& NoteEntries() {
  static const EntryList l = FromBeepList(kBeepNotes);
  return l;
}
const EntryList& PeriodEntries() {
  static const EntryList l = FromBeepList(kBeepPeriods);
  return l;
}

int IndexOfCode(const EntryList& list, uint8_t code) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].code == code) return static_cast<int>(i);
  return -1;
}

}  // namespace kelvrin::settings
