#pragma once
// The print setup: which printer the printouts go to, the system's printers
// or a PDF file, and the page settings of that printer.
#include <QDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>

class QComboBox;

namespace kelvrin::ui {

// The system's printers by name.
QStringList SystemPrinters();

class frmPrintSetup : public QDialog {
 public:
  // The list offers `printers`, then "PDF file"; the printer's present
  // choice is selected. OK applies the choice to the printer; Cancel leaves
  // it as it was. The dialog opens centred on the window of `parent`, or on
  // the screen without one.
  frmPrintSetup(QPrinter& printer, const QStringList& printers, QWidget* parent = nullptr);
  void reject() override;

 private:
  void Apply();
  void PageClicked();
  void CenterOnOwner();
  bool PdfChosen() const;

  QPrinter& printer_;
  QComboBox* cmbPrinter_;
  QPrinter::OutputFormat oldFormat_;
  QString oldName_;
};

}  // namespace kelvrin::ui
