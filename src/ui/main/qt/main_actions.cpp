/*
 * Builds the main window's menu bar, its two toolbars and the hidden shortcut actions from the
 * command tables, and links each entry to its handler on the main window. A handler is the
 * window's public slot named after the command with "_Click()" added. It is looked up through Qt's
 * meta-object data, and a menu row with a handler but no such slot stops the program at start-up.
 * The constructor builds the menus first, then the toolbars, and only then records the enabling
 * entries, because Item and Button find only actions that already exist. ApplyTexts and Enable
 * later change those same actions through the items_ and buttons_ maps.
 */
#include "ui/main/qt/main_actions.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMetaMethod>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QUrl>
#include <span>

#include "qt/icons.h"
#include "qt/qt_text.h"
#include "ui/editor/qt/program_windows.h"
#include "ui/main/qt/frm_main.h"
#include "ui/main/web_site.h"

namespace kelvrin::ui {

namespace {

// The window's handler of a command: its public slot named after the
// command; invalid when it has none.
QMetaMethod HandlerOf(const frmMain& main, std::string_view command) {
  // The slot signature is the command plus "_Click()", so "IDM_FILE_NEW" is looked up as
  // "IDM_FILE_NEW_Click()"; only slots take part, not plain methods.
  const QByteArray slot = QByteArray(command.data(), static_cast<qsizetype>(command.size())) + "_Click()";
  const int index = main.metaObject()->indexOfSlot(slot.constData());
  // indexOfSlot gives -1 when the slot is absent, and that case becomes a default-constructed,
  // invalid QMetaMethod.
  return index < 0 ? QMetaMethod() : main.metaObject()->method(index);
}

// A command row without its handler is a mistake in the tables: it must not
// become a menu entry that silently does nothing.
QMetaMethod RequireHandler(const frmMain& main, std::string_view command) {
  const QMetaMethod handler = HandlerOf(main, command);
  if (!handler.isValid())
    qFatal("the main window has no handler %.*s_Click", static_cast<int>(command.size()),
           command.data());
  return handler;
}

QString Latin1(const char* text) { return QString::fromLatin1(text); }

// The entries of the menu whose title is at `title`, up to the next title.
std::span<const MenuEntry> EntriesOf(std::span<const MenuEntry> bar, size_t title) {
  // Scans forward from the row after the title to the next Title row or the end of the bar; with
  // titles at 0 and 4, title 0 gives rows 1 to 3.
  size_t end = title + 1;
  while (end < bar.size() && bar[end].place != MenuPlace::Title) ++end;
  return bar.subspan(title + 1, end - title - 1);
}

}  // namespace

MainActions::MainActions(frmMain& main) : main_(main) {
  BuildMenus();
  BuildToolbars();
  // Both tables are walked in order, enabling table first, so Enable later applies them in that
  // order; a row naming no existing item or button is skipped.
  for (const std::span<const EnablingEntry> table : {kEnablingTable, kTransferGreyedTable})
    for (const EnablingEntry& e : table)
      if (QAction* a = e.button ? Button(Latin1(e.item)) : Item(Latin1(e.item)))
        enabling_.push_back({a, &e});
}

bool MainActions::Run(frmMain& main, std::string_view command) {
  const QMetaMethod handler = HandlerOf(main, command);
  return handler.isValid() && handler.invoke(&main, Qt::DirectConnection);
}

void MainActions::BuildMenus() {
  const std::span<const MenuEntry> bar = MenuBar();
  QMenu* menu = nullptr;
  QMenu* sub = nullptr;
  // The rows must begin with a Title, and a SubItem must follow a Submenu with no Title or
  // Separator between them, because both of those reset sub to null.
  for (size_t i = 0; i < bar.size(); ++i) {
    const MenuEntry& e = bar[i];
    const QString name = Latin1(e.name);
    QAction* action = nullptr;
    switch (e.place) {
      case MenuPlace::Title: {
        menu = main_.menuBar()->addMenu(QString());
        menu->setObjectName(name);
        sub = nullptr;
        action = menu->menuAction();
        // Opening a menu refreshes the enabling when its entries follow it.
        for (const MenuEntry& own : EntriesOf(bar, i))
          if (own.enabling != EnablingRule::Always) {
            // One connection per menu is enough, so the loop stops at the first entry whose
            // enabling is not Always; a menu made only of Always entries never calls SetMenu when
            // it opens.
            QObject::connect(menu, &QMenu::aboutToShow, &main_, &frmMain::SetMenu);
            break;
          }
        break;
      }
      case MenuPlace::Separator:
        menu->addSeparator();
        sub = nullptr;
        // A separator has no name, shortcut or handler, so it skips the shared steps after the
        // switch.
        continue;
      case MenuPlace::Submenu:
        sub = menu->addMenu(QString());
        sub->setObjectName(name);
        action = sub->menuAction();
        break;
      case MenuPlace::SubItem: action = sub->addAction(QString()); break;
      case MenuPlace::Item: action = menu->addAction(QString()); break;
      case MenuPlace::Hidden:
        // A hidden row gets an action owned by the window and added to it, so its shortcut works
        // with no menu entry.
        action = new QAction(&main_);
        main_.addAction(action);
        break;
      case MenuPlace::WindowList: {
        QMenu* list = menu;
        // The open windows are listed afresh each time the menu is about to open; the menu is
        // captured by value, so the lambda keeps the menu that was current at this row.
        QObject::connect(list, &QMenu::aboutToShow, &main_, [this, list] { ListWindows(list); });
        // This row makes no action, so it gets no name, shortcut or handler.
        continue;
      }
    }
    action->setObjectName(name);
    // Titles, submenus, items and hidden rows are all stored under their name, so Item finds any
    // of them.
    items_.insert(name, action);
    // An empty shortcut string means the row has no key sequence.
    if (*e.shortcut)
      action->setShortcut(QKeySequence(Latin1(e.shortcut), QKeySequence::PortableText));
    // With WidgetShortcut the key sequence is shown beside the entry but fires only while the
    // action's own widget has the focus.
    if (e.shortcutShownOnly) action->setShortcutContext(Qt::WidgetShortcut);
    if (HasHandler(e))
      QObject::connect(action, &QAction::triggered, &main_,
                       [this, handler = RequireHandler(main_, e.name)] {
                         handler.invoke(&main_, Qt::DirectConnection);
                       });
  }
}

void MainActions::BuildToolbars() {
  toolbar0_ = main_.addToolBar(QStringLiteral("Toolbar0"));
  toolbar0_->setObjectName(QStringLiteral("Toolbar0"));
  toolbar0_->setMovable(false);
  toolbar0_->setIconSize(QSize(24, 24));
  for (const Toolbar0Button& b : kToolbar0) {
    // The result is thrown away: this only checks that the button's command has a slot, because
    // the click goes through Toolbar0_ButtonClick with the key.
    RequireHandler(main_, b.command);
    const QString key = Latin1(b.key);
    QAction* a = toolbar0_->addAction(ToolbarIcon(key), QString());
    a->setObjectName(key);
    // The key is also kept as the action's data, so code holding only the QAction can recover
    // which button it is.
    a->setData(key);
    buttons_.insert(key, a);
    QObject::connect(a, &QAction::triggered, &main_, [this, key] { main_.Toolbar0_ButtonClick(key); });
  }
  // The break starts a new row, so the second toolbar sits below the first.
  main_.addToolBarBreak();
  toolbar1_ = main_.addToolBar(QStringLiteral("Toolbar1"));
  toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar1_->setMovable(false);
  toolbar1_->setIconSize(QSize(24, 24));
  // Runs before the loop below that asks TypeIcon for each button's icon.
  InitResources();
  for (const Toolbar1Button& b : kToolbar1) {
    const QString key = Latin1(b.key);
    QAction* a = toolbar1_->addAction(TypeIcon(b.fncType), QString());
    a->setObjectName(key);
    a->setData(key);
    buttons_.insert(key, a);
    QObject::connect(a, &QAction::triggered, &main_, [this, key] { main_.Toolbar1_ButtonClick(key); });
  }
}

void MainActions::ApplyTexts() {
  for (const MenuEntry& e : MenuBar()) {
    QAction* a = Item(Latin1(e.name));
    if (!a) continue;
    if (e.text > 0)
      a->setText(UiText(e.text));
    else if (e.caption)
      a->setText(Latin1(e.caption));
    else
      a->setText(QUrl(Latin1(kWebSiteAddress)).host());
  }
  for (const Toolbar0Button& b : kToolbar0)
    Button(Latin1(b.key))->setToolTip(UiText(b.tooltip).remove(QLatin1Char('&')));
  for (const Toolbar1Button& b : kToolbar1)
    Button(Latin1(b.key))->setToolTip(UiText(b.tooltip).remove(QLatin1Char('&')));
}

void MainActions::Enable(const MenuConditions& c) {
  // Entries are applied in recorded order, so an action named in both tables ends with the
  // transfer table's result.
  for (const Enabled& e : enabling_) e.action->setEnabled(IsEnabled(*e.entry, c));
}

void MainActions::ListWindows(QMenu* menu) {
  // Entries left from the last opening are found by their windowEntry property and deleted; the
  // menu's own items have no such property and stay. actions() returns a copy of the list, so
  // deleting while looping is allowed.
  for (QAction* a : menu->actions())
    if (a->property("windowEntry").toBool()) delete a;
  QMdiArea* mdi = main_.mdiArea();
  const QList<QMdiSubWindow*> subs = mdi->subWindowList();
  if (!subs.isEmpty()) {
    // The separator is added only when at least one window will be listed.
    QAction* sep = menu->addSeparator();
    sep->setProperty("windowEntry", true);
  }
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    // The number after '&' becomes the mnemonic: the first window reads "&1 Title".
    QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
    a->setProperty("windowEntry", true);
    a->setCheckable(true);
    a->setChecked(sub == CurrentSubWindow(*mdi));
    // The QPointer becomes null when the sub-window is destroyed, so choosing the entry of a
    // window that has since closed does nothing.
    QObject::connect(a, &QAction::triggered, &main_, [mdi, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdi->setActiveSubWindow(sub);
    });
  }
}

}  // namespace kelvrin::ui
