#pragma once
// The windows of the data-capture dialogs on the shared frame. One window
// class serves the text, number, date, time and barcode dialogs (each named
// after its dialog, frmFunctionText …); frmOtherBarcode is the modal window
// of the further symbologies, a second window of the barcode dialog. The
// widgets hold no rule: the shared binders forward every event to the
// dialog and show its controls again.
#include <QDialog>
#include <QPointer>

#include "ui/dialogs/capture/capture_dialogs.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::ui {

class frmCaptureDialog : public PropertyFrame {
  Q_OBJECT
 public:
  frmCaptureDialog(QWidget* parent, capture::CaptureDialog& dialog);
};

class frmOtherBarcode : public QDialog, public Refreshers {
  Q_OBJECT
 public:
  frmOtherBarcode(QWidget* parent, capture::BarcodeLineDialog& dialog);
};

// The further dialog's window, made on first load.
class QtOtherBarcodeView : public capture::OtherBarcodeView {
 public:
  QtOtherBarcodeView(QWidget* parent, capture::BarcodeLineDialog& dialog) : parent_(parent), dialog_(dialog) {}
  ~QtOtherBarcodeView() override;
  bool IsLoaded() const override { return !widget_.isNull(); }
  void Load() override;
  void Refresh() override;
  void ShowModal() override;
  void Unload() override;
  frmOtherBarcode* Widget() const { return widget_; }

 private:
  QWidget* parent_;
  capture::BarcodeLineDialog& dialog_;
  QPointer<frmOtherBarcode> widget_;
};

}  // namespace kelvrin::ui
