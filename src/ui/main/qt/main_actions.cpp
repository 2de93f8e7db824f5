#include "ui/main/qt/main_actions.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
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
#include "ui/main/qt/frm_main.h"
#include "ui/main/web_site.h"

namespace kelvrin::ui {

namespace {

using Handler = void (frmMain::*)();

struct Binding {
  MainCommand command;
  Handler handler;
};

// The handler of each command. Insert is the window's own insertion of the
// entry's instruction type.
constexpr Binding kHandlers[] = {
    {MainCommand::New, &frmMain::IDM_FILE_NEW_Click},
    {MainCommand::Open, &frmMain::IDM_FILE_OPEN_Click},
    {MainCommand::Save, &frmMain::IDM_FILE_SAVE_Click},
    {MainCommand::SaveAs, &frmMain::IDM_FILE_SAVE_AS_Click},
    {MainCommand::PrintSetup, &frmMain::IDM_FILE_PRINT_SETUP_Click},
    {MainCommand::Print, &frmMain::IDM_FILE_PRINT_Click},
    {MainCommand::Send, &frmMain::IDM_FILE_SEND_Click},
    {MainCommand::ExportDosKr, &frmMain::IDM_FILE_EXPORT_DOSKR_Click},
    {MainCommand::ExportTrevalon, &frmMain::IDM_FILE_EXPORT_TREVALON_Click},
    {MainCommand::Exit, &frmMain::IDM_FILE_EXIT_Click},
    {MainCommand::Cut, &frmMain::IDM_EDIT_CUT_Click},
    {MainCommand::Copy, &frmMain::IDM_EDIT_COPY_Click},
    {MainCommand::Paste, &frmMain::IDM_EDIT_PASTE_Click},
    {MainCommand::Delete, &frmMain::IDM_EDIT_DELETE_Click},
    {MainCommand::Select, &frmMain::IDM_EDIT_SELECT_Click},
    {MainCommand::Find, &frmMain::IDM_EDIT_FIND_Click},
    {MainCommand::SearchInstruction, &frmMain::IDM_SEARCHINSTRUCTION_Click},
    {MainCommand::Compile, &frmMain::IDM_COMPILE_Click},
    {MainCommand::RunStart, &frmMain::IDM_RUN_START_Click},
    {MainCommand::RunEnd, &frmMain::IDM_RUN_END_Click},
    {MainCommand::RunStep, &frmMain::IDM_RUN_STEP_Click},
    {MainCommand::Tables, &frmMain::IDM_TOOLS_EDITOR_TABLES_Click},
    {MainCommand::Registers, &frmMain::IDM_TOOLS_EDITOR_REGISTERS_Click},
    {MainCommand::Options, &frmMain::IDM_TOOLS_OPTIONS_Click},
    {MainCommand::UtilityInit, &frmMain::IDM_UTILITY_INIT_Click},
    {MainCommand::UtilityCom, &frmMain::IDM_UTILITY_COM_Click},
    {MainCommand::WindowCascade, &frmMain::IDM_WINDOW_CASCADE_Click},
    {MainCommand::WindowTile, &frmMain::IDM_WINDOW_TILE_Click},
    {MainCommand::WindowArrange, &frmMain::IDM_WINDOW_ARRANGE_Click},
    {MainCommand::HelpOnline, &frmMain::IDM_HELP_ONLINE_Click},
    {MainCommand::HelpOfficialSite, &frmMain::IDM_HELP_OFFICIAL_SITE_Click},
    {MainCommand::HelpAbout, &frmMain::IDM_HELP_ABOUT_Click},
};

// Every command but Insert has one handler.
constexpr bool EachCommandHandledOnce() {
  for (int c = 1; c < kMainCommandCount; ++c) {
    int n = 0;
    for (const Binding& b : kHandlers)
      if (static_cast<int>(b.command) == c) ++n;
    if (n != (static_cast<MainCommand>(c) == MainCommand::Insert ? 0 : 1)) return false;
  }
  return true;
}
static_assert(EachCommandHandledOnce());

QString Latin1(const char* text) { return QString::fromLatin1(text); }

// The entries of the menu whose title is at `title`, up to the next title.
std::span<const MenuEntry> EntriesOf(std::span<const MenuEntry> bar, size_t title) {
  size_t end = title + 1;
  while (end < bar.size() && bar[end].place != MenuPlace::Title) ++end;
  return bar.subspan(title + 1, end - title - 1);
}

}  // namespace

MainActions::MainActions(frmMain& main) : main_(main) {
  BuildMenus();
  BuildToolbars();
  for (const EnablingEntry& e : kEnablingTable)
    if (QAction* a = e.button ? Button(Latin1(e.item)) : Item(Latin1(e.item)))
      enabling_.push_back({a, e.rule});
}

void MainActions::Run(frmMain& main, MainCommand command, int16_t fncType) {
  if (command == MainCommand::Insert) {
    main.Insert(fncType);
    return;
  }
  for (const Binding& b : kHandlers)
    if (b.command == command) (main.*b.handler)();
}

void MainActions::BuildMenus() {
  const std::span<const MenuEntry> bar = MenuBar();
  QMenu* menu = nullptr;
  QMenu* sub = nullptr;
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
          if (own.enabling.rule != EnablingRule::Always) {
            QObject::connect(menu, &QMenu::aboutToShow, &main_, &frmMain::SetMenu);
            break;
          }
        break;
      }
      case MenuPlace::Separator:
        menu->addSeparator();
        sub = nullptr;
        continue;
      case MenuPlace::Submenu:
        sub = menu->addMenu(QString());
        sub->setObjectName(name);
        action = sub->menuAction();
        break;
      case MenuPlace::SubItem: action = sub->addAction(QString()); break;
      case MenuPlace::Item: action = menu->addAction(QString()); break;
      case MenuPlace::Hidden:
        action = new QAction(&main_);
        main_.addAction(action);
        break;
      case MenuPlace::WindowList: {
        QMenu* list = menu;
        QObject::connect(list, &QMenu::aboutToShow, &main_, [this, list] { ListWindows(list); });
        continue;
      }
    }
    action->setObjectName(name);
    items_.insert(name, action);
    if (*e.shortcut)
      action->setShortcut(QKeySequence(Latin1(e.shortcut), QKeySequence::PortableText));
    // F1 is taken by the window-wide key filter, so that it reaches floating
    // windows too: the menu only shows it.
    if (e.command == MainCommand::HelpOnline) action->setShortcutContext(Qt::WidgetShortcut);
    if (e.command != MainCommand::None)
      QObject::connect(action, &QAction::triggered, &main_,
                       [this, command = e.command, type = e.fncType] { Run(main_, command, type); });
  }
}

