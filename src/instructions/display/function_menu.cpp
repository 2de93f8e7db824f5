#include "instructions/display/function_menu.h"

#include <cstdint>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "instructions/block_keys.h"
#include "instructions/display/function_clear.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/input_box.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

namespace {
// The OffSet of the line a label names; the syntax check has made sure that
// every enabled choice names a line.
int16_t OffSetOf(const Context& ctx, const std::string& label) {
  const Program& p = ctx.program();
  int32_t i = p.TargetLine(label);
  if (i < 1 && ctx.counting) return 0;
  if (i < 1)
    throw ReferenceError(LoadStringResource(Text::NoLineWithLabel) + " " +
                         QuotedLabelInMessage(label));
  return p.Line(i).OffSet;
}

// Keys are a character or two: a plain loop beats a library call.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k] != b[k]) return false;
  return true;
}
}  // namespace

FunctionMenu::FunctionMenu(int16_t modelRows) : Instruction(kMenu) {
  for (int n = 1; n <= 5; ++n) choice(n).Row = static_cast<int16_t>(std::min<int>(n, modelRows));
}

namespace {
template <class Menu>
FunctionMenu::ChoiceOf<!std::is_const_v<Menu>> ChoiceOfMenu(Menu& m, int n) {
  switch (n) {
    case 1: return {m.Col1, m.Row1, m.Key1, m.KeyPressed1, m.Label1, m.JumpTo1};
    case 2: return {m.Col2, m.Row2, m.Key2, m.KeyPressed2, m.Label2, m.JumpTo2};
    case 3: return {m.Col3, m.Row3, m.Key3, m.KeyPressed3, m.Label3, m.JumpTo3};
    case 4: return {m.Col4, m.Row4, m.Key4, m.KeyPressed4, m.Label4, m.JumpTo4};
    default: return {m.Col5, m.Row5, m.Key5, m.KeyPressed5, m.Label5, m.JumpTo5};
  }
}
}  // namespace

FunctionMenu::WritableChoice FunctionMenu::choice(int n) { return ChoiceOfMenu(*this, n); }
FunctionMenu::Choice FunctionMenu::choice(int n) const { return ChoiceOfMenu(*this, n); }

void FunctionMenu::OnPrint(Context& ctx, int16_t& nLine) const {
  for (int n = 1; n <= 5; ++n) {
    const Choice c = choice(n);
    if (!c.Key) continue;
    PrintLine(ctx, nLine,
              std::string(10, ' ') + CaptionText(Text::MenuChoiceTab) + std::to_string(n));
    PrintValueLine(ctx, nLine, 20, CaptionText(Text::Column) + ":", std::to_string(c.Col));
    PrintValueLine(ctx, nLine, 20, CaptionText(Text::Row) + ":", std::to_string(c.Row));
    PrintValueLine(ctx, nLine, 20, Text::MenuChoiceKey, c.KeyPressed + " - " + c.Label);
    PrintValueLine(ctx, nLine, 20, Text::GoTo, c.JumpTo);
  }
  PrintLine(ctx, nLine, "");
}

std::string FunctionMenu::OnCommand(Context& ctx, int16_t Index) const {
  const TerminalConfiguration& t = ctx.terminal();
  const Program& p = ctx.program();
  std::string text = BlankDisplayCommand(t.Rows, t.Columns);
  text.reserve(text.size() + 512);
  for (int n = 1; n <= 5; ++n) {
    const Choice c = choice(n);
    if (!c.Key) continue;
    // The shown text is encoded before the cursor move, so a choice that
    // fails both reports the text.
    const std::string shown = MicroDisplay('0', '0', c.KeyPressed + "-" + c.Label);
    MicroLocate(text, c.Col - 1, c.Row - 1);
    text += shown;
  }
  MicroInput(text, 'Z', 1, 1, 1);
  MicroLocate(text, t.Columns - 2, t.Rows - 1);
  MicroLoad(text, '0');
  for (int n = 1; n <= 5; ++n) {
    const Choice c = choice(n);
    if (!c.Key) continue;
    MicroCompareString(text, '0', '0', MicroOperand::Text(c.KeyPressed));
    MicroJumpIf(text, '0', OffSetOf(ctx, c.JumpTo));
  }
  if (Index < 1 || Index > p.LineCount())
    throw ReferenceError(LoadStringResource(Text::LineNotInProgram) + std::to_string(Index));
  // No key matched: the menu is cleared, shown and read again.
  MicroJump(text, p.Line(Index).OffSet);
  return text;
}

