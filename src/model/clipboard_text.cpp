#include "model/clipboard_text.h"

#include <algorithm>

#include "model/texts.h"

namespace kelvrin {

bool ClipboardText::ReadSourceLine(std::string& line) {
  if (!error_.empty() || pos_ >= text_.size()) return false;
  // The line end is looked for no farther than the bound: a longer line ends
  // the reading at once, however long it is.
  const size_t rest = text_.size() - pos_;
  const size_t window = std::min(rest, kMaxSourceLineLength + 1);
  const size_t end = FindLineEnd(text_.data() + pos_, window);
  if (end == window) {
    if (rest > kMaxSourceLineLength)
      error_ = LoadStringResource(Text::ClipboardLineTooLong) + std::to_string(linesRead_ + 1);
    // A last line without a line end stays on the clipboard.
    return false;
  }
  line.assign(text_.data() + pos_, end);
  pos_ += end + 1;
  if (text_[pos_ - 1] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++linesRead_;
  return true;
}

void ClipboardText::WriteSourceLine(std::string_view text) {
  if (pos_ > 0) {
    text_.erase(0, pos_);
    pos_ = 0;
  }
  text_.append(text);
  text_.append("\r\n");
}

bool LineBuffer::ReadSourceLine(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

bool LineBuffer::ReadSourceLine(std::string_view& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

std::string LineBuffer::Text() const {
  std::string out;
  for (const auto& l : lines_) out.append(l).append("\r\n");
  return out;
}

}  // namespace kelvrin
