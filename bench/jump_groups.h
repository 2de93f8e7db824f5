#pragma once
// The programs the window benchmarks open: seven registers, the line `start`
// labelled "Start", then groups of eight lines labelled L2, L3, …: a message
// that the group's comparison names, a jump to Start, a beep, the comparison,
// three messages and a beep (7 micro-instructions a group, so 32,767 lines
// stay within the addresses the check accepts). The `freeCount` lines from
// `freeFrom` are beeps, which no line names.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "compiler/compiler.h"

#include "instructions/display/function_beep.h"
#include "instructions/display/function_message.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "model/program.h"
#include "model/shared_state.h"
#include "support/fakes.h"
#include "support/program_files.h"

namespace kelvrin::bench {

inline void AppendJumpGroups(Program& p, int32_t lines, std::unique_ptr<Instruction> start,
                             int32_t freeFrom = 0, int32_t freeCount = 0) {
  for (int i = 1; i <= 7; ++i) p.Registers.push_back({'R' + std::to_string(i), {}});
  p.AppendLine(std::make_unique<BaseFunction>("Start", std::move(start)));
  for (int32_t i = 2; i <= lines; ++i) {
    const std::string label = 'L' + std::to_string(i);
    if (i >= freeFrom && i < freeFrom + freeCount) {
      p.AppendLine(std::make_unique<BaseFunction>(label, std::make_unique<FunctionBeep>()));
      continue;
    }
    const int32_t first = i - (i - 2) % 8;  // the group's first line
    std::unique_ptr<Instruction> fnc;
    switch ((i - 2) % 8) {
      case 1: {
        auto go = std::make_unique<FunctionGoTo>();
        go->JumpTo = "Start";
        fnc = std::move(go);
        break;
      }
      case 3: {
        auto compare = std::make_unique<FunctionIfThen>();
        compare->Label1 = '1';
        compare->Label2 = '2';
        compare->JumpToTrue = 'L' + std::to_string(first);
        compare->JumpToFalse = 'L' + std::to_string(first);
        fnc = std::move(compare);
        break;
      }
      case 2:
      case 7: fnc = std::make_unique<FunctionBeep>(); break;
      default: fnc = std::make_unique<FunctionMessage>(); break;
    }
    p.AppendLine(std::make_unique<BaseFunction>(label, std::move(fnc)));
  }
}

// A start line that compares and jumps to the first two groups.
inline std::unique_ptr<Instruction> ComparisonStart() {
  auto start = std::make_unique<FunctionIfThen>();
  start->Label1 = '1';
  start->Label2 = '2';
  start->JumpToTrue = "L2";
  start->JumpToFalse = "L3";
  return start;
}

// Such a program written to `path`, once for each path: "" when it does not
// pass the check without a message (a window would open it with a box that
// nobody answers) or cannot be written.
inline std::string JumpGroupsFile(const std::string& path, int32_t lines,
                                  const std::function<std::unique_ptr<Instruction>()>& start,
                                  int32_t freeFrom = 0, int32_t freeCount = 0) {
  static std::set<std::string> written;
  if (written.count(path)) return path;
  testing::FakeWindow window;
  testing::FakeUi ui;
  SharedState state;
  Context ctx{window, ui, state};
  Program& p = window.program;
  AppendJumpGroups(p, lines, start(), freeFrom, freeCount);
  int32_t total = 0;
  if (!SyntaxCheck(ctx, p, total) || !ui.messages.empty() || !testing::SaveProgramFile(ctx, path)) return {};
  written.insert(path);
  return path;
}

}  // namespace kelvrin::bench
