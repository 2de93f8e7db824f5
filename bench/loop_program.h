#pragma once
// The two lines the simulator benchmarks run again and again: a remark that
// shows a register and a constant, and a menu whose choices both jump back
// to it.
#include <memory>

#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "model/program.h"

namespace kelvrin::bench {

inline void AppendRemarkMenuLoop(Program& p) {
  auto remark = std::make_unique<FunctionRemark>();
  remark->Label1 = "Total";
  remark->Flag2 = 2;
  remark->Register2 = 1;
  remark->Col2 = 8;
  remark->Row2 = 1;
  p.AppendLine(std::make_unique<BaseFunction>("Show", std::move(remark)));
  auto menu = std::make_unique<FunctionMenu>();
  menu->JumpTo1 = "Show";
  menu->JumpTo2 = "Show";
  p.AppendLine(std::make_unique<BaseFunction>("Ask", std::move(menu)));
}

}  // namespace kelvrin::bench
