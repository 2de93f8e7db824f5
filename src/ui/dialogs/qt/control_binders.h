#pragma once
// Binders between the plain controls of a dialog's form and their widgets.
// Each binder forwards the user's acts to the dialog's event routines
// (entering, typed keys, edits, choices, spins) and registers with the frame
// how the widget shows the control's value. Refreshing never raises an
// event.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "ui/dialogs/controls.h"
#include "ui/dialogs/property_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kelvrin::ui {

class Refreshers;
class SpinButtons;

// Which of the user's acts on a control mark the program modified: getting
// the focus, a typed key (also one the box refuses). A dialog passes its own
// marks for the controls that differ from the rule of their kind. A drop-down
// list and a jump combo never mark when entered: opening one and closing it
// without a choice changes nothing; its choice or its edit marks.
struct Marks {
  bool onFocus = true;
  bool onKey = true;
};
inline constexpr Marks kKeyMarks{false, true};

// Position box with its spin buttons (may be null): digits only when typed,
// whole text selected on entering, the leaving rule on focus out.
void BindPositionBox(Refreshers& frame, PropertyDialog& dialog, PositionBox& box, QLineEdit* edit,
                     SpinButtons* spin, Marks marks = kKeyMarks);

struct TextBoxRules {
  // Key filter kind of typed characters (0 none, 1 upper case …).
  int16_t filter = 0;
  // Entering marks the program modified.
  bool markOnFocus = false;
  // A typed key marks it.
  bool markOnKey = true;
  // Entering selects the whole text.
  bool selectOnFocus = true;
  // Moving the focus to another control of the window (Tab, Backtab, a
  // click) is refused while this returns false.
  std::function<bool()> mayLeave;
};
void BindTextBox(Refreshers& frame, PropertyDialog& dialog, TextBox& box, QLineEdit* edit,
                 TextBoxRules rules = {});

// A drop-down list of positions; a typed key and a choice mark.
void BindPositionList(Refreshers& frame, PropertyDialog& dialog, PositionList& list, QComboBox* combo,
                      Marks marks = {});
void BindCodedList(Refreshers& frame, PropertyDialog& dialog, CodedList& list, QComboBox* combo,
                   Marks marks = {});

// One kind group: each button with the kind it sets; entering a button
// marks unless its kind is in `noFocusMark`.
void BindOptionGroup(Refreshers& frame, PropertyDialog& dialog, OptionGroup& group,
                     const std::vector<std::pair<int, QRadioButton*>>& buttons,
                     const std::vector<int>& noFocusMark = {});

// A check box of two states, or three while its control is grayed.
void BindCheckBox(Refreshers& frame, PropertyDialog& dialog, CheckBox& box, QCheckBox* check,
                  Marks marks = {});

// An editable jump combo: no completer, no insertion; a pick commits. The
// one place where every dialog's jump list is filled and read.
void BindJumpCombo(Refreshers& frame, PropertyDialog& dialog, JumpCombo& combo, QComboBox* widget,
                   Marks marks = {});

// A disabled-or-enabled mirror for any widget.
void BindEnabled(Refreshers& frame, QWidget* widget, const bool* enabled);

// Text pasted or typed into a box, as Windows-1252 text without characters
// that have no code there.
std::string AnsiOnly(const QString& text);

// The object name of element i of a control array: "txtCol(0)".
QString ArrayName(const char* name, int index);

}  // namespace kelvrin::ui
