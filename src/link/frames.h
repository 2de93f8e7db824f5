#pragma once
// The command frames that go to a terminal one at a time, and the small texts
// around a transfer: the clock and closing commands, the file title shown in
// the progress window, and a reply made fit for the status bar.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kelvrin::link {

inline constexpr char kEsc = 27;
inline constexpr std::string_view kAck = "<ACK>";
// ESC "B" ESC: tells the terminal that the program is complete.
inline const std::string kClosingCommand = {kEsc, 'B', kEsc};

// Length of the frame at the front of `text`: from its first character up to
// and including the next ESC after it; a first character with no ESC behind
// it is a frame of its own. 0 only for an empty text.
size_t FrameLength(std::string_view text);
// The number of frames FrameLength cuts from the whole text.
int32_t CountFrames(std::string_view text);

// ESC "Z" YYMMDDHHMMSS ESC for the given local time.
std::string ClockCommand(const std::tm& now);

// The part of a path behind its last folder separator (the whole path when
// it has none). Both "\" and "/" separate, as captions may hold either.
std::string FileTitle(const std::string& path);

// A terminal's reply as the status bar can show it: control characters and
// bytes that are not printable become "<NN>" (hex), and a long reply is cut
// to `maxLength` characters followed by "...".
std::string PrintableReply(std::string_view reply, size_t maxLength = 60);

}  // namespace kelvrin::link
