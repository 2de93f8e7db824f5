#pragma once
// The two lines the simulator benchmarks run again and again: a remark that
// shows a register and a constant, and a menu whose choices both jump back
// to it.
#include <memory>

#include "instructions/display/function_menu.h"
#include "model/program.h"
#include "support/register_lines.h"

namespace kelvrin::bench {

inline void AppendRemarkMenuLoop(Program& p) {
  p.AppendLine(std::make_unique<BaseFunction>("Show", testing::ShowRegister("Total", 1)));
  auto menu = std::make_unique<FunctionMenu>();
  menu->JumpTo1 = "Show";
  menu->JumpTo2 = "Show";
  p.AppendLine(std::make_unique<BaseFunction>("Ask", std::move(menu)));
}

}  // namespace kelvrin::bench
