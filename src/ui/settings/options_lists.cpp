/*
 * Defines the coded lists of the terminal options: for each option, its entries in display order,
 * each with a UI text number and the character code stored in the program. Each list is built
 * once, on its first call, and kept in a function-local static, so the references given to
 * CodedList stay valid. IndexOfCode turns a stored code back into a list position for the editor.
 */
#include "ui/settings/options_lists.h"

#include <cstddef>

#include "model/texts.h"
#include "ui/dialogs/display/beep_lists.h"

namespace kelvrin::settings {

const EntryList& BaudRateEntries() {
  static const EntryList l = {{Text::Baud300, '0'},  {Text::Baud600, '1'},  {Text::Baud1200, '2'},
                              {Text::Baud2400, '3'}, {Text::Baud4800, '4'}, {Text::Baud9600, '5'},
                              {Text::Baud19200, '6'}};
  return l;
}
const EntryList& DataBitsEntries() {
  static const EntryList l = {{Text::DataBits7, '0'}, {Text::DataBits8, '1'}};
  return l;
}
const EntryList& ParityEntries() {
  // The first entry stores '1', the second '0'.
  static const EntryList l = {{Text::ParityEven, '1'},
                              {Text::ParityOdd, '0'},
                              {Text::ParityNone, '2'},
                              {Text::ParityMark, '3'}};
  return l;
}
const EntryList& ComunicationEntries() {
  static const EntryList l = {{Text::CommunicationMode0, '0'}, {Text::CommunicationMode1, '1'}};
  return l;
}
const EntryList& InterfaceEntries() {
  static const EntryList l = {{Text::InterfaceType0, '0'},
                              {Text::InterfaceType1, '1'},
                              {Text::InterfaceType2, '2'},
                              {Text::InterfaceType3, '3'}};
  return l;
}
const EntryList& CheckSumEntries() {
  static const EntryList l = {
      {Text::ChecksumNone, ' '}, {Text::ChecksumType1, '1'}, {Text::ChecksumType0, '0'}};
  return l;
}
const EntryList& FrameCharacterEntries() {
  static const EntryList l = [] {
    EntryList e;
    // The entry at k uses text CharNul+k and code 32+k, so k=0 stores 32 and k=31 stores 63.
    for (int k = 0; k < 32; ++k) e.push_back({Text::CharNul + k, static_cast<uint8_t>(32 + k)});
    // The space entry comes last, at position 32, with code 64.
    e.push_back({Text::CharSpace, 64});
    return e;
  }();
  return l;
}
namespace {

// The beep settings offer the beep instruction's own lists.
template <std::size_t N>
EntryList FromBeepList(const std::array<BeepEntry, N>& list) {
  EntryList e;
  // Each beep code is narrowed to uint8_t, so a code above 255 would wrap.
  for (const BeepEntry& b : list) e.push_back({b.text, static_cast<uint8_t>(b.code)});
  return e;
}

}  // namespace

const EntryList& IntensityEntries() {
  // The beep lists are converted on first use and kept from then on.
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
