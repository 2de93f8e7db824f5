#pragma once
// The about box: the program's name, version and copyright, a short
// description and the project's web address as a link.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kelvrin::ui {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* Picture1;
  QLabel* Picture2;
  QLabel* lbl1;
  QLabel* lbl2;
  QLabel* lbl3;
  QLabel* lbl4;
  QPushButton* cmdOk;
  QLabel* lblWebLink;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void SetUnderline(bool on);
};

}  // namespace kelvrin::ui
