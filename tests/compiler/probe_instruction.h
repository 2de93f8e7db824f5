#pragma once
// A small instruction for the compiler's tests: it emits a chosen number of
// beeps, optionally a jump to a label's address, a fixed text, or fails.
#include <memory>
#include <stdexcept>
#include <string>

#include "model/context.h"
#include "model/micro_constants.h"
#include "model/program.h"

namespace kelvrin::testing {

class ProbeInstruction : public Instruction {
 public:
  explicit ProbeInstruction(int beeps = 1, int16_t type = kBeep) : Instruction(type), Beeps(beeps) {}

  int Beeps;
  std::string JumpTo;    // a MicroJump to this label's line follows the beeps
  std::string Text;      // when set, returned unchanged
  bool Fail = false;     // throws as an encoder does

  void OnSave(SourceWriter&) const override {}
  void OnLoad(SourceReader&) override {}
  void OnPrint(Context&, int16_t&) const override {}
  void OnStep(RunContext&) override {}
  JumpList<JumpMember> Jumps() const override { return {Jump(JumpTo)}; }
  std::string OnCommand(Context& ctx, int16_t) const override {
    if (Fail) throw EncodeError("text longer than 223 characters");
    if (!Text.empty()) return Text;
    std::string out;
    for (int i = 0; i < Beeps; ++i) out += MicroBeep('1', '2', '3');
    if (!JumpTo.empty()) {
      Program& p = ctx.program();
      int32_t target = p.IndexFromLabel(JumpTo);
      out += MicroJump(target ? p.Line(target).OffSet : 0);
    }
    return out;
  }
};

inline ProbeInstruction& AddProbe(Program& program, const std::string& label, int beeps = 1) {
  auto probe = std::make_unique<ProbeInstruction>(beeps);
  ProbeInstruction& ref = *probe;
  program.AppendLine(std::make_unique<BaseFunction>(label, std::move(probe)));
  return ref;
}

}  // namespace kelvrin::testing
