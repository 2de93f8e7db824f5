#pragma once
// The date and time captures: they take the clock, without prompt or input,
// and store it as text into a table field or a register.
#include <ctime>

#include "instructions/capture/capture_common.h"

namespace kelvrin {

class ClockCapture : public CaptureInstruction {
 public:
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnStep(RunContext& ctx) override;

  // The clock as the simulator stores it: "DD-MM-YY" or "HH:MM:SS".
  std::string ClockText(const std::tm& now) const;

 protected:
  ClockCapture(int16_t fncType, char loadKind) : CaptureInstruction(fncType), loadKind_(loadKind) {}

 private:
  char loadKind_;  // '4' date, '5' time
};

}  // namespace kelvrin
