#pragma once
// What a message box says, as the core handed it: the text, and for a box
// that lists lines (ShowListBox) a line break, then each entry after a line
// break of its own.
#include <QMessageBox>
#include <QString>

#include "qt/list_box.h"

namespace kelvrin::testing {

inline QString BoxText(const QMessageBox& box) {
  QString text = box.text();
  const QStringList entries = ui::ListBoxEntries(box);
  if (entries.isEmpty()) return text;
  text += QStringLiteral("\r\n");
  for (const QString& e : entries) text += QStringLiteral("\r\n") + e;
  return text;
}

}  // namespace kelvrin::testing
