#include "ui/dialogs/qt/control_binders.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "qt/box_routines.h"
#include "qt/label_list_model.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::ui {

namespace {

// Whether a key press puts something into the control: a character, Enter,
// Backspace, Delete or a paste. Focus moves and Escape do not.
bool TypedKey(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
      return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return true;
    default:
      break;
  }
  if (key->matches(QKeySequence::Paste)) return true;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return !key->text().isEmpty();
}

// The focus and key events of one control, forwarded to callbacks. It is
// installed after any key filter of the box so that it sees refused keys.
class ControlEvents : public QObject {
 public:
  explicit ControlEvents(QWidget* control) : QObject(control) { control->installEventFilter(this); }
  std::function<void()> focusIn;
  std::function<void()> focusOut;
  std::function<void()> keyTyped;
  // Returns true to refuse a focus move out of the control (Tab, Backtab).
  std::function<bool()> refuseLeave;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    try {
      switch (event->type()) {
        case QEvent::FocusIn:
          if (focusIn) focusIn();
          break;
        case QEvent::FocusOut: {
          auto* control = static_cast<QWidget*>(watched);
          const auto reason = static_cast<QFocusEvent*>(event)->reason();
          // A click on another control of the same window is refused like
          // Tab; leaving with the window is not.
          if (refuseLeave && reason == Qt::MouseFocusReason && refuseLeave()) {
            QWidget* next = QApplication::focusWidget();
            if (next && next != control && next->window() == control->window()) {
              QPointer<QWidget> back(control);
              QTimer::singleShot(0, control, [back] {
                if (back) back->setFocus(Qt::OtherFocusReason);
              });
              break;
            }
          }
          if (focusOut) focusOut();
          break;
        }
        case QEvent::KeyPress: {
          auto* key = static_cast<QKeyEvent*>(event);
          if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && refuseLeave &&
              refuseLeave())
            return true;
          if (keyTyped && TypedKey(key)) keyTyped();
          break;
        }
        default:
          break;
      }
    } catch (...) {
    }
    return false;
  }
};

QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& s : items) list.push_back(FromAnsi(s));
  return list;
}

// Refills a combo when the form's items changed since it was last shown;
// true when it did.
bool RefillCombo(QComboBox* combo, const std::vector<std::string>& items,
                 std::vector<std::string>& shown) {
  if (items == shown && combo->count() == static_cast<int>(items.size())) return false;
  combo->clear();
  combo->addItems(ToList(items));
  shown = items;
  return true;
}

void ReturnFocus(QWidget* control) {
  auto give = [control] {
    if (!control->isVisible() || QApplication::activeModalWidget()) return;
    if (!control->isActiveWindow()) control->activateWindow();
    if (!control->hasFocus()) control->setFocus(Qt::OtherFocusReason);
  };
  give();
  // The window system may hand the activation back to the message's parent
  // a moment later.
  QTimer::singleShot(0, control, give);
}

// The message a choice raises waits until the toolkit is done with the
// choice; it was posted before this, so it is up (the active modal window)
// when this runs, and the focus comes back when it has gone.
void ReturnFocusAfterMessage(QWidget* control) {
  PostToEventLoop(control, [control] {
    QWidget* message = QApplication::activeModalWidget();
    if (!message) {
      ReturnFocus(control);
      return;
    }
    QObject::connect(message, &QObject::destroyed, control, [control] { ReturnFocus(control); });
  });
}

void SelectAllSoon(QLineEdit* edit) {
  // After the click that gave the focus has placed the cursor.
  QTimer::singleShot(0, edit, [edit] { SelectAllText(edit); });
}

}  // namespace

std::string AnsiOnly(const QString& text) {
  std::string out;
  for (QChar c : text) {
    const std::string one = ToAnsi(QString(c));
    if (one.size() == 1 && (one[0] != '?' || c == u'?')) out += one;
  }
  return out;
}

