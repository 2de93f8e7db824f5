/*
 * Maps the beep's three byte codes to UI texts for the listing, emits the codes in the beep
 * micro-instruction, and saves and loads them as block keys. The simulator's step only sounds the
 * Ui's beep and moves on to the next line.
 */
#include "instructions/display/function_beep.h"

#include "instructions/block_keys.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"

namespace kelvrin {

int IntensityText(uint8_t code) {
  switch (code) {
    case 48:
      return Text::VolumeOff;
    case 51:
      return Text::VolumeLow;
    case 64:
      return Text::VolumeMedium;
    case 144:
      return Text::VolumeHigh;
    default: return 0;
  }
}

int NoteText(uint8_t code) {
  // Notes run from 52 to 112 in steps of 4, which gives 16 texts starting at Pitch1; 60 gives
  // Pitch1 + 2.
  if (code < 52 || code > 112 || (code - 52) % 4 != 0) return 0;
  return Text::Pitch1 + (code - 52) / 4;
}

int PeriodText(uint8_t code) {
  switch (code) {
    case 49:
      return Text::DurationVeryShort;
    case 50:
      return Text::DurationShort;
    case 52:
      return Text::DurationMedium;
    case 56:
      return Text::DurationLong;
    case 64:
      return Text::DurationVeryLong;
    default: return 0;
  }
}

void FunctionBeep::OnStep(RunContext& ctx) {
  StepStart(ctx);
  SkipOnFailure([&] { ctx.ui.Beep(); });
  ++ctx.run().step;
  StepEnd(ctx);
}

void FunctionBeep::OnPrint(Context& ctx, int16_t& nLine) const {
  const std::pair<int, int> lines[] = {
      {Text::Volume, IntensityText(Intensity)},
      {Text::Pitch, NoteText(Note)},
      {Text::Duration, PeriodText(Period)}};
  // A code with no text (0) prints no line for that setting. The defaults '3' = 51, '4' = 52 and
  // '1' = 49 show VolumeLow, Pitch1 and DurationVeryShort.
  for (auto [caption, valueText] : lines)
    if (valueText) PrintValueLine(ctx, nLine, 20, caption, LoadStringResource(valueText));
  PrintLine(ctx, nLine, "");
}

std::string FunctionBeep::OnCommand(Context&, int16_t) const {
  // The three codes go into the command text as stored, including one that has no text in the
  // listing.
  return MicroBeep(Intensity, Note, Period);
}

template <>
const BlockKeyTable<FunctionBeep>& BlockKeysOf<FunctionBeep>() {
  static const BlockKeyTable<FunctionBeep> keys({
      {"Intensity", &FunctionBeep::Intensity},
      {"Note", &FunctionBeep::Note},
      {"Period", &FunctionBeep::Period}},
      // A value that is no code 0..255 leaves its setting as it was.
      BlockKeyOptions{.skipBadValues = true});
  return keys;
}

void FunctionBeep::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionBeep::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

}  // namespace kelvrin
