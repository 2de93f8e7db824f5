// The syntax check and the size count: every line's address, the total, and
// the refusals. A line counts exactly the micro-instructions its command text
// holds, so the addresses and the size can never disagree with the text.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "compiler/line_sizes.h"
#include "model/context.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"

namespace kelvrin {

namespace compiler {

namespace {

// The position of the first "|" ESC from `k` on, or npos when a character
// below 32 comes before it or none follows.
size_t FrameEnd(std::string_view all, size_t k) {
  for (; k < all.size(); ++k) {
    if (static_cast<unsigned char>(all[k]) < 32) break;
    if (all[k] == '|' && k + 1 < all.size() && all[k + 1] == kEsc) return k;
  }
  return std::string::npos;
}

// Whether a 12-character address field holds a "-".
bool HasSign(const char* field) {
  bool sign = false;
  for (int k = 0; k < 12; ++k) sign |= field[k] == '-';
  return sign;
}

}  // namespace

void AppendLineCommandText(Context& ctx, BaseFunction& line, int32_t index, std::string& out,
                           int32_t* frames, std::vector<size_t>* negativeAddresses) {
  const size_t begin = out.size();
  struct CutOnThrow {
    std::string& out;
    size_t begin;
    bool done = false;
    ~CutOnThrow() {
      if (!done) out.resize(begin);
    }
  } cut{out, begin};
  try {
    line.Fnc->AppendCommand(ctx, static_cast<int16_t>(index), out);
  } catch (const std::exception& e) {
    throw CompileError(LoadStringResource(Text::CommandsCannotBeBuilt) +
                           LabelInMessage(line.label()) + "\n" + e.what(),
                       index);
  }
  // Whole frames only, each ESC "2" ... "|" ESC with nothing below 32 inside:
  // a control character in a member's text would split a frame and smuggle a
  // command of its own into the text.
  const std::string_view all(out);
  int32_t count = 0;
  size_t i = begin;
  while (i < all.size()) {
    // The frame ends at the first "|" ESC; a character below 32 before it
    // lies inside the frame.
    const size_t end = all.size() - i >= 4 && all[i] == kEsc && all[i + 1] == '2'
                           ? FrameEnd(all, i + 2)
                           : std::string::npos;
    if (end == std::string::npos)
      throw CompileError(
          LoadStringResource(Text::LineTextHoldsControl) + LabelInMessage(line.label()), index);
    if (negativeAddresses) {
      // A jump is ">" and the address, or "8", the condition and the address;
      // only a negative address holds a sign.
      const std::string_view body = all.substr(i + 2, end - i - 2);
      size_t field = std::string::npos;
      if (body.size() == 13 && body[0] == '>') field = i + 3;
      if (body.size() == 14 && body[0] == '8') field = i + 4;
      if (field != std::string::npos && HasSign(all.data() + field))
        negativeAddresses->push_back(field);
    }
    ++count;
    i = end + 2;
  }
  if (frames) *frames = count;
  cut.done = true;
}

std::string LineCommandText(Context& ctx, BaseFunction& line, int32_t index, int32_t* frames,
                            std::vector<size_t>* negativeAddresses) {
  std::string text;
  AppendLineCommandText(ctx, line, index, text, frames, negativeAddresses);
  return text;
}

}  // namespace compiler

namespace {

// The count of one line for the size count: the frames of its text, built
// with missing jump targets at address 0. A line that cannot be built for
// another reason counts what its type's sizes say.
int32_t CountedFrames(Context& ctx, Program& program, const BaseFunction& line, int32_t index) {
  Context counting = ctx;
  counting.counting = true;
  try {
    return CountMicroFrames(line.Fnc->OnCommand(counting, static_cast<int16_t>(index)));
  } catch (const std::exception&) {
    return compiler::CountFromSizes(ctx, program, line);
  }
}

// What a line's count depends on besides the line itself: the rows (and the
// rest) of the terminal model, the tables with their fields, the registers.
uint64_t CountSetting(Context& ctx, const Program& program) {
  uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; h ^= h >> 29; };
  auto text = [&mix](const std::string& s) {
    mix(s.size());
    for (unsigned char c : s) mix(c);
  };
  const TerminalConfiguration& t = ctx.terminal();
  text(t.Name);
  for (int16_t v : {t.Rows, t.Columns, t.Tables, t.Registers, t.StringSize}) mix(static_cast<uint16_t>(v));
  mix(program.Tables.size());
  for (const Table& table : program.Tables) {
    text(table.Name);
    mix(static_cast<uint32_t>(table.MaxRecords));
    mix(table.Fields.size());
    for (const Field& f : table.Fields) {
      text(f.Name);
      for (uint32_t v : {uint32_t{f.FieldType}, static_cast<uint32_t>(static_cast<uint16_t>(f.Size)),
                         uint32_t{f.Alignment}, uint32_t{f.Fill}, uint32_t{f.CharacterFrom},
                         uint32_t{f.CharacterTo}})
        mix(v);
    }
  }
  mix(program.Registers.size());
  for (const Register& r : program.Registers) text(r.Name);
  return h;
}

// The line whose negated position a jump's address field shows (zeros, the
// sign, the position's digits), or 0.
int32_t FieldLine(std::string_view text, size_t at) {
  const std::string_view field = text.substr(at, 12);
  size_t sign = 0;
  while (sign < field.size() && field[sign] != '-') ++sign;
  if (sign == field.size() || sign + 1 >= field.size() || field[sign + 1] == '0') return 0;
  for (size_t k = 0; k < sign; ++k)
    if (field[k] != '0') return 0;
  int32_t line = 0;
  for (size_t k = sign + 1; k < field.size(); ++k) {
    if (field[k] < '0' || field[k] > '9' || line > compiler::kMaxAddress) return 0;
    line = line * 10 + (field[k] - '0');
  }
  return line <= compiler::kMaxAddress ? line : 0;
}

// The check's walk. `forRun` keeps only the refusals that stop a run: a line
// whose text cannot be built, or an address past the last, is counted and
// passed over.
//
// With `kept`, every line's text is built once, when its own address is
// known. An address a line reads from a line further on is not known yet: for
// the walk, each line further on holds the negative of its position, which no
// address can be, and the jump fields that show one are rewritten once every
// address is known. The texts read addresses only for their jumps, and a
// jump's field has one width whatever the address, so the rewrite leaves the
// texts as building them at the end would. Lines the walk never reaches get
// their addresses back.
bool CheckLines(Context& ctx, Program& program, int32_t& OffSet, int16_t* InvalidInstructionIndex,
                bool forRun, std::string* kept = nullptr,
                std::vector<int32_t>* counted = nullptr) {
  OffSet = 0;
  const int32_t count = program.LineCount();
  const LabelIndex& index = program.Labels();
  index.Settle();
  struct Walk {
    const LabelIndex& index;
    ~Walk() { index.Near(0); }
  } walk{index};
  struct Placeholders {
    Program& program;
    std::vector<int16_t> before;
    int32_t reached = 0;
    void Restore() {
      for (int32_t i = reached + 1; i <= static_cast<int32_t>(before.size()); ++i)
        program.Line(i).OffSet = before[static_cast<size_t>(i - 1)];
      before.clear();
    }
    ~Placeholders() { Restore(); }
  } placeholders{program, {}, 0};
  auto refuse = [&](const std::string& message) {
    placeholders.Restore();
    ctx.ui.MessageBox(message, MsgIcon::Critical);
    return false;
  };
  // Where each rewrite goes in the kept text, and the line whose address it
  // takes.
  struct Pending {
    uint32_t at;
    int32_t line;
  };
  std::vector<Pending> pending;
  std::vector<size_t> negative;
  std::string scratch;
  // Every line's address as the walk gives it.
  std::vector<int16_t> addresses;
  if (kept) {
    kept->clear();
    kept->reserve(static_cast<size_t>(count) * 128);
    placeholders.before.resize(static_cast<size_t>(count));
    addresses.resize(static_cast<size_t>(count));
  }
  if (kept) {
    for (int32_t i = 1; i <= count; ++i) {
      BaseFunction& line = program.Line(i);
      placeholders.before[static_cast<size_t>(i - 1)] = line.OffSet;
      line.OffSet = static_cast<int16_t>(-i);
    }
  }
  for (int32_t i = 1; i <= count; ++i) {
    placeholders.reached = i;
    index.Near(i);
    if (InvalidInstructionIndex) *InvalidInstructionIndex = static_cast<int16_t>(i);
    BaseFunction& line = program.Line(i);
    // Addresses are added in 32 bits; one that a 16-bit OffSet cannot hold is
    // refused rather than wrapped into a jump to the wrong place.
    if (OffSet > compiler::kMaxAddress) {
      if (!forRun)
        return refuse(LoadStringResource(Text::ProgramTooLong) + LabelInMessage(line.label()));
      line.OffSet = static_cast<int16_t>(compiler::kMaxAddress);
    } else {
      line.OffSet = static_cast<int16_t>(OffSet);
    }
    if (kept) addresses[static_cast<size_t>(i - 1)] = line.OffSet;
    if (!line.Fnc) {
      if (counted) counted->push_back(0);
      continue;
    }

    compiler::LineRuling ruling = compiler::ApplyLineRules(ctx, program, line, forRun);
    if (!ruling.ok) {
      OffSet += ruling.partial;
      return refuse(ruling.message);
    }
    try {
      int32_t frames = 0;
      negative.clear();
      // Without `kept` the text is only checked: one scratch text serves
      // every line.
      std::string& out = kept ? *kept : scratch;
      if (!kept) scratch.clear();
      compiler::AppendLineCommandText(ctx, line, i, out, &frames, kept ? &negative : nullptr);
      OffSet += frames;
      if (counted) counted->push_back(frames);
      for (size_t at : negative) {
        // Only a line further on holds a negated position.
        const int32_t target = FieldLine(out, at);
        if (target > i && target <= count) pending.push_back({static_cast<uint32_t>(at), target});
      }
    } catch (const CompileError& e) {
      if (!forRun) return refuse(e.what());
      OffSet += CountedFrames(ctx, program, line, i);
    }
  }
  if (OffSet == 0) return refuse(LoadStringResource(Text::ProgramHasNoInstructions));
  if (kept)
    for (const Pending& p : pending)
      WriteProgramOffset(kept->data() + p.at, addresses[static_cast<size_t>(p.line - 1)]);
  return true;
}

}  // namespace

