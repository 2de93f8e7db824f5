#pragma once
// The main window's menus, toolbars and shortcuts, built from the command
// tables: one QAction per menu entry and per button, each running its
// command's handler on the main window (the public slot named after the
// command, IDM_FILE_NEW_Click for IDM_FILE_NEW).
#include <QHash>
#include <QString>
#include <string_view>
#include <vector>

#include "ui/main/main_commands.h"

class QAction;
class QMenu;
class QToolBar;

namespace kelvrin::ui {

class frmMain;

class MainActions {
 public:
  // Adds the menus to the window's menu bar and its two toolbars, one row
  // each. Captions and tooltips come with ApplyTexts.
  explicit MainActions(frmMain& main);

  // A menu item or title by its name ("IDM_FILE_SAVE"), a toolbar button by
  // its key; null for none.
  QAction* Item(const QString& name) const { return items_.value(name); }
  QAction* Button(const QString& key) const { return buttons_.value(key); }
  QToolBar* Toolbar0() const { return toolbar0_; }
  QToolBar* Toolbar1() const { return toolbar1_; }

  void ApplyTexts();
  // Sets the entries that follow the enabling, in their order, then those
  // greyed during a transfer alone.
  void Enable(const MenuConditions& c);

  // Runs the handler of a command ("IDM_FILE_NEW") on the window; false
  // when the window has none.
  static bool Run(frmMain& main, std::string_view command);

 private:
  void BuildMenus();
  void BuildToolbars();
  // The program windows below the Window menu's items, the current one
  // checked.
  void ListWindows(QMenu* menu);

  struct Enabled {
    QAction* action;
    const EnablingEntry* entry;
  };

  frmMain& main_;
  QHash<QString, QAction*> items_;
  QHash<QString, QAction*> buttons_;
  QToolBar* toolbar0_ = nullptr;
  QToolBar* toolbar1_ = nullptr;
  std::vector<Enabled> enabling_;
};

}  // namespace kelvrin::ui
