#pragma once
// Operation lines that count in a register, for programs that loop a given
// number of times.
#include <cstdint>
#include <memory>

#include "instructions/flow/function_operation.h"
#include "instructions/flow/operand.h"

namespace kelvrin::testing {

// Register `reg` := 0.
inline std::unique_ptr<FunctionOperation> ClearRegister(int16_t reg) {
  auto op = std::make_unique<FunctionOperation>();
  op->Flag1 = kOperandRegister;
  op->Register1 = reg;
  op->Label2 = "0";
  return op;
}

// Register `reg` := register `reg` + 1.
inline std::unique_ptr<FunctionOperation> AddOneToRegister(int16_t reg) {
  auto op = std::make_unique<FunctionOperation>();
  op->Flag1 = kOperandRegister;
  op->Register1 = reg;
  op->Flag2 = kOperandRegister;
  op->Register2 = reg;
  op->Label3 = "1";
  op->Operation = FunctionOperation::kNumeric;
  return op;
}

}  // namespace kelvrin::testing
