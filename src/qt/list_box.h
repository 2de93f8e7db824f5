#pragma once
// The box that names many lines: a message box whose text is followed by a
// list of entries, one a line, that scrolls where they do not all fit. However
// many entries and however long each, the box keeps within the screen and is
// laid out at once.
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace kelvrin::ui {

// Shows the box, modal, over `parent` (centred on it) and returns once it is
// closed (OK, Enter, Esc or its close button).
void ShowListBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const QStringList& entries);

// The entries a box shown by ShowListBox lists, in order; none for any other
// message box.
QStringList ListBoxEntries(const QMessageBox& box);

}  // namespace kelvrin::ui
