#pragma once
// The beep: the terminal sounds a beep of a chosen intensity, note and
// duration; the simulator sounds the PC's standard beep.
#include <cstdint>
#include <string>

#include "model/instruction.h"

namespace kelvrin {

class FunctionBeep : public Instruction {
 public:
  FunctionBeep() : Instruction(kBeep) {}

  uint8_t Intensity = '3';
  uint8_t Note = '4';
  uint8_t Period = '1';

  void OnStep(RunContext& ctx) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
};

// The UI text that names a beep code, or 0 for a code outside its set. The
// options' beep settings use the same codes and texts.
int IntensityText(uint8_t code);
int NoteText(uint8_t code);
int PeriodText(uint8_t code);

}  // namespace kelvrin
