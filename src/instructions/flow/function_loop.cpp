/*
 * Implements the loop instruction. For each slot whose IncreaseN flag is set, the record pointer
 * of table TableN moves on by one record; then control jumps to JumpTo. SlotsInUse gathers those
 * tables in slot order and drives the listing, the command text and the step alike. The step keeps
 * a pointer from passing the table's last record and sets status register 30 when it would.
 */
#include "instructions/flow/function_loop.h"

#include <algorithm>
#include <cstdint>

#include "instructions/block_keys.h"
#include "instructions/flow/operand.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"

namespace kelvrin {

template <>
const BlockKeyTable<FunctionLoop>& BlockKeysOf<FunctionLoop>() {
  static const BlockKeyTable<FunctionLoop> keys{
      {"JumpTo", &FunctionLoop::JumpTo},
      {"Increase1", &FunctionLoop::Increase1},
      {"Increase2", &FunctionLoop::Increase2},
      {"Increase3", &FunctionLoop::Increase3},
      {"Table1", &FunctionLoop::Table1},
      {"Table2", &FunctionLoop::Table2},
      {"Table3", &FunctionLoop::Table3}};
  return keys;
}

void FunctionLoop::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionLoop::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

// Duplicates are kept: two slots naming the same table list it twice, and its pointer moves on
// twice.
std::vector<int16_t> FunctionLoop::SlotsInUse() const {
  std::vector<int16_t> slots;
  if (Increase1) slots.push_back(Table1);
  if (Increase2) slots.push_back(Table2);
  if (Increase3) slots.push_back(Table3);
  return slots;
}

void FunctionLoop::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintItem(ctx, nLine, Text::GoTo, JumpTo);
  for (int16_t table : SlotsInUse())
    PrintItem(ctx, nLine, Text::OperandTable, ctx.program().TableAt(table).Name);
  PrintLine(ctx, nLine, "");
}

std::string FunctionLoop::OnCommand(Context& ctx, int16_t) const {
  std::string text;
  // Each table adds three micro-instructions: load its pointer, calculate with type '0' (the
  // constant type NumericOperand gives) and key '1' (the operation instruction's plus) by 1, then
  // store it back.
  for (int16_t table : SlotsInUse()) {
    MicroOperand pointer = MicroOperand::TableIndex(ctx.program().TableAt(table).Name);
    MicroLoad(text, '2', pointer);
    MicroCalc(text, '0', '1', MicroOperand::Number(1));
    MicroStore(text, '2', pointer);
  }
  MicroJump(text, LineOffset(ctx, JumpTo));
  return text;
}

void FunctionLoop::OnStep(RunContext& ctx) {
  StepStart(ctx);
  Program& program = ctx.program();
  for (int16_t position : SlotsInUse()) {
    // A slot whose table the program no longer has is passed over.
    SkipOnFailure([&] {
      Table& table = program.TableAt(position);
      // Worked in 64 bits, so no pointer or table size can overflow.
      const int64_t next = static_cast<int64_t>(table.Index) + 1;
      // Example: with MaxRecords 10 and Index 9, next is 10, so the pointer stays at 9 and status
      // 30 is set; with MaxRecords 0 the pointer becomes -1.
      if (next >= table.MaxRecords) {
        // Past the table's end: the pointer stays on its last record.
        SkipOnFailure([&] { SetStatusRegister(ctx, 30); });
        // The max with INT32_MIN keeps MaxRecords - 1 inside int32 range before the cast.
        table.Index = static_cast<int32_t>(
            std::max<int64_t>(static_cast<int64_t>(table.MaxRecords) - 1, INT32_MIN));
      } else {
        table.Index = static_cast<int32_t>(next);
      }
    });
  }
  // The jump is taken after all slots, even when a slot failed or was clamped.
  ctx.run().step = program.IndexFromLabel(JumpTo);
  StepEnd(ctx);
}

}  // namespace kelvrin
