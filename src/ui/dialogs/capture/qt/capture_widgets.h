#pragma once
// The windows of the data-capture dialogs. One widget class serves the text,
// number, date, time and barcode dialogs (each window named after its
// dialog, frmFunctionText …); frmOtherBarcode is the modal dialog of the
// further symbologies. The widgets hold no rule: every event goes to the
// form, then the widget shows the form again.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "ui/dialogs/capture/capture_dialogs.h"
#include "ui/dialogs/qt/property_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace kelvrin {
class DialogHost;
}

namespace kelvrin::ui {

// Runs an event of a dialog against the active program window's Context.
using ContextRunner = std::function<void(const std::function<void(Context&)>&)>;

class frmCaptureDialog : public PropertyFrame {
  Q_OBJECT
 public:
  frmCaptureDialog(capture::CaptureForm& form, capture::BarcodeForm* rows, ContextRunner run,
                   std::function<void(Context&)> cmdOther, QWidget* parent);
  // Shows what the forms hold; events of the controls are silent meanwhile.
  void ShowForm();
  void FocusPanel();
  // The window is being unloaded: its events reach the forms no more.
  void Detach() { detached_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void BuildPrompt(QWidget* tab);
  void BuildDestination(QWidget* tab, int top);
  void BuildException(QWidget* tab);
  void BuildSymbologies(QWidget* tab);
  QLineEdit* NumericBox(QWidget* parent, const char* name, int l, int t, int w, int h);
  QWidget* SpinArrows(QWidget* parent, const QString& name, capture::Ctl box, int l, int t);
  void Watch(QWidget* w, capture::Ctl c);
  void Run(const std::function<void(Context&)>& event);

  capture::CaptureForm& form_;
  capture::BarcodeForm* rows_;
  ContextRunner run_;
  std::function<void(Context&)> cmdOther_;
  bool silent_ = false;
  bool detached_ = false;

  QLineEdit *txtCol = nullptr, *txtRow = nullptr, *txtLabel = nullptr, *txtLen = nullptr;
  QComboBox *cmbTable = nullptr, *cmbField = nullptr, *cmbRegister = nullptr;
  QComboBox *cmbException = nullptr, *cmbJump = nullptr;
  QRadioButton *optTable = nullptr, *optRegister = nullptr;
  QCheckBox* chkException = nullptr;
  std::array<QCheckBox*, capture::kMainRows> chkCode{};
  std::array<QCheckBox*, capture::kCheckRows> chkCodeCheck{};
  std::array<std::array<QLineEdit*, 3>, capture::kMainRows> txtLen_{};
  QPushButton* cmdOther = nullptr;
};

class frmOtherBarcode : public QDialog {
  Q_OBJECT
 public:
  frmOtherBarcode(capture::BarcodeForm& rows, ContextRunner run, QWidget* parent);
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run(const std::function<void(Context&)>& event);
  capture::BarcodeForm& rows_;
  ContextRunner run_;
  bool silent_ = false;
  std::array<QCheckBox*, capture::kOtherRows> chkCode{};
  std::array<std::array<QLineEdit*, 3>, capture::kOtherRows> txtLen_{};
};

// The views the line dialogs drive: they create the windows when loaded and
// destroy them when unloaded.
// The frame's view, which also brings the first tab to the front at every
// loading and keeps the focus events silent while the panel takes the focus.
class QtCaptureDialogView : public QtDialogView {
 public:
  QtCaptureDialogView(QWidget* parent, ContextRunner run);
  void Attach(capture::CaptureForm& form, capture::BarcodeForm* rows,
              std::function<void(Context&)> cmdOther);
  void Layout(const SharedState& state) override;
  void FocusPanel() override;
  void Unload() override;
  frmCaptureDialog* Widget() const { return static_cast<frmCaptureDialog*>(Frame()); }

 private:
  QWidget* parent_;
  ContextRunner run_;
  capture::CaptureForm* form_ = nullptr;
  capture::BarcodeForm* rows_ = nullptr;
  std::function<void(Context&)> cmdOther_;
};

class QtOtherBarcodeView : public capture::OtherBarcodeView {
 public:
  QtOtherBarcodeView(QWidget* parent, ContextRunner run) : parent_(parent), run_(std::move(run)) {}
  ~QtOtherBarcodeView() override;
  void Attach(capture::BarcodeForm& rows) { rows_ = &rows; }
  bool IsLoaded() const override { return !widget_.isNull(); }
  void Load() override;
  void Refresh() override;
  void ShowModal() override;
  void Unload() override;
  frmOtherBarcode* Widget() const { return widget_; }

 private:
  QWidget* parent_;
  ContextRunner run_;
  capture::BarcodeForm* rows_ = nullptr;
  QPointer<frmOtherBarcode> widget_;
};

// The runner of events on the active program window of a host.
ContextRunner HostRunner(DialogHost* host);

}  // namespace kelvrin::ui
