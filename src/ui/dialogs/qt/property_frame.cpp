#include "ui/dialogs/qt/property_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "model/shared_state.h"
#include "qt/floating.h"
#include "qt/floating_showing.h"
#include "qt/qt_text.h"
#include "qt/twips.h"

namespace kelvrin::ui {

PropertyFrame::PropertyFrame(QWidget* parent, int caption)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  setWindowTitle(UiText(caption));
  // The places are laid out for a small dialog font; larger system fonts
  // would cut the captions.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
  pnlProperty_ = new QTabWidget(this);
  pnlProperty_->setObjectName(QStringLiteral("pnlProperty"));
  pnlProperty_->setFocusPolicy(Qt::StrongFocus);
  // Four tab captions must fit the fixed width side by side.
  pnlProperty_->tabBar()->setUsesScrollButtons(false);
  pnlProperty_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 6px; }"));
  pnlProperty_->setGeometry(rect());
}

PropertyFrame::~PropertyFrame() = default;

QWidget* PropertyFrame::AddTab(const QString& caption) {
  auto* page = new QWidget;
  pnlProperty_->addTab(page, caption);
  return page;
}

void Refreshers::Refresh() {
  ++refreshing_;
  for (auto& refresh : refreshers_) refresh();
  --refreshing_;
}

void PropertyFrame::SetTabSource(int* tab) {
  tab_ = tab;
  connect(pnlProperty_, &QTabWidget::currentChanged, this, [this](int index) {
    if (tab_) *tab_ = index;
  });
}

void PropertyFrame::ShowFirstTab() {
  pnlProperty_->setCurrentIndex(0);
  if (tab_) *tab_ = 0;
}

void PropertyFrame::Place(float left, float top) {
  placeLeft_ = left;
  placeTop_ = top;
  placed_ = true;
  ApplyPlace();
}

QMargins PropertyFrame::Margins() {
  const QMargins own = FrameMargins(this);
  if (!own.isNull()) {
    knownMargins_ = own;
    return own;
  }
  // Hidden, the window may have no frame as far as the toolkit knows: the
  // one the window manager drew around it before, or, before its first
  // showing, the one around the main window, which it draws much the same.
  // Laid out by a frame of none, the window would show larger.
  if (!knownMargins_.isNull() || !parentWidget()) return knownMargins_;
  return FrameMargins(parentWidget()->window());
}

void PropertyFrame::ApplyPlace() {
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  SharedState place;
  place.nDialogLeft = placeLeft_;
  place.nDialogTop = placeTop_;
  laidMargins_ = Margins();
  LayoutPropertyForm(this, place, laidMargins_);
  // The user cannot resize a property dialog.
  setFixedSize(size());
  laidPos_ = pos();
}

bool PropertyFrame::event(QEvent* event) {
  const bool done = QWidget::event(event);
  // The window manager's frame is known only once the window is shown: the
  // outer size and place are kept as laid out, the frame included.
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) KeepPlace();
  return done;
}

void PropertyFrame::KeepPlace() {
  if (!placed_ || !isVisible()) return;
  const QMargins own = FrameMargins(this);
  if (own.isNull() || own == laidMargins_) return;
  // Not when the window was moved since (by the user).
  if (pos() == laidPos_) {
    ApplyPlace();
  } else {
    knownMargins_ = own;
    laidMargins_ = own;
  }
}

void PropertyFrame::Unload() {
  unloading_ = true;
  close();
  deleteLater();
}

void PropertyFrame::ShowAfterModal(QWidget* modal) {
  showPending_ = true;
  if (modal_ == modal) return;
  if (modal_) modal_->removeEventFilter(this);
  modal_ = modal;
  modal->installEventFilter(this);
  connect(modal, &QObject::destroyed, this, &PropertyFrame::ModalClosed, Qt::UniqueConnection);
}

void PropertyFrame::DropPendingShow() { showPending_ = false; }

bool PropertyFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == modal_ && event->type() == QEvent::Hide) {
    // The modal loop has not ended yet when its window hides: look again
    // once it has.
    QTimer::singleShot(0, this, &PropertyFrame::ModalClosed);
  }
  return QWidget::eventFilter(watched, event);
}

void PropertyFrame::ModalClosed() {
  if (modal_ && !modal_->isVisible()) {
    modal_->removeEventFilter(this);
    modal_.clear();
  }
  if (!showPending_ || modal_) return;
  // A modal window under the one that closed keeps it waiting.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    ShowAfterModal(modal);
    return;
  }
  showPending_ = false;
  ShowWithoutActivating(this);
  KeepPlace();
}

void PropertyFrame::closeEvent(QCloseEvent* event) {
  if (!unloading_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void PlaceTwips(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(TwipsRect(left, top, width, height));
}

SpinButtons::SpinButtons(QWidget* parent) : QWidget(parent) {
  up_ = new QToolButton(this);
  up_->setObjectName(QStringLiteral("UpButton"));
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(this);
  down_->setObjectName(QStringLiteral("DownButton"));
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
  }
}

void SpinButtons::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

QtDialogView::~QtDialogView() {
  if (frame_) delete frame_.data();
}

void QtDialogView::Load() {
  if (frame_) return;
  frame_ = make_();
}

void QtDialogView::Layout(const SharedState& state) {
  if (frame_) frame_->Place(state.nDialogLeft, state.nDialogTop);
}

void QtDialogView::Show() {
  if (!frame_) return;
  // With a modal window open the dialog stays hidden (still filled) and
  // shows when the modal window has closed.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    frame_->ShowAfterModal(modal);
    return;
  }
  frame_->DropPendingShow();
  ShowWithoutActivating(frame_);
  frame_->KeepPlace();
}

void QtDialogView::Hide() {
  if (!frame_) return;
  frame_->DropPendingShow();
  frame_->hide();
}

bool QtDialogView::IsVisible() const { return frame_ && frame_->isVisible(); }

float QtDialogView::Top() const { return frame_ ? static_cast<float>(PixelsToTwips(frame_->y())) : 0; }

float QtDialogView::Left() const {
  return frame_ ? static_cast<float>(PixelsToTwips(frame_->x())) : 0;
}

void QtDialogView::Refresh() {
  if (frame_) frame_->Refresh();
}

void QtDialogView::ShowFirstTab() {
  if (frame_) frame_->ShowFirstTab();
}

void QtDialogView::FocusPanel() {
  if (frame_ && frame_->isVisible()) frame_->pnlProperty()->setFocus(Qt::OtherFocusReason);
}

void QtDialogView::SetEditable(bool editable) {
  // The tab control holds every control: disabled as a whole, it leaves the
  // states its own controls were given (a kind's inputs, a tab) as they are.
  if (frame_) frame_->pnlProperty()->setEnabled(editable);
}

void QtDialogView::Unload() {
  if (!frame_) return;
  PropertyFrame* frame = frame_.data();
  frame_.clear();
  frame->hide();
  frame->Unload();
}

}  // namespace kelvrin::ui
