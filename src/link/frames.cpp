/*
 * Cuts outgoing text into frames that each end at an ESC, and formats the short texts around a
 * transfer. CountFrames removes FrameLength characters from the front of the text until nothing is
 * left.
 */
#include "link/frames.h"

#include "compiler/compiler.h"
#include "model/routines.h"

#include <cstdio>

namespace kelvrin::link {

size_t FrameLength(std::string_view text) {
  if (text.empty()) return 0;
  // The search starts at 1 so that a leading ESC does not end its own frame: in ESC "Z12" ESC the
  // next ESC is at 4, which gives a length of 5.
  size_t esc = text.find(kEsc, 1);
  return esc == std::string_view::npos ? 1 : esc + 1;
}

int32_t CountFrames(std::string_view text) {
  int32_t n = 0;
  while (!text.empty()) {
    text.remove_prefix(FrameLength(text));
    ++n;
  }
  return n;
}

std::string ClockCommand(const std::tm& now) { return DateTimeCommand(now); }

std::string FileTitle(const std::string& path) { return FileTitleOf(path); }

std::string PrintableReply(std::string_view reply, size_t maxLength) {
  std::string out;
  for (unsigned char c : reply) {
    if (out.size() >= maxLength) {
      out += "...";
      break;
    }
    if (c < 32 || c == 127) {
      char code[8];
      std::snprintf(code, sizeof code, "<%02X>", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace kelvrin::link
