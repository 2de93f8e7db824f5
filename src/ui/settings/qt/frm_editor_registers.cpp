/*
 * Builds the register-name window around a RegisterEditor model that holds the row names and the
 * number and name box texts. Clicks and typing go to the model first, and SyncBoxes then copies
 * the model back into the boxes and every list row. An event filter on the list, the name box and
 * a 1x1 focus stop steers the focus so that the name box is where typing lands. OK asks the model
 * to accept and keeps the dialog open on a refusal.
 */
#include "ui/settings/qt/frm_editor_registers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/texts.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {

frmEditorRegisters::frmEditorRegisters(Context& ctx, QWidget* parent)
    : SettingsFrame(ctx, parent, Text::RegistersTitle, false), model_(ctx) {
  setObjectName(QStringLiteral("frmEditorRegisters"));
  tabG = new QTabWidget(this);
  tabG->setObjectName(QStringLiteral("tabG"));
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  lstRegister = new QTreeWidget(page);
  lstRegister->setObjectName(QStringLiteral("lstRegister"));
  lstRegister->setRootIsDecorated(false);
  lstRegister->setColumnCount(2);
  lstRegister->setHeaderLabels({UiText(Text::NumberColumn), UiText(Text::NameColumn)});
  lstRegister->setMinimumSize(320, 200);
  lstRegister->header()->resizeSection(0, 60);
  txtNumber = new QLineEdit(page);
  txtNumber->setObjectName(QStringLiteral("txtNumber"));
  // The number box only shows the chosen register; it is never typed in.
  txtNumber->setEnabled(false);
  txtNumber->setFixedWidth(48);
  txtName = new QLineEdit(page);
  txtName->setObjectName(QStringLiteral("txtName"));
  // Up to 24 characters may be typed into the name box.
  BindEditorBox(txtName, 24, false);
  // A 1x1 transparent box that is only a focus stop: entering it calls the model's EnterNull, and
  // the focus then returns to the name box.
  txtNull = new QLineEdit(page);
  txtNull->setObjectName(QStringLiteral("txtNull"));
  txtNull->setFrame(false);
  txtNull->setFixedSize(1, 1);
  txtNull->setStyleSheet(QStringLiteral("background: transparent"));
  grid->addWidget(lstRegister, 0, 0, 1, 3);
  grid->addWidget(txtNull, 0, 3, Qt::AlignBottom);
  grid->addWidget(txtNumber, 1, 0);
  grid->addWidget(txtName, 1, 1, 1, 2);
  tabG->addTab(page, UiText(Text::GeneralTab));

  auto* v = new QVBoxLayout(this);
  v->addWidget(tabG);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  v->addLayout(buttons);

  // The Tab order runs OK, Cancel, tabs, the focus stop, number, name, list, so tabbing from
  // Cancel goes through the focus stop before the name box.
  setTabOrder(cmdOk, cmdCancel);
  setTabOrder(cmdCancel, tabG);
  setTabOrder(tabG, txtNull);
  setTabOrder(txtNull, txtNumber);
  setTabOrder(txtNumber, txtName);
  setTabOrder(txtName, lstRegister);

  model_.Load();
  // The rows are shown numbered from 1, in the model's order.
  for (size_t i = 0; i < model_.rows.size(); ++i)
    lstRegister->addTopLevelItem(new QTreeWidgetItem(
        {QString::number(i + 1), FromAnsi(model_.rows[i])}));

  lstRegister->installEventFilter(this);
  txtName->installEventFilter(this);
  txtNull->installEventFilter(this);
  connect(lstRegister, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The list's 0-based position is turned into the model's 1-based row.
    model_.ChooseRow(lstRegister->indexOfTopLevelItem(item) + 1);
    SyncBoxes();
    txtName->setFocus(Qt::OtherFocusReason);
  });
  connect(txtName, &QLineEdit::textEdited, this, [this] {
    // Every keystroke renames the chosen row in the model; SyncBoxes then refreshes the boxes and
    // all the rows.
    model_.SetName(ToAnsi(txtName->text()));
    SyncBoxes();
  });
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    if (!model_.Ok()) {
      // The refused name is where the user goes on: Enter, Ctrl+A and
      // typing reach it, with its text selected to be typed over.
      SyncBoxes();
      txtName->setFocus(Qt::OtherFocusReason);
      txtName->selectAll();
      return;
    }
    // The dialog is accepted before the model commits the current line.
    accept();
    model_.CommitCurrentLine();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  EndLoad();
  cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmEditorRegisters::SyncRow(int row) {
  // Rows outside 1 to the list's count are ignored.
  if (row < 1 || row > lstRegister->topLevelItemCount()) return;
  lstRegister->topLevelItem(row - 1)->setText(1, FromAnsi(model_.rows[row - 1]));
}

void frmEditorRegisters::SyncBoxes() {
  // The blocker keeps the name box from emitting signals while it is set from the model.
  QSignalBlocker b(txtName);
  txtNumber->setText(FromAnsi(model_.txtNumber));
  // The text is replaced only when it differs, so a keystroke that already matches the model keeps
  // its cursor position.
  if (txtName->text() != FromAnsi(model_.txtName)) txtName->setText(FromAnsi(model_.txtName));
  for (int r = 1; r <= lstRegister->topLevelItemCount(); ++r) SyncRow(r);
}

bool frmEditorRegisters::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == lstRegister) {
      // The list never keeps the focus: it goes on to the name box.
      QTimer::singleShot(0, this, [this] { txtName->setFocus(Qt::TabFocusReason); });
    } else if (watched == txtName) {
      // Only the model is told; the boxes are not synced here.
      model_.EnterName();
    } else if (watched == txtNull) {
      model_.EnterNull();
      SyncBoxes();
      QTimer::singleShot(0, this, [this] { txtName->setFocus(Qt::OtherFocusReason); });
    }
  }
  // All events, including these focus-ins, still reach SettingsFrame's filter.
  return SettingsFrame::eventFilter(watched, event);
}

}  // namespace kelvrin::ui