QString ArrayName(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void BindPositionBox(Refreshers& frame, PropertyDialog& dialog, PositionBox& box, QLineEdit* edit,
                     SpinButtons* spin, Marks marks) {
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetTag(edit, FromAnsi(box.tag));
  new BoxKeyFilter(edit, 3, box.maxTyped);
  auto* events = new ControlEvents(edit);
  events->focusIn = [edit, &dialog, marks] {
    SelectAllSoon(edit);
    if (marks.onFocus) dialog.Mark();
  };
  if (marks.onKey) events->keyTyped = [&dialog] { dialog.Mark(); };
  events->focusOut = [&dialog, &box] { dialog.BoxLeft(box); };
  QObject::connect(edit, &QLineEdit::textEdited, edit, [&dialog, &box, edit](const QString& text) {
    const std::string typed = AnsiOnly(text);
    // Pasted text that is no number is refused.
    const std::string fitted = FitNumericEdit(box.text, typed, box.maxTyped);
    if (FromAnsi(fitted) != text) {
      const QSignalBlocker block(edit);
      edit->setText(FromAnsi(fitted));
    }
    dialog.BoxEdited(box, fitted);
  });
  if (spin) {
    QObject::connect(spin->Up(), &QToolButton::clicked, edit, [&dialog, &box] { dialog.BoxSpin(box, 1); });
    QObject::connect(spin->Down(), &QToolButton::clicked, edit,
                     [&dialog, &box] { dialog.BoxSpin(box, -1); });
  }
  frame.AddRefresher([edit, spin, &box] {
    const QSignalBlocker block(edit);
    const QString text = FromAnsi(box.text);
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(box.enabled);
    if (spin) spin->setEnabled(box.enabled);
  });
}

void BindTextBox(Refreshers& frame, PropertyDialog& dialog, TextBox& box, QLineEdit* edit,
                 TextBoxRules rules) {
  new BoxKeyFilter(edit, rules.filter, box.maxTyped);
  auto* events = new ControlEvents(edit);
  const bool markOnFocus = rules.markOnFocus;
  const bool select = rules.selectOnFocus;
  events->focusIn = [&dialog, edit, markOnFocus, select] {
    if (select) SelectAllSoon(edit);
    if (markOnFocus) dialog.Mark();
  };
  if (rules.markOnKey) events->keyTyped = [&dialog] { dialog.Mark(); };
  events->focusOut = [&dialog, &box] { dialog.TextLeft(box); };
  if (rules.mayLeave) {
    auto mayLeave = rules.mayLeave;
    events->refuseLeave = [mayLeave] { return !mayLeave(); };
  }
  const int16_t filter = rules.filter;
  QObject::connect(edit, &QLineEdit::textEdited, edit, [&dialog, &box, edit, filter](const QString& text) {
    std::string typed = AnsiOnly(text);
    if (filter == 1) typed = UpperAscii(typed);
    const std::string fitted = FitEdit(box.text, typed, box.maxTyped);
    if (FromAnsi(fitted) != text) {
      const QSignalBlocker block(edit);
      const int cursor = edit->cursorPosition();
      edit->setText(FromAnsi(fitted));
      edit->setCursorPosition(std::min<int>(cursor, static_cast<int>(edit->text().size())));
    }
    dialog.TextEdited(box, fitted);
  });
  frame.AddRefresher([edit, &box] {
    const QSignalBlocker block(edit);
    const QString text = FromAnsi(box.text);
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(box.enabled);
  });
}

namespace {

// A drop-down list that cannot be typed into, of a position list or a coded
// list alike: a typed key marks as `marks` says, a choice goes to `chosen`,
// and the refresh shows the list's entries, choice and enabling. Entering
// the list marks nothing: a list opened and closed without a choice (Esc, a
// click outside) has changed nothing.
template <typename List>
void BindDropDownList(Refreshers& frame, PropertyDialog& dialog, List& list, QComboBox* combo, Marks marks,
                      std::function<void(int)> chosen) {
  combo->setEditable(false);
  auto* events = new ControlEvents(combo);
  if (marks.onKey) events->keyTyped = [&dialog] { dialog.Mark(); };
  QObject::connect(combo, &QComboBox::activated, combo, std::move(chosen));
  auto shown = std::make_shared<std::vector<std::string>>();
  frame.AddRefresher([combo, &list, shown] {
    const QSignalBlocker block(combo);
    RefillCombo(combo, list.items, *shown);
    combo->setCurrentIndex(list.index);
    combo->setEnabled(list.enabled);
  });
}

}  // namespace

void BindPositionList(Refreshers& frame, PropertyDialog& dialog, PositionList& list, QComboBox* combo,
                      Marks marks) {
  BindDropDownList(frame, dialog, list, combo, marks,
                   [&dialog, &list](int index) { dialog.ListChosen(list, index); });
}

void BindCodedList(Refreshers& frame, PropertyDialog& dialog, CodedList& list, QComboBox* combo,
                   Marks marks) {
  BindDropDownList(frame, dialog, list, combo, marks, [&dialog, &list, combo](int index) {
    const bool active = combo->isActiveWindow();
    dialog.CodedChosen(list, index);
    // A message the choice brought up (the terminal model's refusal of a
    // key) takes the window's activation: the user goes on in the list.
    if (active) ReturnFocusAfterMessage(combo);
  });
}

void BindOptionGroup(Refreshers& frame, PropertyDialog& dialog, OptionGroup& group,
                     const std::vector<std::pair<int, QRadioButton*>>& buttons,
                     const std::vector<int>& noFocusMark) {
  if (buttons.empty()) return;
  auto* buttonGroup = new QButtonGroup(buttons.front().second);
  for (const auto& [kind, button] : buttons) {
    buttonGroup->addButton(button);
    auto* events = new ControlEvents(button);
    if (std::find(noFocusMark.begin(), noFocusMark.end(), kind) == noFocusMark.end())
      events->focusIn = [&dialog] { dialog.Mark(); };
    const int k = kind;
    QObject::connect(button, &QRadioButton::toggled, button, [&dialog, &group, &frame, k](bool on) {
      if (on && !frame.Refreshing()) dialog.OptionChosen(group, k);
    });
  }
  frame.AddRefresher([buttonGroup, buttons, &group] {
    buttonGroup->setExclusive(false);
    for (const auto& [kind, button] : buttons) {
      const QSignalBlocker block(button);
      button->setChecked(group.kind == kind);
    }
    buttonGroup->setExclusive(true);
  });
}

void BindCheckBox(Refreshers& frame, PropertyDialog& dialog, CheckBox& box, QCheckBox* check,
                  Marks marks) {
  auto* events = new ControlEvents(check);
  if (marks.onFocus) events->focusIn = [&dialog] { dialog.Mark(); };
  // A click, or Space: a grayed box becomes ticked.
  QObject::connect(check, &QCheckBox::clicked, check, [&dialog, &box, &frame, check] {
    if (!frame.Refreshing()) dialog.CheckClicked(box, check->checkState() == Qt::Checked);
  });
  frame.AddRefresher([check, &box] {
    const QSignalBlocker block(check);
    check->setTristate(box.value == kGrayed);
    check->setCheckState(box.value == kTicked   ? Qt::Checked
                         : box.value == kGrayed ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
    check->setEnabled(box.enabled);
  });
}

namespace {

// The combo's choice as its text calls for: the list stands on the label
// shown (none for a label not in it), so that the arrow keys go on from
// there, and the text is the control's whatever the list holds.
void ShowJumpChoice(QComboBox* widget, const JumpCombo& combo) {
  const QSignalBlocker block(widget);
  const QSignalBlocker blockEdit(widget->lineEdit());
  widget->setCurrentIndex(combo.items.List().RowOf(combo.text));
  widget->setEditText(FromAnsi(combo.text));
}

}  // namespace

void BindJumpCombo(Refreshers& frame, PropertyDialog& dialog, JumpCombo& combo, QComboBox* widget,
                   Marks marks) {
  widget->setEditable(true);
  widget->setInsertPolicy(QComboBox::NoInsert);
  widget->setCompleter(nullptr);
  widget->setMaxVisibleItems(12);
  auto* events = new ControlEvents(widget);
  if (marks.onKey) events->keyTyped = [&dialog] { dialog.Mark(); };
  QObject::connect(widget, &QComboBox::activated, widget, [&dialog, &combo, widget](int index) {
    dialog.JumpPicked(combo, AnsiOnly(widget->itemText(index)));
  });
  QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, widget,
                   [&dialog, &combo](const QString& text) { dialog.JumpEdited(combo, AnsiOnly(text)); });
  // The list shown, kept alive while the combo shows it, and the connection
  // that follows its changes.
  struct Shown {
    std::shared_ptr<const SortedLabels> list;
    QMetaObject::Connection changes;
  };
  auto shown = std::make_shared<Shown>();
  frame.AddRefresher([widget, &combo, shown] {
    const QString text = FromAnsi(combo.text);
    if (shown->list != combo.items.Shared()) {
      // Another program's list, or the first: the combo shows its model,
      // which every jump combo showing that list shares.
      shown->list = combo.items.Shared();
      LabelListModel* model = LabelListModel::Of(*shown->list);
      {
        const QSignalBlocker block(widget);
        widget->setModel(model);
      }
      QObject::disconnect(shown->changes);
      // A label added, removed or renamed while the window shows: the combo
      // lets the model move its choice and its text, which stay the
      // control's.
      Shown* now = shown.get();
      shown->changes = QObject::connect(model, &LabelListModel::LabelsChanged, widget, [widget, &combo, now] {
        if (now->list != combo.items.Shared()) return;  // shown anew at the next refresh
        if (widget->currentIndex() != combo.items.List().RowOf(combo.text) ||
            widget->currentText() != FromAnsi(combo.text))
          ShowJumpChoice(widget, combo);
      });
      ShowJumpChoice(widget, combo);
    } else if (widget->currentText() != text) {
      ShowJumpChoice(widget, combo);
    }
    widget->setEnabled(combo.enabled);
  });
}

void BindEnabled(Refreshers& frame, QWidget* widget, const bool* enabled) {
  frame.AddRefresher([widget, enabled] { widget->setEnabled(*enabled); });
}

}  // namespace kelvrin::ui
