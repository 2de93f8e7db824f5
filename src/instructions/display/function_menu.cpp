#include "instructions/display/function_menu.h"

#include <cstdint>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "instructions/block_keys.h"
#include "instructions/display/function_clear.h"
#include "model/context.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/step_tail.h"

namespace kelvrin {

namespace {
std::vector<BlockKey> Keys(FunctionMenu& m) {
  std::vector<BlockKey> keys;
  for (int n = 1; n <= 5; ++n) keys.push_back(Key(Numbered("Col", n), &m.choice(n).Col));
  for (int n = 1; n <= 5; ++n) keys.push_back(Key(Numbered("Row", n), &m.choice(n).Row));
  for (int n = 1; n <= 5; ++n) keys.push_back(Key(Numbered("Key", n), &m.choice(n).Key));
  for (int n = 1; n <= 5; ++n) keys.push_back(Key(Numbered("KeyPressed", n), &m.choice(n).KeyPressed));
  for (int n = 1; n <= 5; ++n) keys.push_back(Key(Numbered("Label", n), &m.choice(n).Label));
  for (int n = 1; n <= 5; ++n) keys.push_back(Key(Numbered("JumpTo", n), &m.choice(n).JumpTo));
  return keys;
}

// The OffSet of the line a label names; the syntax check has made sure that
// every enabled choice names a line.
int16_t OffSetOf(const Program& p, const std::string& label) {
  int32_t i = p.IndexFromLabel(label);
  if (i < 1 && p.bCounting) return 0;
  if (i < 1) throw ReferenceError(LoadStringResource(1303) + " \"" + label + "\"");
  return p.Line(i).OffSet;
}
}  // namespace

FunctionMenu::FunctionMenu(int16_t modelRows) : Instruction(kMenu) {
  for (int n = 1; n <= 5; ++n) choice(n).Row = static_cast<int16_t>(std::min<int>(n, modelRows));
}

FunctionMenu::Choice FunctionMenu::choice(int n) {
  switch (n) {
    case 1: return {Col1, Row1, Key1, KeyPressed1, Label1, JumpTo1};
    case 2: return {Col2, Row2, Key2, KeyPressed2, Label2, JumpTo2};
    case 3: return {Col3, Row3, Key3, KeyPressed3, Label3, JumpTo3};
    case 4: return {Col4, Row4, Key4, KeyPressed4, Label4, JumpTo4};
    default: return {Col5, Row5, Key5, KeyPressed5, Label5, JumpTo5};
  }
}

void FunctionMenu::OnPrint(Context& ctx, int16_t& nLine) const {
  for (int n = 1; n <= 5; ++n) {
    const Choice c = choice(n);
    if (!c.Key) continue;
    PrintLine(ctx, nLine, std::string(10, ' ') + CaptionText(65) + std::to_string(n));
    PrintValueLine(ctx, nLine, 20, CaptionText(71) + ":", std::to_string(c.Col));
    PrintValueLine(ctx, nLine, 20, CaptionText(72) + ":", std::to_string(c.Row));
    PrintValueLine(ctx, nLine, 20, 66, c.KeyPressed + " - " + c.Label);
    PrintValueLine(ctx, nLine, 20, 74, c.JumpTo);
  }
  PrintLine(ctx, nLine, "");
}

std::string FunctionMenu::OnCommand(Context& ctx, int16_t Index) const {
  const TerminalConfiguration& t = ctx.terminal();
  const Program& p = ctx.program();
  std::string text = BlankDisplayCommand(t.Rows, t.Columns);
  for (int n = 1; n <= 5; ++n) {
    const Choice c = choice(n);
    if (c.Key)
      text += MicroLocate(c.Col - 1, c.Row - 1) + MicroDisplay('0', '0', c.KeyPressed + "-" + c.Label);
  }
  text += MicroInput('Z', 1, 1, 1);
  text += MicroLocate(t.Columns - 2, t.Rows - 1);
  text += MicroLoad('0');
  for (int n = 1; n <= 5; ++n) {
    const Choice c = choice(n);
    if (!c.Key) continue;
    text += MicroCompareString('0', '0', MicroOperand::Text(c.KeyPressed));
    text += MicroJumpIf('0', OffSetOf(p, c.JumpTo));
  }
  if (Index < 1 || Index > p.LineCount())
    throw ReferenceError(LoadStringResource(1204) + std::to_string(Index));
  // No key matched: the menu is cleared, shown and read again.
  text += MicroJump(p.Line(Index).OffSet);
  return text;
}

void FunctionMenu::OnStep(Context& ctx) {
  StepStart(ctx);
  Program& p = ctx.program();
  TerminalConfiguration& term = ctx.terminal();
  SkipOnFailure([&] { term.RPrint(ctx, 1, 1, "", true); });
  std::string shown;  // one buffer for the four choices
  for (int n = 1; n <= 4; ++n) {
    const Choice c = choice(n);
    if (!c.Key) continue;
    SkipOnFailure([&] {
      shown.assign(c.KeyPressed).append(1, '-').append(c.Label);
      term.RPrint(ctx, c.Col, c.Row, shown, false);
    });
  }
  for (;;) {
    bool bEnd = false;
    std::string key;
    bool read = false;
    SkipOnFailure([&] {
      key = term.DInput(ctx, 0, 1, "", false, 0, bEnd);
      read = true;
    });
    // Ended from the box, or no box to read a key from: the run ends.
    if (bEnd || !read) {
      SkipOnFailure([&] { p.OnEnd(ctx); });
      return;
    }
    // The first choice among 1..4 whose key matches decides; a disabled one
    // reads another key.
    int taken = 0;
    for (int n = 1; n <= 4 && !taken; ++n)
      if (choice(n).KeyPressed == key) taken = n;
    if (taken && choice(taken).Key) {
      p.step = p.IndexFromLabel(choice(taken).JumpTo);
      break;
    }
  }
  StepEnd(ctx);
}

void FunctionMenu::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("   BEGIN Menu");
  SaveBlockKeys(out, Keys(const_cast<FunctionMenu&>(*this)));
  out.WriteSourceLine("   END");
}

