#include "qt/print_setup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/floating.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {

QStringList SystemPrinters() { return QPrinterInfo::availablePrinterNames(); }

frmPrintSetup::frmPrintSetup(QPrinter& printer, const QStringList& printers, QWidget* parent)
    : QDialog(parent), printer_(printer), oldFormat_(printer.outputFormat()),
      oldName_(printer.printerName()) {
  setObjectName(QStringLiteral("frmPrintSetup"));
  setWindowTitle(UiText(Text::PrintSetupTitle));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  cmbPrinter_ = new QComboBox(this);
  cmbPrinter_->setObjectName(QStringLiteral("cmbPrinter"));
  // The entry's data is the printer's name; the PDF file has none.
  for (const QString& name : printers) cmbPrinter_->addItem(name, name);
  cmbPrinter_->addItem(UiText(Text::PdfFile), QString());
  int current = cmbPrinter_->count() - 1;
  if (printer_.outputFormat() == QPrinter::NativeFormat) {
    const int at = cmbPrinter_->findData(printer_.printerName());
    if (at >= 0) current = at;
  }
  cmbPrinter_->setCurrentIndex(current);
  auto* label = new QLabel(UiText(Text::PrinterCaption), this);
  label->setBuddy(cmbPrinter_);

  auto* cmdPage = new QPushButton(UiText(Text::PageButton), this);
  cmdPage->setObjectName(QStringLiteral("cmdPage"));
  auto* cmdOk = new QPushButton(UiText(Text::ButtonOk), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setDefault(true);
  auto* cmdCancel = new QPushButton(UiText(Text::ButtonCancel), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(cmbPrinter_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdPage);
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);

  connect(cmdPage, &QPushButton::clicked, this, [this] { PageClicked(); });
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    Apply();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  cmbPrinter_->setMinimumWidth(240);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->activate();  // gives the dialog its size
  CenterOnOwner();
}

// Placed before the window exists, the position is that of its frame, which
// the window manager draws later: it is taken to be as thick as the owner's.
void frmPrintSetup::CenterOnOwner() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner || !owner->isVisible()) {
    CenterForm(this);
    return;
  }
  const QRect over = owner->frameGeometry();
  const QSize frame = over.size() - owner->size();
  const QSize size = this->size() + frame;
  QRect place(QPoint(over.x() + (over.width() - size.width()) / 2,
                     over.y() + (over.height() - size.height()) / 2),
              size);
  // An owner partly off its screen leaves the dialog whole on it.
  if (const QScreen* screen = owner->screen())
    place = KeepClear(place, {screen->availableGeometry(), {}});
  move(place.topLeft());
}

// Cancel, Esc or the close box: the page settings may have switched the
// printer, which goes back to what it was.
void frmPrintSetup::reject() {
  printer_.setOutputFormat(oldFormat_);
  if (oldFormat_ == QPrinter::NativeFormat) printer_.setPrinterName(oldName_);
  QDialog::reject();
}

bool frmPrintSetup::PdfChosen() const { return cmbPrinter_->currentData().toString().isEmpty(); }

void frmPrintSetup::Apply() {
  if (PdfChosen()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(cmbPrinter_->currentData().toString());
  }
}

// The paper and margins are those of the printer chosen in the list.
void frmPrintSetup::PageClicked() {
  Apply();
  QPageSetupDialog dialog(&printer_, this);
  dialog.exec();
}

}  // namespace kelvrin::ui
