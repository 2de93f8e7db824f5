#pragma once
// The text and number inputs: twins that differ only in their type, their
// input code in the command text and their input kind in the simulator.
#include "instructions/capture/capture_common.h"

namespace kelvrin {

class TextNumberInput : public PromptedInput {
 public:
  // The input's length in characters; 0 sets no length of its own.
  int16_t Size = 0;
  // The length a line the user makes gets (FitUngivenToModel on a line no
  // block was read into), whatever its model: what its dialog shows for a
  // length of 0 and stores at the first commit.
  static constexpr int16_t kNewLineSize = 32;

  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnStep(RunContext& ctx) override;
  void FitUngivenToModel(const TerminalConfiguration& model) override;

 protected:
  TextNumberInput(int16_t fncType, char inputCode, int16_t inputKind)
      : PromptedInput(fncType), inputCode_(inputCode), inputKind_(inputKind) {}

 private:
  char inputCode_;
  int16_t inputKind_;
  // Set once a block was read into the line (or it took a new line's length).
  bool sizeGiven_ = false;
};

}  // namespace kelvrin
