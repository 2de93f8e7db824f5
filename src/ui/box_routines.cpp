/*
 * Qt helpers for the dialogs: one selects a line edit's whole text, the other centres a window;
 * both do nothing on null.
 */
#include "ui/box_routines.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace kelvrin::ui {

void SelectAllText(QLineEdit* box) {
  if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

void CenterForm(QWidget* window) {
  if (!window) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  // The frame size, title bar included, is centred on the screen's geometry, offset from that
  // screen's own origin.
  window->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

}  // namespace kelvrin::ui
