/*
 * Shows and edits a beep line through three coded lists built from the fixed beep tables. Fill
 * treats the instruction as a FunctionBeep and chooses the entries holding its intensity, note and
 * period codes. ReadBack writes the chosen codes back as bytes. A code found in no entry leaves
 * its list unchosen, and ReadBack then keeps the line's byte.
 */
#include "ui/dialogs/display/beep_dialog.h"

#include "instructions/display/function_beep.h"
#include "model/texts.h"
#include "ui/dialogs/display/beep_lists.h"

namespace kelvrin {

namespace {

template <size_t N>
std::vector<CodedEntry> Entries(const std::array<BeepEntry, N>& list) {
  std::vector<CodedEntry> out;
  // Each int code widens to long in CodedEntry.
  for (const auto& e : list) out.push_back({e.text, e.code});
  return out;
}

}  // namespace

BeepDialog::BeepDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(host, state,
                     DialogOptions{kBeep, Text::TypeBeep, false,
                                   false, false}) {}

void BeepDialog::LoadLists(Context& ctx) {
  (void)ctx;
  cmbIntensity.Load(Entries(kBeepIntensities));
  cmbNote.Load(Entries(kBeepNotes));
  cmbPeriod.Load(Entries(kBeepPeriods));
}

void BeepDialog::Fill(Context& ctx, Instruction& fnc) {
  (void)ctx;
  auto& beep = static_cast<FunctionBeep&>(fnc);
  cmbIntensity.Show(beep.Intensity);
  cmbNote.Show(beep.Note);
  cmbPeriod.Show(beep.Period);
}

void BeepDialog::ReadBack(Context& ctx, Instruction& fnc) {
  (void)ctx;
  auto& beep = static_cast<FunctionBeep&>(fnc);
  // Codes come from the beep tables, all of which fit a byte.
  beep.Intensity = static_cast<uint8_t>(cmbIntensity.Read(beep.Intensity));
  beep.Note = static_cast<uint8_t>(cmbNote.Read(beep.Note));
  beep.Period = static_cast<uint8_t>(cmbPeriod.Read(beep.Period));
}

}  // namespace kelvrin
