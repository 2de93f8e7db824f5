#include "simulator/input_box.h"

#include <algorithm>

#include "model/routines.h"

namespace kelvrin {

namespace {
// The exception-key number of a key, or -1.
int ExceptionNumber(InputKey key) {
  switch (key) {
    case InputKey::F1: return 0;
    case InputKey::F2: return 1;
    case InputKey::F3: return 2;
    case InputKey::F4: return 3;
    case InputKey::Up: return 4;
    case InputKey::Down: return 5;
    case InputKey::Left: return 6;
    case InputKey::Right: return 7;
    default: return -1;
  }
}
}  // namespace

std::string ExceptionCode(int key) { return "$." + std::to_string(key + 1); }

InputBoxState::InputBoxState(int16_t fType, int16_t Size, std::string label, bool Exception,
                             uint8_t ExceptionKey)
    : kind_(fType),
      maxLength_(Size > 0 ? Size : 0),
      caption_(std::move(label)),
      exception_(Exception),
      exceptionKey_(ExceptionKey) {}

void InputBoxState::Select(int start, int length) {
  selStart_ = start;
  selLength_ = length;
  caret_ = start + length;
}

void InputBoxState::Activate() {
  // The text box gets the focus and selects its whole text.
  Select(0, static_cast<int>(text_.size()));
  counter_ = 0;
}

void InputBoxState::CutLongText() {
  if (static_cast<int>(text_.size()) > kMaxText) {
    text_.resize(kMaxText);
    selLength_ = 0;
    caret_ = kMaxText;
  }
}

void InputBoxState::KeyDown(InputKey key) {
  if (closed_) return;
  CutLongText();
  int len = static_cast<int>(text_.size());
  switch (key) {
    case InputKey::Enter:
      Ok();
      return;
    case InputKey::Home:
      counter_ = 0;
      selLength_ = 0;
      caret_ = 0;
      break;
    case InputKey::End:
      counter_ = len;
      selLength_ = 0;
      caret_ = len;
      break;
    case InputKey::Back:
      if (counter_ > 0) --counter_;
      // The typed Backspace passes every filter kind unchanged; it inserts
      // nothing and does not move the counter on.
      DeleteBack();
      break;
    case InputKey::Delete:
    case InputKey::Other:
      // Nothing of their own while the key goes down.
      break;
    default: {
      // F1..F4 and the arrows.
      if (key == InputKey::Left) {
        if (!text_.empty() && counter_ > 0) --counter_;
        caret_ = selLength_ ? selStart_ : std::max(0, caret_ - 1);
        selLength_ = 0;
      } else if (key == InputKey::Right) {
        if (counter_ < len) ++counter_;
        caret_ = selLength_ ? selStart_ + selLength_ : std::min(len, caret_ + 1);
        selLength_ = 0;
      }
      int n = ExceptionNumber(key);
      if (exception_ && n == exceptionKey_) {
        maxLength_ = 3;
        text_ = ExceptionCode(n);
        selLength_ = 0;
        caret_ = 3;
        Ok();
        return;
      }
      break;
    }
  }
  if (kind_ == 2 || kind_ == 4) ClearSelection();
  // The text box's own handling of Delete follows the key-down rules, so in
  // a number box, whose selection has just gone, it takes the character
  // after the caret. The characters before the caret stay: so does the
  // counter.
  if (key == InputKey::Delete) DeleteForward();
}

void InputBoxState::KeyPress(char ch) {
  if (closed_) return;
  // The character's own key goes down first: the common key-down rules.
  CutLongText();
  if (kind_ == 2 || kind_ == 4) ClearSelection();
  // A control character or DEL is a key, never text (the toolkit brings
  // Delete with DEL as its text).
  const auto code = static_cast<unsigned char>(ch);
  if (code < 32 || code == 127) return;
  char c = static_cast<char>(FilterKeyAscii(text_, static_cast<unsigned char>(ch), kind_,
                                             static_cast<int16_t>(counter_)));
  if (c == 0) return;
  ++counter_;
  Insert(c);
}

void InputBoxState::Insert(char ch) {
  int start = SelectionStart();
  int len = static_cast<int>(text_.size());
  // The box refuses a character that would exceed its maximum length.
  if (maxLength_ > 0 && len - selLength_ + 1 > maxLength_) return;
  text_.replace(start, selLength_, 1, ch);
  selLength_ = 0;
  caret_ = start + 1;
}

bool InputBoxState::EraseSelection() {
  if (!selLength_) return false;
  text_.erase(selStart_, selLength_);
  ClearSelection();
  return true;
}

void InputBoxState::DeleteBack() {
  if (!EraseSelection() && caret_ > 0) text_.erase(--caret_, 1);
}

void InputBoxState::DeleteForward() {
  if (!EraseSelection() && caret_ < static_cast<int>(text_.size())) text_.erase(caret_, 1);
}

void InputBoxState::Click(int position) {
  if (closed_) return;
  int len = static_cast<int>(text_.size());
  selLength_ = 0;
  caret_ = std::clamp(position, 0, len);
  if (kind_ == 2 || kind_ == 4) {
    caret_ = len;
    counter_ = len;
  }
}

void InputBoxState::Ok() {
  if (closed_) return;
  // Also when confirmed with the mouse, a long text is cut.
  CutLongText();
  closed_ = true;
}

void InputBoxState::EndButton() {
  if (closed_) return;
  bEnd_ = true;
  closed_ = true;
}

}  // namespace kelvrin