void FunctionMenu::OnStep(RunContext& ctx) {
  // The step does what the terminal does with the command text: every
  // offered choice, the fifth too, is drawn, and a key takes the first
  // offered choice that has it.
  StepStart(ctx);
  Program& p = ctx.program();
  TerminalConfiguration& term = ctx.terminal();
  {
    ScreenWriter screen(ctx, term);
    SkipOnFailure([&] { screen.Print(1, 1, "", true); });
    std::string shown;  // one buffer for the five choices
    for (int n = 1; n <= 5; ++n) {
      const Choice c = choice(n);
      if (!c.Key) continue;
      SkipOnFailure([&] {
        shown.assign(c.KeyPressed).append(1, '-').append(c.Label);
        screen.Print(c.Col, c.Row, shown, false);
      });
    }
    SkipOnFailure([&] { screen.Done(); });
  }
  for (;;) {
    bool bEnd = false;
    std::string key;
    bool read = false;
    SkipOnFailure([&] {
      key = DInput(ctx, 0, 1, "", false, 0, bEnd);
      read = true;
    });
    // Ended from the box, or no box to read a key from: the run ends.
    if (bEnd || !read) {
      SkipOnFailure([&] { ctx.run().OnEnd(ctx); });
      return;
    }
    // No offered choice has the key: the menu reads another.
    int taken = 0;
    for (int n = 1; n <= 5 && !taken; ++n)
      if (choice(n).Key && SameText(choice(n).KeyPressed, key)) taken = n;
    if (taken) {
      ctx.run().step = p.IndexFromLabel(choice(taken).JumpTo);
      break;
    }
  }
  StepEnd(ctx, p);
}

template <>
const BlockKeyTable<FunctionMenu>& BlockKeysOf<FunctionMenu>() {
  static const BlockKeyTable<FunctionMenu> keys({
      {"Col1", &FunctionMenu::Col1},
      {"Col2", &FunctionMenu::Col2},
      {"Col3", &FunctionMenu::Col3},
      {"Col4", &FunctionMenu::Col4},
      {"Col5", &FunctionMenu::Col5},
      {"Row1", &FunctionMenu::Row1},
      {"Row2", &FunctionMenu::Row2},
      {"Row3", &FunctionMenu::Row3},
      {"Row4", &FunctionMenu::Row4},
      {"Row5", &FunctionMenu::Row5},
      {"Key1", &FunctionMenu::Key1},
      {"Key2", &FunctionMenu::Key2},
      {"Key3", &FunctionMenu::Key3},
      {"Key4", &FunctionMenu::Key4},
      {"Key5", &FunctionMenu::Key5},
      {"KeyPressed1", &FunctionMenu::KeyPressed1},
      {"KeyPressed2", &FunctionMenu::KeyPressed2},
      {"KeyPressed3", &FunctionMenu::KeyPressed3},
      {"KeyPressed4", &FunctionMenu::KeyPressed4},
      {"KeyPressed5", &FunctionMenu::KeyPressed5},
      {"Label1", &FunctionMenu::Label1},
      {"Label2", &FunctionMenu::Label2},
      {"Label3", &FunctionMenu::Label3},
      {"Label4", &FunctionMenu::Label4},
      {"Label5", &FunctionMenu::Label5},
      {"JumpTo1", &FunctionMenu::JumpTo1},
      {"JumpTo2", &FunctionMenu::JumpTo2},
      {"JumpTo3", &FunctionMenu::JumpTo3},
      {"JumpTo4", &FunctionMenu::JumpTo4},
      {"JumpTo5", &FunctionMenu::JumpTo5}});
  return keys;
}

void FunctionMenu::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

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
    LoadBlockKeys(in, *this);
  } catch (...) {
    settle();
    throw;
  }
  settle();
}

void FunctionMenu::FitUngivenToModel(const TerminalConfiguration& model) {
  const int16_t modelRows = model.Rows;
  for (int n = 1; n <= 5; ++n) {
    if (!(rowsGiven_ & (1u << (n - 1)))) choice(n).Row = static_cast<int16_t>(std::min<int>(n, modelRows));
  }
  rowsGiven_ = 0x1f;
}

}  // namespace kelvrin
