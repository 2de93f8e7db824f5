#pragma once
// Lines that count in a register, for programs that loop a given number of
// times, and one that shows it.
#include <cstdint>
#include <memory>
#include <string>

#include "instructions/display/function_remark.h"
#include "instructions/flow/function_if_then.h"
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

// While register `reg` < `limit`, to `again`; then to `then`.
inline std::unique_ptr<FunctionIfThen> RegisterBelow(int16_t reg, int limit, std::string again,
                                                     std::string then) {
  auto compare = std::make_unique<FunctionIfThen>();
  compare->Flag1 = kOperandRegister;
  compare->Register1 = reg;
  compare->Label2 = std::to_string(limit);
  compare->CompareNumKey = '4';  // <
  compare->JumpToTrue = std::move(again);
  compare->JumpToFalse = std::move(then);
  return compare;
}

// A remark of `text` with register `reg` after it, from column 8 of row 1.
inline std::unique_ptr<FunctionRemark> ShowRegister(std::string text, int16_t reg) {
  auto remark = std::make_unique<FunctionRemark>();
  remark->Label1 = std::move(text);
  remark->Flag2 = 2;
  remark->Register2 = reg;
  remark->Col2 = 8;
  remark->Row2 = 1;
  return remark;
}

}  // namespace kelvrin::testing