bool CheckForCommandText(Context& ctx, Program& program, CheckedProgram& checked,
                         int16_t* InvalidInstructionIndex) {
  checked = {};
  if (CheckLines(ctx, program, checked.total, InvalidInstructionIndex, false, &checked.lines)) return true;
  checked.lines.clear();
  return false;
}

bool SyntaxCheck(Context& ctx, Program& program, int32_t& OffSet, int16_t* InvalidInstructionIndex,
                 LineSizes* sizes) {
  std::vector<int32_t> counted;
  if (sizes) counted.reserve(static_cast<size_t>(program.LineCount()));
  const bool passed =
      CheckLines(ctx, program, OffSet, InvalidInstructionIndex, false, nullptr, sizes ? &counted : nullptr);
  // Each line the check built counts as the size count counts it: a check
  // that reached every line leaves nothing for the next count to do.
  if (sizes) sizes->Counted(CountSetting(ctx, program), program, counted);
  return passed;
}

bool RunCheck(Context& ctx, Program& program) {
  int32_t total = 0;
  return CheckLines(ctx, program, total, nullptr, true);
}

int32_t LenghtProgram(Context& ctx, Program& program) {
  const LabelIndex& labels = program.Labels();
  labels.Settle();
  struct Walk {
    const LabelIndex& index;
    ~Walk() { index.Near(0); }
  } walk{labels};
  int32_t total = 0;
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    BaseFunction& line = program.Line(i);
    // Past the last address the size still grows; the check refuses such a
    // program before any text is built.
    labels.Near(i);
    line.OffSet = static_cast<int16_t>(total > compiler::kMaxAddress ? compiler::kMaxAddress : total);
    if (line.Fnc) total += CountedFrames(ctx, program, line, i);
  }
  return total;
}

int32_t SizeCount(Context& ctx, Program& program, LineSizes& sizes) {
  const uint64_t setting = CountSetting(ctx, program);
  if (sizes.CountsAll(setting, program)) program.Labels().Settle();
  const int64_t total = sizes.Total(setting, program, [&](const BaseFunction& line, int32_t position) {
    return line.Fnc ? CountedFrames(ctx, program, line, position) : 0;
  });
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

}  // namespace kelvrin
