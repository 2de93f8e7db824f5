#pragma once
// The keyboard input box of a run, as a state machine. The window only feeds
// the user's keys and clicks into it and shows its caption, text, caret and
// selection; every key rule lives here, so a test can drive the box too.
#include <cstdint>
#include <string>

namespace kelvrin {

struct RunContext;

// Keys that the box treats by their key code (key down) rather than as typed
// characters. Other stands for any key that brings no character and has no
// rule of its own (Shift, Ctrl, Insert, Page Up, F5, Ctrl with a letter ...):
// it goes down all the same, so the rules common to every key apply.
enum class InputKey { F1, F2, F3, F4, Up, Down, Left, Right, Home, End, Back, Enter, Delete, Other };

class InputBoxState {
 public:
  // The texts longer than this are cut at the next key and on OK, whatever
  // the length the line gives: the box's maximum length lets a longer text
  // be typed, and its next key takes it back to this.
  static constexpr int kMaxText = 32;

  // fType: key filter kind (0 none, 1 upper case, 2 whole number, 3 digits,
  // 4 decimal number with ","). Size: maximum length, 0 for none.
  // Exception/ExceptionKey: whether one exception key (0..7: F1..F4, Up,
  // Down, Left, Right) may end the input with its code "$.1".."$.8".
  InputBoxState(int16_t fType, int16_t Size, std::string label, bool Exception,
                uint8_t ExceptionKey);

  // ---- events the window feeds ----
  // The box becomes active (first shown, or back from the watch window): the
  // text is selected whole and the caret counter goes to 0.
  void Activate();
  // A key goes down. Enter and an allowed exception key close the box.
  // Delete removes the character after the caret, or the selection, once
  // the rules of the key going down have run; the caret counter stays.
  void KeyDown(InputKey key);
  // A character is typed: its key goes down (the rules common to every key)
  // and it is pressed. Backspace is KeyDown(Back), Delete KeyDown(Delete);
  // a control character or DEL (127) types nothing.
  void KeyPress(char ch);
  // A click in the text box at a character position (0..length).
  void Click(int position);
  // The OK button (also Enter through KeyDown).
  void Ok();
  // The End button (also Esc): the run is ended from the box.
  void EndButton();

  // ---- what the window shows ----
  const std::string& Caption() const { return caption_; }
  const std::string& Text() const { return text_; }
  // The text taken out of a box that is done with.
  std::string TakeText() { return std::move(text_); }
  // Caret position in the text (0..length) and the selection after it.
  int Caret() const { return caret_; }
  int SelectionStart() const { return selLength_ ? selStart_ : caret_; }
  int SelectionLength() const { return selLength_; }
  int MaxLength() const { return maxLength_; }

  // ---- outcome ----
  bool Closed() const { return closed_; }
  // The run was ended from the box (End button).
  bool bEnd() const { return bEnd_; }
  // The caret counter that the key filter sees.
  int CaretCounter() const { return counter_; }

 private:
  void CutLongText();
  void Insert(char ch);
  // Backspace and Delete as the text box takes them: the selection goes, or
  // else the character before (after) the caret.
  void DeleteBack();
  void DeleteForward();
  bool EraseSelection();
  // The selection goes; the caret stays at its start.
  void ClearSelection() {
    if (selLength_) caret_ = selStart_;
    selLength_ = 0;
  }
  void Select(int start, int length);

  int16_t kind_;
  int maxLength_;
  std::string caption_;
  bool exception_;
  int exceptionKey_;

  std::string text_;
  int caret_ = 0;
  int selStart_ = 0, selLength_ = 0;
  int counter_ = 0;
  bool closed_ = false, bEnd_ = false;
};

// "$.1".."$.8" for exception key 0..7.
std::string ExceptionCode(int key);

// The simulated keyboard: a new input box for one request, answered by the
// simulator's windows. Returns the text typed; bEnd is set, and the run
// moved past its last line, when the run was ended from the box (or no
// window could answer).
std::string DInput(RunContext& ctx, int16_t fType, int16_t Size, const std::string& label, bool Exception,
                   uint8_t ExceptionKey, bool& bEnd);

}  // namespace kelvrin