void FunctionMenu::OnLoad(SourceReader& in) {
  // A row the block does not give keeps a mark, so that the model's row can
  // take its place once the model is known.
  constexpr int16_t kNotGiven = INT16_MIN;
  int16_t defaults[5];
  for (int n = 1; n <= 5; ++n) {
    defaults[n - 1] = choice(n).Row;
    choice(n).Row = kNotGiven;
  }
  auto settle = [&] {
    for (int n = 1; n <= 5; ++n) {
      if (choice(n).Row == kNotGiven)
        choice(n).Row = defaults[n - 1];
      else
        rowsGiven_ |= static_cast<uint8_t>(1u << (n - 1));
    }
  };
  try {
    LoadBlockKeys(in, Keys(*this));
  } catch (...) {
    settle();
    throw;
  }
  settle();
}

void FunctionMenu::FitUngivenToModel(int16_t modelRows) {
  for (int n = 1; n <= 5; ++n) {
    if (!(rowsGiven_ & (1u << (n - 1)))) choice(n).Row = static_cast<int16_t>(std::min<int>(n, modelRows));
  }
  rowsGiven_ = 0x1f;
}

std::vector<std::string> FunctionMenu::JumpTargets() const {
  std::vector<std::string> targets;
  for (int n = 1; n <= 5; ++n) {
    const Choice c = choice(n);
    if (c.Key && !c.JumpTo.empty()) targets.push_back(c.JumpTo);
  }
  return targets;
}

void FunctionMenu::RenameJumpTargets(const std::string& from, const std::string& to) {
  for (int n = 1; n <= 5; ++n) {
    Choice c = choice(n);
    if (c.Key && c.JumpTo == from) c.JumpTo = to;
  }
}

}  // namespace kelvrin
