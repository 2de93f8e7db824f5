#pragma once
// The window every instruction property dialog shares: a fixed tool window
// over the main window, a title bar without buttons, shown without taking
// the focus, its tab control "pnlProperty" filling it. A close by the user
// (Alt+F4, the window manager) is ignored; only unloading closes it.
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/dialogs/dialog_view.h"

class QTabWidget;
class QToolButton;

namespace kelvrin::ui {

// A window whose widgets mirror a dialog's plain controls: each binder
// registers how its widget shows its control's value.
class Refreshers {
 public:
  virtual ~Refreshers() = default;
  // Called by Refresh, in order: each binder copies its control's value
  // into its widget.
  void AddRefresher(std::function<void()> refresh) { refreshers_.push_back(std::move(refresh)); }
  // Shows the form's values. The binders block their widgets' signals; the
  // tab, the focus and the selection stay as the user left them.
  void Refresh();
  bool Refreshing() const { return refreshing_ > 0; }

 private:
  std::vector<std::function<void()>> refreshers_;
  int refreshing_ = 0;
};

class PropertyFrame : public QWidget, public Refreshers {
  Q_OBJECT
 public:
  // parent: the main window (may be null in tests).
  PropertyFrame(QWidget* parent, int caption);
  ~PropertyFrame() override;

  QTabWidget* pnlProperty() const { return pnlProperty_; }
  // A new tab page with the caption; controls are placed on it in twips.
  QWidget* AddTab(const QString& caption);
  // The dialog's record of the tab shown, kept as the user changes tabs.
  void SetTabSource(int* tab);
  void ShowFirstTab();

  // The shared dialog place (twips) with the fixed outer size.
  void Place(float left, float top);
  // Once the window manager's frame is known (after the first showing), the
  // outer size and place are kept as laid out, the frame included.
  void KeepPlace();

  // Closes and deletes the window.
  void Unload();

  // The window could not show because `modal` is up: it shows once no modal
  // window is left, unless it is hidden (put away) first.
  void ShowAfterModal(QWidget* modal);
  // Hidden on purpose: a show waiting for a modal window is dropped.
  void DropPendingShow();
  bool ShowPending() const { return showPending_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The frame to lay the window out by (remembered while it is hidden).
  QMargins Margins();
  void ApplyPlace();
  void ModalClosed();

  QPointer<QWidget> modal_;
  bool showPending_ = false;
  QTabWidget* pnlProperty_;
  int* tab_ = nullptr;
  bool unloading_ = false;
  float placeLeft_ = 0, placeTop_ = 0;
  bool placed_ = false;
  QMargins laidMargins_;
  QMargins knownMargins_;
  QPoint laidPos_;
};

// Places a child in twips within its parent.
void PlaceTwips(QWidget* widget, double left, double top, double width, double height);

// The spin buttons of a position box: two arrow buttons one above the
// other, taking no focus.
class SpinButtons : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButtons(QWidget* parent);
  QToolButton* Up() const { return up_; }
  QToolButton* Down() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

// The DialogView of a frame made on first load by `make`.
class QtDialogView : public DialogView {
 public:
  explicit QtDialogView(std::function<PropertyFrame*()> make) : make_(std::move(make)) {}
  ~QtDialogView() override;

  bool IsLoaded() const override { return !frame_.isNull(); }
  void Load() override;
  void Layout(const SharedState& state) override;
  void Show() override;
  void Hide() override;
  bool IsVisible() const override;
  float Top() const override;
  float Left() const override;
  void Refresh() override;
  void FocusPanel() override;
  void ShowFirstTab() override;
  void SetEditable(bool editable) override;
  void Unload() override;

  PropertyFrame* Frame() const { return frame_.data(); }

 private:
  std::function<PropertyFrame*()> make_;
  QPointer<PropertyFrame> frame_;
};

}  // namespace kelvrin::ui
