/*
 * Supplies the base dialog of the modal settings editors and the binding shared by their text
 * boxes. The constructor turns on the hourglass, sets bModalEditorOpen and creates OK and Cancel.
 * A subclass then builds its controls and calls EndLoad, which fixes the size, centres the window
 * and restores the pointer. done runs OnUnload once, whichever path closes the window.
 * BindEditorBox adds a key filter and an edit handler that strips the characters Keeps refuses.
 */
#include "ui/settings/qt/settings_frame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "model/shared_state.h"
#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {

namespace {

// A character the editors' boxes keep: printable and held by Windows-1252.
bool Keeps(QChar ch, bool digits) {
  if (digits) return ch >= u'0' && ch <= u'9';
  if (ch.unicode() < 32 || ch.unicode() == 127) return false;
  // '?' is let through before conversion because a single '?' coming back from ToAnsi is read as
  // refusal. Results of more than one byte, or below 32, are refused as well.
  if (ch == u'?') return true;
  const std::string ansi = ToAnsi(QString(ch));
  return ansi.size() == 1 && ansi[0] != '?' && static_cast<unsigned char>(ansi[0]) >= 32;
}

}  // namespace

// CustomizeWindowHint keeps only the listed title-bar parts, so the close button exists only when
// closeBoxCancels is set.
SettingsFrame::SettingsFrame(Context& ctx, QWidget* parent, int caption, bool closeBoxCancels)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          (closeBoxCancels ? Qt::WindowCloseButtonHint : Qt::WindowType(0)) |
                          Qt::CustomizeWindowHint),
      ctx_(ctx),
      closeBoxCancels_(closeBoxCancels) {
  ctx_.ui.SetHourglass(true);
  ctx_.state.bModalEditorOpen = true;
  setWindowTitle(UiText(caption));
  cmdOk = new QPushButton(UiText(Text::ButtonOk), this);
  cmdOk->setObjectName(QStringLiteral("cmdOK"));
  cmdOk->setDefault(true);
  cmdOk->setAutoDefault(true);
  cmdCancel = new QPushButton(UiText(Text::ButtonCancel), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Cancel never becomes the default button, so Enter always goes to OK.
  cmdCancel->setAutoDefault(false);
}

SettingsFrame::~SettingsFrame() {
  // loading_ still set means EndLoad never ran, so the hourglass turned on in the constructor is
  // still showing.
  if (loading_) ctx_.ui.SetHourglass(false);
  ctx_.state.bModalEditorOpen = false;
}

void SettingsFrame::EndLoad() {
  adjustSize();
  // After adjustSize, the size is locked to the built layout.
  setFixedSize(size());
  CenterForm(this);
  loading_ = false;
  ctx_.ui.SetHourglass(false);
}

void SettingsFrame::done(int result) {
  // unloaded_ ensures OnUnload runs at most once even if done is reached again, and it always runs
  // before the base class closes the dialog.
  if (!unloaded_) {
    unloaded_ = true;
    OnUnload();
  }
  ctx_.state.bModalEditorOpen = false;
  QDialog::done(result);
}

void SettingsFrame::closeEvent(QCloseEvent* event) {
  // Spontaneous closes come from the window system; a close() made in code always passes.
  if (!closeBoxCancels_ && event->spontaneous()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void BindEditorBox(QLineEdit* box, int maxTyped, bool digits) {
  new BoxKeyFilter(box, digits ? 3 : 0, maxTyped);
  SelectAllOnFocus(box);
  // Handlers connected later read the box's text, not the signal's.
  QObject::connect(box, &QLineEdit::textEdited, box, [box, digits](const QString& text) {
    QString kept;
    for (QChar ch : text)
      if (Keeps(ch, digits)) kept += ch;
    if (kept != text) {
      // The cursor moves back by the number of characters removed. Typing 'a' after "1" gives "1a"
      // with the cursor at 2; kept is "1", so the cursor goes to 2 - 1 = 1. max keeps it from
      // going negative.
      const int cursor = box->cursorPosition() - static_cast<int>(text.size() - kept.size());
      box->setText(kept);
      box->setCursorPosition(std::max(0, cursor));
    }
  });
}

}  // namespace kelvrin::ui
