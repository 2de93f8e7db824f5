#pragma once
// The pictures of the application, drawn for it as SVG files and compiled in
// as a Qt resource (resources/icons/): the instruction types, the jump mark,
// the toolbar buttons, the application icon and the about box's picture.
// The line grid, the toolbars and the about box share them.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kelvrin::ui {

// The picture of instruction type n in the line grid, the lists and the
// second toolbar (empty for a number that names no type).
QPixmap TypePicture(int n, int size = 16);
// The same picture as an icon of every size (the second toolbar's buttons).
QIcon TypeIcon(int n);
// The jump column's picture: the jump mark, or the blank of a line without.
QPixmap JumpMarkPicture(bool jump, int size = 16);
// The picture a dragged line of the type shows (the type's picture with a
// plus for a copy).
QPixmap CopyDragPicture(int fncType, bool copy = false);
// A toolbar button's icon by its key ("NEW", "OPEN", "SAVE" … or a type's).
QIcon ToolbarIcon(const QString& key);
QIcon ApplicationIcon();
// Registers the pictures and the help pages compiled into the library; the
// linker would drop them otherwise. Every function here calls it; callers
// that read ":/..." files directly call it first.
void InitResources();
QPixmap AboutPicture();

}  // namespace kelvrin::ui
