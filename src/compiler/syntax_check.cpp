// The syntax check and the size count: every line's address, the total, and
// the refusals. A line counts exactly the micro-instructions its command text
// holds, so the addresses and the size can never disagree with the text.
#include <exception>

#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "model/context.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/texts.h"

namespace kelvrin {

namespace compiler {

std::string LineCommandText(Context& ctx, BaseFunction& line, int32_t index) {
  std::string text;
  try {
    text = line.Fnc->OnCommand(ctx, static_cast<int16_t>(index));
  } catch (const std::exception& e) {
    throw CompileError(LoadStringResource(1401) + line.label() + "\n" + e.what(), index);
  }
  // Whole frames only, each ESC "2" ... "|" ESC with nothing below 32 inside:
  // a control character in a member's text would split a frame and smuggle a
  // command of its own into the text.
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find("|\x1b", i + 2);
    bool whole = text.size() - i >= 4 && text[i] == kEsc && text[i + 1] == '2' &&
                 end != std::string::npos && IsPrintable(std::string_view(text).substr(i + 2, end - i - 2));
    if (!whole) throw CompileError(LoadStringResource(1402) + line.label(), index);
    i = end + 2;
  }
  return text;
}

}  // namespace compiler

namespace {

// The count of one line for the size count: the frames of its text, built
// with missing jump targets at address 0. A line that cannot be built for
// another reason adds nothing.
int32_t CountedFrames(Context& ctx, Program& program, BaseFunction& line, int32_t index) {
  struct Counting {
    Program& p;
    bool was;
    explicit Counting(Program& program) : p(program), was(program.bCounting) { p.bCounting = true; }
    ~Counting() { p.bCounting = was; }
  } counting(program);
  try {
    return CountMicroFrames(line.Fnc->OnCommand(ctx, static_cast<int16_t>(index)));
  } catch (const std::exception&) {
    return 0;
  }
}

// The check's walk. `forRun` keeps only the refusals that stop a run: a line
// whose text cannot be built, or an address past the last, is counted and
// passed over.
bool CheckLines(Context& ctx, Program& program, int32_t& OffSet, int16_t* InvalidInstructionIndex,
                bool forRun, compiler::CheckedTexts* kept = nullptr) {
  auto refuse = [&](const std::string& message) {
    ctx.ui.MessageBox(message, MsgIcon::Critical);
    return false;
  };
  OffSet = 0;
  // A line that names no jump target reads no address but its own, which is
  // final before its text is built: that text is kept for the command text.
  // Lines that jump are built again once every address is known. A line
  // labelled with nothing would be what an unnamed target finds, so then no
  // text is kept.
  const bool keep = kept && program.IndexFromLabel(std::string()) == 0;
  if (kept) {
    kept->texts.assign(static_cast<size_t>(program.LineCount()), std::string());
    kept->kept.assign(static_cast<size_t>(program.LineCount()), false);
    kept->bytes = 0;
  }
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    if (InvalidInstructionIndex) *InvalidInstructionIndex = static_cast<int16_t>(i);
    BaseFunction& line = program.Line(i);
    // Addresses are added in 32 bits; one that a 16-bit OffSet cannot hold is
    // refused rather than wrapped into a jump to the wrong place.
    if (OffSet > compiler::kMaxAddress) {
      if (!forRun) return refuse(LoadStringResource(1400) + line.label());
      line.OffSet = static_cast<int16_t>(compiler::kMaxAddress);
    } else {
      line.OffSet = static_cast<int16_t>(OffSet);
    }
    if (!line.Fnc) continue;

    compiler::LineRuling ruling = compiler::ApplyLineRules(ctx, program, line);
    if (!ruling.ok) {
      OffSet += ruling.partial;
      return refuse(ruling.message);
    }
    try {
      std::string text = compiler::LineCommandText(ctx, line, i);
      OffSet += CountMicroFrames(text);
      if (kept) {
        kept->bytes += text.size();
        if (keep && line.Fnc->JumpTargets().empty()) {
          kept->texts[static_cast<size_t>(i - 1)] = std::move(text);
          kept->kept[static_cast<size_t>(i - 1)] = true;
        }
      }
    } catch (const CompileError& e) {
      if (!forRun) return refuse(e.what());
      OffSet += CountedFrames(ctx, program, line, i);
    }
  }
  if (OffSet == 0) return refuse(LoadStringResource(293));
  return true;
}

}  // namespace

namespace compiler {

bool CheckKeepingTexts(Context& ctx, Program& program, int32_t& OffSet, int16_t* InvalidInstructionIndex,
                       CheckedTexts& kept) {
  return CheckLines(ctx, program, OffSet, InvalidInstructionIndex, false, &kept);
}

}  // namespace compiler

bool Program::SyntaxCheck(Context& ctx, int32_t& OffSet, int16_t* InvalidInstructionIndex) {
  return CheckLines(ctx, *this, OffSet, InvalidInstructionIndex, false);
}

bool Program::RunCheck(Context& ctx) {
  int32_t total = 0;
  return CheckLines(ctx, *this, total, nullptr, true);
}

int32_t Program::LenghtProgram(Context& ctx) {
  int32_t total = 0;
  for (int32_t i = 1; i <= LineCount(); ++i) {
    BaseFunction& line = Line(i);
    // Past the last address the size still grows; the check refuses such a
    // program before any text is built.
    line.OffSet = static_cast<int16_t>(total > compiler::kMaxAddress ? compiler::kMaxAddress : total);
    if (line.Fnc) total += CountedFrames(ctx, *this, line, i);
  }
  return total;
}

}  // namespace kelvrin
