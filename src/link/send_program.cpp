// The Send entry point with the program's own compiler, its text built as it
// goes out. Kept apart so that the rest of the link builds and is tested
// against known command texts.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "compiler/compiler.h"
#include "link/frames.h"
#include "link/transfer.h"
#include "model/program.h"
#include "model/files/table_data_file.h"

namespace kelvrin::link {
namespace {

// Cuts the text into frames as it comes, by the rule that cuts a whole text:
// a frame that the piece at hand does not end waits for the next.
class FrameCutter : public CommandSink {
 public:
  explicit FrameCutter(const std::function<bool(std::string_view)>& frame) : frame_(frame) {}
  bool Put(std::string_view piece) override {
    if (!carry_.empty()) {
      // The waiting frame ends at the first ESC of this piece.
      const size_t esc = piece.find(kEsc);
      if (esc == std::string_view::npos) {
        carry_ += piece;
        return true;
      }
      carry_ += piece.substr(0, esc + 1);
      piece.remove_prefix(esc + 1);
      const bool go = frame_(carry_);
      carry_.clear();
      if (!go) return false;
    }
    while (!piece.empty()) {
      const size_t esc = piece.find(kEsc, 1);
      if (esc == std::string_view::npos) {
        carry_.assign(piece);
        return true;
      }
      if (!frame_(piece.substr(0, esc + 1))) return false;
      piece.remove_prefix(esc + 1);
    }
    return true;
  }
  // What no ESC followed goes one character a frame.
  bool Finish() {
    for (char c : carry_)
      if (!frame_(std::string_view(&c, 1))) return false;
    carry_.clear();
    return true;
  }

 private:
  const std::function<bool(std::string_view)>& frame_;
  std::string carry_;
};

class ProgramCommands : public CommandSource {
 public:
  explicit ProgramCommands(Context& ctx) : ctx_(ctx) {}

  // Compile's own work and messages, the frames counted as they are built.
  bool Prepare(int32_t& frames) override {
    int64_t count = 0;
    const std::function<bool(std::string_view)> counted = [&count](std::string_view) {
      ++count;
      return true;
    };
    FrameCutter cutter(counted);
    if (!CompileCommandText(ctx_, ctx_.program(), checked_, cutter, files_)) return false;
    cutter.Finish();
    frames = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
    return true;
  }

  bool Frames(const std::function<bool(std::string_view)>& send) override {
    FrameCutter cutter(send);
    return WriteCommandText(ctx_, ctx_.program(), checked_, true, cutter, files_) && cutter.Finish();
  }

 private:
  Context& ctx_;
  CheckedProgram checked_;
  // The data files as the count found them: the frames sent must be those
  // counted, every record read from the very bytes the count read.
  DataFileSnapshot files_{DataFileSnapshot::Use::Sent};
};

}  // namespace

LinkOutcome SendProgram(Context& ctx, TerminalLink& link, const std::string& FileName) {
  ProgramCommands commands(ctx);
  return SendCompiledProgram(ctx, link, FileName, commands);
}

}  // namespace kelvrin::link
