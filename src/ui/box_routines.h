#pragma once
// The shared box and form routines on Qt widgets.
class QLineEdit;
class QWidget;

namespace kelvrin::ui {

// Selects the whole text of the box.
void SelectAllText(QLineEdit* box);

// Centres the window on its screen (the primary screen when it has none).
void CenterForm(QWidget* window);

}  // namespace kelvrin::ui