void MainActions::BuildToolbars() {
  toolbar0_ = main_.addToolBar(QStringLiteral("Toolbar0"));
  toolbar0_->setObjectName(QStringLiteral("Toolbar0"));
  toolbar0_->setMovable(false);
  toolbar0_->setIconSize(QSize(24, 24));
  for (const Toolbar0Button& b : kToolbar0) {
    const QString key = Latin1(b.key);
    QAction* a = toolbar0_->addAction(ToolbarIcon(key), QString());
    a->setObjectName(key);
    a->setData(key);
    buttons_.insert(key, a);
    QObject::connect(a, &QAction::triggered, &main_, [this, key] { main_.Toolbar0_ButtonClick(key); });
  }
  main_.addToolBarBreak();
  toolbar1_ = main_.addToolBar(QStringLiteral("Toolbar1"));
  toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar1_->setMovable(false);
  toolbar1_->setIconSize(QSize(24, 24));
  InitResources();
  for (const Toolbar1Button& b : kToolbar1) {
    const QString key = Latin1(b.key);
    QAction* a = toolbar1_->addAction(QIcon(QStringLiteral(":/icons/type-%1.svg").arg(b.fncType)),
                                      QString());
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
  for (const Enabled& e : enabling_) e.action->setEnabled(IsEnabled(e.rule, c));
}

void MainActions::ListWindows(QMenu* menu) {
  for (QAction* a : menu->actions())
    if (a->property("windowEntry").toBool()) delete a;
  QMdiArea* mdi = main_.mdiArea();
  const QList<QMdiSubWindow*> subs = mdi->subWindowList();
  if (!subs.isEmpty()) {
    QAction* sep = menu->addSeparator();
    sep->setProperty("windowEntry", true);
  }
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
    a->setProperty("windowEntry", true);
    a->setCheckable(true);
    a->setChecked(sub == mdi->currentSubWindow());
    QObject::connect(a, &QAction::triggered, &main_, [mdi, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdi->setActiveSubWindow(sub);
    });
  }
}

}  // namespace kelvrin::ui
