/*
 * A floating tool window that finds the lines of one instruction type in the active program window
 * and moves to them. The combo and the found-lines list show the state kept in search_, which does
 * the finding and moving; actions hand search_ the list's current row, then call it with whatever
 * activeWindow_ returns at that moment, possibly null. The list is refilled each time this window
 * becomes active, so it follows the program window last worked in. Go and a double-click move to
 * the chosen line and close the window, which then deletes itself.
 */
#include "ui/editor/qt/frm_search_instruction.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/instruction_types.h"
#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
#include "qt/twips.h"

namespace kelvrin::ui {

frmSearchInstruction::frmSearchInstruction(std::function<ProgramWindow*()> activeWindow,
                                           QWidget* parent)
    // Not on top of every window of the desktop: a modal window (the step
    // window of a run above all) opens above it. It floats over the main
    // window, and the main window's timer keeps it above the display and
    // the dialogs.
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      activeWindow_(std::move(activeWindow)) {
  setObjectName(QStringLiteral("frmSearchInstruction"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString(UiText(Text::FindInstructionTitle)).remove(QLatin1Char('&')));
  auto* lblTypeSelect = new QLabel(UiText(Text::InstructionType), this);
  lblTypeSelect->setObjectName(QStringLiteral("lblTypeSelect"));
  cmbFunctions_ = new QComboBox(this);
  cmbFunctions_->setObjectName(QStringLiteral("cmbFunctions"));
  // Each entry carries its type code as item data, which FillFoundFunctions reads back rather than
  // the row.
  for (const int16_t type : kChoosableTypes)
    cmbFunctions_->addItem(QIcon(TypePicture(type)),
                           QString(UiText(FindInstructionType(type)->NameText)).remove(QLatin1Char('&')),
                           type);
  auto* lblResults = new QLabel(UiText(Text::LinesFound), this);
  lblResults->setObjectName(QStringLiteral("lblResults"));
  lstFunction_ = new QListWidget(this);
  lstFunction_->setObjectName(QStringLiteral("lstFunction"));
  lstFunction_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cmdGo_ = new QPushButton(UiText(Text::GoToButton), this);
  cmdGo_->setObjectName(QStringLiteral("cmdGo"));
  cmdGo_->setDefault(true);
  cmdGo_->setAutoDefault(true);
  cmdNext_ = new QPushButton(UiText(Text::NextButton), this);
  cmdNext_->setObjectName(QStringLiteral("cmdNext"));
  cmdExit_ = new QPushButton(UiText(Text::CloseButton), this);
  cmdExit_->setObjectName(QStringLiteral("cmdExit"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(lblTypeSelect, 0, 0);
  layout->addWidget(cmbFunctions_, 1, 0);
  layout->addWidget(lblResults, 2, 0);
  layout->addWidget(lstFunction_, 3, 0, 4, 1);
  layout->addWidget(cmdGo_, 3, 1);
  layout->addWidget(cmdNext_, 4, 1);
  layout->addWidget(cmdExit_, 5, 1);
  layout->setRowStretch(6, 1);
  layout->setColumnStretch(0, 1);

  connect(cmbFunctions_, qOverload<int>(&QComboBox::activated), this, [this] { FillFoundFunctions(); });
  // A single click only selects and makes Go usable; the move waits for Go or a double-click.
  connect(lstFunction_, &QListWidget::itemClicked, this, [this] {
    search_.Select(lstFunction_->currentRow());
    cmdGo_->setEnabled(true);
  });
  connect(lstFunction_, &QListWidget::itemDoubleClicked, this, [this] {
    search_.Select(lstFunction_->currentRow());
    GoToFoundFunction();
    close();
  });
  connect(cmdGo_, &QPushButton::clicked, this, [this] {
    search_.Select(lstFunction_->currentRow());
    GoToFoundFunction();
    close();
  });
  // Next keeps the window open, and the selection and button states are reread from search_
  // afterwards.
  connect(cmdNext_, &QPushButton::clicked, this, [this] {
    search_.Next(activeWindow_());
    ShowResults();
    activateWindow();
  });
  connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);

  setFixedSize(TwipsSize(6135, 5145).expandedTo(sizeHint()));
  // activated fires only on the user's choices, not on setCurrentIndex, so the first list is
  // filled here by hand.
  cmbFunctions_->setCurrentIndex(0);
  FillFoundFunctions();
}

void frmSearchInstruction::FillFoundFunctions() {
  // The row chosen so far goes to search_ before the list is cleared below, which loses it.
  search_.Select(lstFunction_->currentRow());
  ProgramWindow* window = activeWindow_();
  // A null program is passed when no program window is active.
  search_.FillFoundFunctions(window ? &window->xProgram() : nullptr,
                             static_cast<int16_t>(cmbFunctions_->currentData().toInt()));
  lstFunction_->clear();
  QStringList labels;
  labels.reserve(static_cast<qsizetype>(search_.Labels().size()));
  for (const std::string& label : search_.Labels()) labels << FromAnsi(label);
  lstFunction_->addItems(labels);
  if (lstFunction_->count() > 0) lstFunction_->scrollToItem(lstFunction_->item(lstFunction_->count() - 1));
  ShowResults();
}

void frmSearchInstruction::ShowResults() {
  {
    QSignalBlocker block(lstFunction_);
    // Signals are blocked while the list is set from search_, so this change is not taken for the
    // user's; a negative Selected leaves no row current and nothing selected.
    lstFunction_->setCurrentRow(search_.Selected(), QItemSelectionModel::ClearAndSelect);
    if (search_.Selected() < 0) lstFunction_->clearSelection();
  }
  cmdGo_->setEnabled(search_.GoEnabled());
  cmdNext_->setEnabled(search_.NextEnabled());
}

void frmSearchInstruction::GoToFoundFunction() {
  search_.GoToFoundFunction(activeWindow_());
  activateWindow();
}

void frmSearchInstruction::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The base class handles the event first; each activation then refills the list, so results
  // follow edits and window changes made while this window was in the background.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FillFoundFunctions();
}

}  // namespace kelvrin::ui
