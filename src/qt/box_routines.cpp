/*
 * Attaches typing, formatting and focus behaviour to Qt line edits through event filters. Each
 * filter is parented to its box, so it is deleted with the box. A per-box tag is stored as a
 * dynamic property and passed to FormatValue when the box loses focus. BindNumericBox combines a
 * digits-only key filter, select-all on focus and reformat on leave.
 */
#include "qt/box_routines.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "model/routines.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"

namespace kelvrin::ui {

namespace {
constexpr const char* kTagProperty = "Tag";

// Selects the whole text once the focus change (and a click that brought
// it) has been handled.
class SelectOnFocus : public QObject {
 public:
  explicit SelectOnFocus(QLineEdit* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::FocusIn) {
      QPointer<QLineEdit> box = box_;
      // Deferred to the event loop so the selection comes after the click has placed the cursor.
      // QPointer becomes null if the box is deleted first, and SelectAllText ignores null.
      QTimer::singleShot(0, box_, [box] { SelectAllText(box); });
    }
    // Returning false lets the box handle focus as usual.
    return false;
  }

 private:
  QLineEdit* box_;
};

class FormatOnLeave : public QObject {
 public:
  FormatOnLeave(QLineEdit* box, int16_t type) : QObject(box), box_(box), type_(type) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::FocusOut) FormatTextBox(box_, type_);
    return false;
  }

 private:
  QLineEdit* box_;
  int16_t type_;
};
}  // namespace

void SelectAllText(QLineEdit* box) {
  if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

void CenterForm(QWidget* window) {
  if (!window) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // frameGeometry includes the title bar and border, so the whole window is centred within the
  // screen geometry.
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

void SetTag(QLineEdit* box, const QString& tag) { box->setProperty(kTagProperty, tag); }

QString Tag(const QLineEdit* box) { return box->property(kTagProperty).toString(); }

void FormatTextBox(QLineEdit* box, int16_t type) {
  if (!box) return;
  std::string value = ToAnsi(box->text());
  const std::string formatted = FormatValue(value, type, ToAnsi(Tag(box)),
                                            LocaleThousandsSeparator(), LocaleDecimalSeparator());
  box->setText(FromAnsi(formatted));
}

BoxKeyFilter::BoxKeyFilter(QLineEdit* box, int16_t kind, int maxTyped)
    : QObject(box), box_(box), kind_(kind), maxTyped_(maxTyped) {
  box->installEventFilter(this);
}

bool BoxKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || event->type() != QEvent::KeyPress) return false;
  // A disabled box takes no key, as the toolkit's own typing does.
  if (!box_->isEnabled()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Shortcuts with Ctrl, Alt or Meta pass through untouched.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString typed = key->text();
  // Keys that insert nothing (Enter, Backspace, arrows) are the box's own.
  if (typed.size() != 1 || typed[0].unicode() < 32 || typed[0].unicode() == 127) return false;
  const std::string ansi = ToAnsi(typed);
  // A character with no single-byte form converts to '?' or to more than one byte. It is swallowed
  // so the box never holds it.
  if (ansi.size() != 1 || (ansi[0] == '?' && typed[0] != u'?')) return true;
  // The position the character will take: the start of the selection it replaces, or the cursor.
  const int count = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
  const int16_t code = FilterKeyAscii(ToAnsi(box_->text()), static_cast<unsigned char>(ansi[0]),
                                      kind_, static_cast<int16_t>(count));
  // FilterKeyAscii returns 0 to reject the key. Otherwise it returns the code to insert, which may
  // differ from the typed character.
  if (code == 0) return true;
  const auto length = box_->text().size() - box_->selectedText().size();
  // Length counted as if the selection were already replaced; a maxTyped of zero or less sets no
  // limit.
  if (maxTyped_ > 0 && length >= maxTyped_) return true;
  box_->insert(FromAnsi(std::string(1, static_cast<char>(code))));
  return true;
}

void SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

void BindNumericBox(QLineEdit* box, const QString& tag, int maxTyped) {
  SetTag(box, tag);
  new BoxKeyFilter(box, kFilterDigits, maxTyped);
  SelectAllOnFocus(box);
  // The filters are installed after the tag is set, so FormatTextBox reads the tag when focus
  // leaves.
  box->installEventFilter(new FormatOnLeave(box, 3));
}

}  // namespace kelvrin::ui
