/*
 * Builds the options dialog of a printout and reads it back as a PrintChoice. Four check boxes
 * choose the parts, two radio buttons choose what each program line shows, and OK or Cancel record
 * the answer in bCancel before closing. The caller runs the dialog modally, then calls Choice,
 * which reads the widgets as they stand. Closing it any other way leaves bCancel at its default
 * true.
 */
#include "ui/editor/qt/frm_print.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/qt_text.h"
#include "qt/twips.h"

namespace kelvrin::ui {

frmPrint::frmPrint(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrint"));
  // A window title shows no mnemonics, so the ampersand of the shared text is removed here; the
  // group box below keeps it.
  setWindowTitle(QString(UiText(Text::PrintTitle)).remove(QLatin1Char('&')));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto named = [](QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  frmObject_ = new QGroupBox(UiText(Text::PrintTitle), this);
  named(frmObject_, "frmObject");
  chkOptions_ = new QCheckBox(UiText(Text::TerminalOptions), frmObject_);
  named(chkOptions_, "chkOptions");
  chkTables_ = new QCheckBox(UiText(Text::Tables), frmObject_);
  named(chkTables_, "chkTables");
  chkRegisters_ = new QCheckBox(UiText(Text::Registers), frmObject_);
  named(chkRegisters_, "chkRegisters");
  chkFunctions_ = new QCheckBox(UiText(Text::ProgramLines), frmObject_);
  named(chkFunctions_, "chkFunctions");
  // Program lines start checked and Labels only selected, as PrintChoice's defaults for functions
  // and noneProperties have them.
  chkFunctions_->setChecked(true);
  auto* objects = new QVBoxLayout(frmObject_);
  for (QWidget* w : {chkOptions_, chkTables_, chkRegisters_, chkFunctions_}) objects->addWidget(w);

  frmFunctionsInclude_ = new QGroupBox(UiText(Text::LineDetails), this);
  named(frmFunctionsInclude_, "frmFunctionsInclude");
  optFunctionsNone_ = new QRadioButton(UiText(Text::LabelsOnly), frmFunctionsInclude_);
  named(optFunctionsNone_, "optFunctionsNone");
  optFunctionsProperties_ =
      new QRadioButton(UiText(Text::LabelsAndProperties), frmFunctionsInclude_);
  named(optFunctionsProperties_, "optFunctionsProperties");
  optFunctionsNone_->setChecked(true);
  auto* include = new QVBoxLayout(frmFunctionsInclude_);
  include->addWidget(optFunctionsNone_);
  include->addWidget(optFunctionsProperties_);

  auto* cmdOk = new QPushButton(UiText(Text::ButtonOk), this);
  named(cmdOk, "cmdOk");
  cmdOk->setDefault(true);
  auto* cmdCancel = new QPushButton(UiText(Text::ButtonCancel), this);
  named(cmdCancel, "cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frmObject_);
  layout->addWidget(frmFunctionsInclude_);
  layout->addLayout(buttons);

  // Only clicked is connected, which fires on the user's toggles and not on setChecked, so the
  // details group starts enabled to match the checked box.
  connect(chkFunctions_, &QCheckBox::clicked, this, [this] { FunctionsClicked(); });
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    bCancel = false;
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bCancel = true;
    reject();
  });
  // The size in twips is a floor: it grows to the size hint when the texts need more room, then
  // stays fixed.
  resize(TwipsSize(4395, 3585).expandedTo(sizeHint()));
  setFixedSize(size());
  CenterForm(this);
}

void frmPrint::FunctionsClicked() {
  const bool on = chkFunctions_->isChecked();
  // The line details matter only when lines are printed, so the group and both radio buttons
  // follow the box.
  frmFunctionsInclude_->setEnabled(on);
  optFunctionsNone_->setEnabled(on);
  optFunctionsProperties_->setEnabled(on);
}

PrintChoice frmPrint::Choice() const {
  PrintChoice c;
  c.cancel = bCancel;
  c.options = chkOptions_->isChecked();
  c.tables = chkTables_->isChecked();
  c.registers = chkRegisters_->isChecked();
  c.functions = chkFunctions_->isChecked();
  // False when Labels and properties is chosen instead.
  c.noneProperties = optFunctionsNone_->isChecked();
  return c;
}

}  // namespace kelvrin::ui
