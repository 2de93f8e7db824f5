#pragma once
// The shared box and form routines on Qt widgets.
#include <QObject>
#include <cstdint>

class QLineEdit;
class QWidget;

namespace kelvrin::ui {

// Selects the whole text of the box.
void SelectAllText(QLineEdit* box);

// Centres the window on its screen (the primary screen when it has none).
void CenterForm(QWidget* window);

// The box's default value (its "Tag"): the text an emptied numeric box takes.
void SetTag(QLineEdit* box, const QString& tag);
QString Tag(const QLineEdit* box);

// Replaces the box's text by its formatted value (type 2 or 3: a whole
// number with grouped thousands, type 4: two decimals), with the box's Tag
// as the default of an empty box and the user's separators. A text that is
// not a number becomes empty.
void FormatTextBox(QLineEdit* box, int16_t type);

// The key filter of a box: typed characters go through the shared key
// filter of the given kind (0 none, 1 upper case, 2 whole number, 3 digits,
// 4 decimal number) and, when maxTyped is above 0, a character that would
// make the text longer than maxTyped is refused. Only typing is limited:
// a text set from code may be longer and is never cut. Enter, Backspace,
// editing keys and shortcuts are left to the box.
class BoxKeyFilter : public QObject {
  Q_OBJECT
 public:
  BoxKeyFilter(QLineEdit* box, int16_t kind, int maxTyped = 0);
  int16_t Kind() const { return kind_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  int16_t kind_;
  int maxTyped_;
};

// Binds the behaviour every text box of a dialog or editor has: the whole
// text is selected when the box gets the focus.
void SelectAllOnFocus(QLineEdit* box);

// Binds a numeric box: digits only (key filter kind 3) up to maxTyped
// characters, its whole text selected on focus, formatted with type 3 and
// the default tag when it loses the focus.
void BindNumericBox(QLineEdit* box, const QString& tag, int maxTyped = 0);

}  // namespace kelvrin::ui
