// The program window: the widget inside a QMdiSubWindow that puts the model
// list, the size box and the line grid together, shows what ProgramEditor
// decides and hands it the user's actions, and asks for file and print names.
#include "ui/editor/qt/frm_program.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

#include "model/instruction_types.h"
#include "model/files/settings_file.h"
#include "model/texts.h"
#include "qt/icons.h"
#include "qt/printing.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "qt/twips.h"
#include "qt/work_paths.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/instruction_search.h"
#include "ui/editor/qt/frm_print.h"
#include "ui/editor/qt/program_table_model.h"
#include "ui/editor/qt/program_windows.h"
#include "ui/qt/app_environment.h"

namespace kelvrin::ui {

namespace {

// The jobs of one Print command on a printer, or in one PDF file.
class QtPrintJobs : public PrintJobs {
 public:
  explicit QtPrintJobs(QPrinter& printer)
      : printer_(std::make_unique<QtPrinterDevice>(printer)), device_(*printer_) {}
  explicit QtPrintJobs(std::unique_ptr<PdfPrintout> pdf)
      : pdf_(std::move(pdf)), device_(pdf_->Device()) {}
  PrinterDevice& Device() override { return device_; }
  void EndJob() override { device_.EndDoc(); }
  void Finish(bool complete) override {
    if (pdf_ && !complete) {
      pdf_->Abandon();
    } else if (pdf_) {
      pdf_->Commit();
    } else if (!device_.Finish() && complete) {
      throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
    }
  }

 private:
  std::unique_ptr<QtPrinterDevice> printer_;
  std::unique_ptr<PdfPrintout> pdf_;
  QtPrinterDevice& device_;
};

}  // namespace

frmProgram::frmProgram(AppEnvironment& env, QWidget* parent)
    : QWidget(parent), env_(env), display_(env.display) {
  setObjectName(QStringLiteral("frmProgram"));
  setAttribute(Qt::WA_DeleteOnClose);
  ProgramEditor::Services services{*env.ui, *env.state, env.settings->Terminals, *env.dialogs,
                                  nullptr, nullptr};
  services.display = env.display;
  services.sim = env.sim;
  services.files = env.files;
  editor_ = std::make_unique<ProgramEditor>(services, *this);

  pnlToolBar_ = new QWidget(this);
  pnlToolBar_->setObjectName(QStringLiteral("pnlToolBar"));
  pnlToolBar_->setFixedHeight(TwipsToPixels(480));
  lblTerminal_ = new QLabel(UiText(Text::TerminalModel), pnlToolBar_);
  lblTerminal_->setObjectName(QStringLiteral("lblTerminal"));
  cmbTerminal_ = new QComboBox(pnlToolBar_);
  cmbTerminal_->setObjectName(QStringLiteral("cmbTerminal"));
  cmbTerminal_->setEditable(false);
  cmbTerminal_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (const auto& t : env.settings->Terminals) cmbTerminal_->addItem(FromAnsi(t.Name));
  cmbTerminal_->installEventFilter(this);
  Bytes_ = new QLineEdit(pnlToolBar_);
  Bytes_->setObjectName(QStringLiteral("Bytes"));
  Bytes_->setReadOnly(true);
  Bytes_->setFrame(false);
  Bytes_->setEnabled(false);
  Bytes_->setBackgroundRole(QPalette::Button);
  auto* bar = new QHBoxLayout(pnlToolBar_);
  bar->setContentsMargins(6, 2, 6, 2);
  bar->addWidget(lblTerminal_);
  bar->addWidget(cmbTerminal_);
  bar->addSpacing(12);
  bar->addWidget(Bytes_, 1);

  grid_ = new ProgramGrid(*this);
  grid_->setObjectName(QStringLiteral("grdProgram"));
  model_ = new ProgramTableModel(*editor_, this);
  delegate_ = new ProgramDelegate(*editor_, grid_);
  grid_->setModel(model_);
  grid_->setItemDelegate(delegate_);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(TwipsToPixels(400));
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, TwipsToPixels(600));
  grid_->setColumnWidth(1, TwipsToPixels(680));
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // One line shows selected, the current one: Copy, Cut and Delete act on it
  // alone.
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->setDragEnabled(true);
  grid_->setAcceptDrops(true);
  grid_->viewport()->setAcceptDrops(true);
  grid_->setDropIndicatorShown(false);
  grid_->setDragDropMode(QAbstractItemView::DragDrop);
  grid_->setWordWrap(true);
  grid_->setIconSize(QSize(16, 16));
  connect(delegate_, &ProgramDelegate::buttonClicked, this, &frmProgram::ButtonClick);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) { CurrentChanged(current); });
  connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) editor_->RowClicked(index.row() + 1);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pnlToolBar_);
  layout->addWidget(grid_, 1);

  lstFunction_ = new DropList(this);
  lstFunction_->setObjectName(QStringLiteral("lstFunction"));
  lstFunction_->SetEnterChooses(true);
  lstFunction_->setIconSize(QSize(16, 16));
  for (const int16_t type : kChoosableTypes) {
    auto* item = new QListWidgetItem(QIcon(TypePicture(type)),
                                     QString(UiText(FindInstructionType(type)->NameText)).remove(QLatin1Char('&')));
    item->setData(Qt::UserRole, type);
    lstFunction_->addItem(item);
  }
  lstFunction_->SetListSize(
      QSize(TwipsToPixels(2400), lstFunction_->sizeHintForRow(0) * static_cast<int>(kChoosableTypeCount) + 6));
  connect(lstFunction_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    lstFunction_->hide();
    editor_->ChangeType(static_cast<int16_t>(item->data(Qt::UserRole).toInt()));
  });
  lstFunction_->hide();

  lstJump_ = new DropList(this);
  lstJump_->setObjectName(QStringLiteral("lstJump"));
  lstJump_->SetListSize(TwipsSize(2400, 1800));
  lstJump_->hide();

  // A choice that cuts tables or registers asks first: that question waits
  // until the list has closed its popup and handed the choice over.
  connect(cmbTerminal_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (editor_->ModelChoiceAsks(index))
      PostToEventLoop(this, [this, index] { editor_->ChooseModel(index); });
    else
      editor_->ChooseModel(index);
  });

  resize(TwipsToPixels(5000), TwipsToPixels(4200));
  created_ = editor_->Create();
}

frmProgram::~frmProgram() {
  // The program window activated as this one closes drew its line's dialog
  // before this destructor ran, and this takes it away: the main window's
  // floating-window rules draw it again once this window is gone.
  if (env_.dialogs) env_.dialogs->UnloadAll();
  // The display is shared by the program windows: it goes with the last one,
  // so that nothing of a closed program stays on the screen or keeps the
  // commands enabled.
  if (display_ && !OtherProgramWindow()) display_->Unload();
  // The sub-window around this window is being destroyed too: the main
  // window's menus are set once it is gone, not from inside its destructor.
  MenuStateChanged();
}

bool frmProgram::OtherProgramWindow() const {
  // When the main window closes, the workspace deletes its sub-windows from
  // its base class's destructor: it is no longer a workspace then (the cast
  // sees the base class), and no other program window is left to draw.
  auto* area = qobject_cast<QMdiArea*>(static_cast<QObject*>(env_.mdiArea));
  if (!area) return false;
  for (QMdiSubWindow* sub : area->subWindowList()) {
    if (sub == frame_) continue;
    QWidget* widget = sub->widget();
    if (widget && widget != this && qobject_cast<frmProgram*>(widget)) return true;
  }
  return false;
}

void frmProgram::MenuStateChanged() {
  if (env_.setMenu && env_.mainWindow)
    QMetaObject::invokeMethod(
        env_.mainWindow, [setMenu = env_.setMenu] { setMenu(); }, Qt::QueuedConnection);
}

void frmProgram::LinesChanged() {
  const bool lines = editor_->xProgram().LineCount() > 0;
  if (lines == hadLines_) return;
  hadLines_ = lines;
  MenuStateChanged();
}

void frmProgram::CurrentChanged(const QModelIndex& current) {
  if (syncing_) return;
  editor_->UserRowChanged(current.isValid() ? current.row() + 1 : 0);
}

void frmProgram::PlaceList(DropList* list, int column) {
  const int position = editor_->Bookmark();
  if (position < 1) return;
  const QModelIndex index = model_->index(position - 1, column);
  grid_->scrollTo(index);
  const QRect cell = grid_->visualRect(index);
  const QRect button = ProgramDelegate::ButtonRect(cell);
  QWidget* viewport = grid_->viewport();
  list->SetButton(QRect(viewport->mapToGlobal(button.topLeft()), button.size()));
  const QScreen* screen = grid_->screen();
  list->setGeometry(DropListPlace(list->ListSize(),
                                  QRect(viewport->mapToGlobal(cell.topLeft()), cell.size()),
                                  screen ? screen->availableGeometry() : QRect()));
  list->show();
  list->raise();
  list->setFocus();
}

void frmProgram::MarkLineType() {
  // The line's own type is the current entry wherever the list opens, so
  // that Enter and the arrow keys start from it.
  const int position = editor_->Bookmark();
  const Program& program = editor_->xProgram();
  const int type = position >= 1 && position <= program.LineCount() && program.Line(position).Fnc
                       ? program.Line(position).Fnc->FncType
                       : 0;
  for (int i = 0; i < lstFunction_->count(); ++i) {
    if (lstFunction_->item(i)->data(Qt::UserRole).toInt() != type) continue;
    lstFunction_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    lstFunction_->scrollToItem(lstFunction_->item(i));
    return;
  }
  lstFunction_->clearSelection();
}

void frmProgram::ButtonClick(int column) {
  if (column == 1) {
    if (lstFunction_->isVisible()) {
      lstFunction_->hide();
      return;
    }
    if (editor_->Busy()) return;
    MarkLineType();
    PlaceList(lstFunction_, 1);
  } else if (column == 0) {
    if (lstJump_->isVisible()) {
      lstJump_->hide();
      return;
    }
    lstJump_->clear();
    for (const std::string& label : editor_->JumpingLines()) lstJump_->addItem(FromAnsi(label));
    PlaceList(lstJump_, 0);
  }
}

void frmProgram::DropLine(const QMimeData* mime, int row, bool copy) {
  QByteArray data = mime->data(QString::fromLatin1(kLineMimeType));
  const qsizetype cut = data.indexOf('\n');
  if (cut < 0) return;
  const bool mine = data.left(cut) == QByteArray::number(reinterpret_cast<quintptr>(this));
  if (!mine) {
    // A line of another window is neither moved nor copied. The drag has
    // ended all the same, and the window the user works in shows its
    // current line's dialog, which the drag put away, as a drop within one
    // window does.
    editor_->EndDrag();
    QMdiSubWindow* current = env_.mdiArea ? CurrentSubWindow(*env_.mdiArea) : nullptr;
    if (auto* active = current ? qobject_cast<frmProgram*>(current->widget()) : nullptr)
      active->Editor().ShowCurrentLine();
    return;
  }
  QByteArray label = data.mid(cut + 1);
  editor_->DropLine(std::string(label.constData(), static_cast<size_t>(label.size())), row, copy);
}

bool frmProgram::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmbTerminal_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    editor_->OnDeleteKey();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- EditorView ----

void frmProgram::RowsInserted(int32_t position, int32_t count) {
  model_->Inserted(position, count);
  LinesChanged();
}
void frmProgram::RowsRemoved(int32_t position, int32_t count) {
  syncing_ = true;
  model_->Removed(position, count);
  syncing_ = false;
  LinesChanged();
}
void frmProgram::RowMoved(int32_t from, int32_t to) {
  syncing_ = true;
  model_->Moved(from, to);
  syncing_ = false;
}
void frmProgram::RowsChanged(int32_t first, int32_t last) { model_->Changed(first, last); }
void frmProgram::RowsReset() {
  syncing_ = true;
  model_->Reset();
  syncing_ = false;
  LinesChanged();
}

void frmProgram::ShowCurrentRow(int32_t position) {
  syncing_ = true;
  if (position < 1) {
    grid_->selectionModel()->clearCurrentIndex();
  } else {
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 2;
    QModelIndex index = model_->index(position - 1, column);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    grid_->scrollTo(index);
  }
  syncing_ = false;
}

void frmProgram::ShowCurrentRowLater(std::function<void()> show) {
  // Posted: it runs in the event loop's next turn, which the run lets come
  // every few milliseconds; gone with the window.
  Post(std::move(show));
}

void frmProgram::ShowSizeLater(std::function<void()> show) {
  // Posted, as the row of a run: the change that asks is done by then.
  Post(std::move(show));
}

void frmProgram::Post(std::function<void()> work) { PostToEventLoop(this, std::move(work)); }

void frmProgram::FocusGrid() { grid_->setFocus(); }

void frmProgram::SetCaption(const std::string& caption) {
  setWindowTitle(ShownPath(caption));
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(ShownPath(caption));
}

void frmProgram::SetSizeText(const std::string& text) { Bytes_->setText(FromAnsi(text)); }

void frmProgram::SetEnabled(bool enabled) {
  grid_->setEnabled(enabled);
  cmbTerminal_->setEnabled(enabled);
  // A run starts or ends: Start, Step and End change. The run is marked as
  // going on only after the window is disabled, so the menus look later.
  MenuStateChanged();
}

void frmProgram::ShowModel(int index) {
  QSignalBlocker block(cmbTerminal_);
  cmbTerminal_->setCurrentIndex(index);
}

void frmProgram::SetCellText(const std::string& text) {
  if (QLineEdit* edit = delegate_->CurrentEditor()) edit->setText(FromAnsi(text));
}

std::string frmProgram::CellText() const {
  QLineEdit* edit = delegate_->CurrentEditor();
  return edit ? ToAnsi(edit->text()) : std::string();
}

int frmProgram::CellCaret() const {
  QLineEdit* edit = delegate_->CurrentEditor();
  return edit ? static_cast<int>(ToAnsi(edit->text().left(edit->cursorPosition())).size()) : 0;
}

std::string frmProgram::CellSelectedText() const {
  QLineEdit* edit = delegate_->CurrentEditor();
  return edit ? ToAnsi(edit->selectedText()) : std::string();
}

void frmProgram::DeleteCellSelection() {
  if (QLineEdit* edit = delegate_->CurrentEditor()) edit->del();
}

std::optional<std::string> frmProgram::AskSaveName(const std::string& proposed, bool exportText) {
  FileDialog dialog(this, UiText(Text::SaveAsTitle));
  dialog.setObjectName(QStringLiteral("dlgSaveAs"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(
      FileDialogFilter(UiText(exportText ? Text::ExportFileFilter : Text::ProgramAppFileFilter)));
  dialog.setDirectory(WorkPath(*env_.settings, exportText ? ".exw" : ".app"));
  dialog.selectFile(FromPath(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToPath(dialog.selectedFiles().first());
}

void frmProgram::RememberFolder(const std::string& path, bool exportText) {
  RememberWorkPath(*env_.settings, FromPath(path), exportText ? ".exw" : ".app");
}

PrintChoice frmProgram::AskPrintChoice() {
  frmPrint dialog(this);
  dialog.exec();
  return dialog.Choice();
}

std::unique_ptr<PrintJobs> frmProgram::StartPrinting() {
  if (!env_.printer) throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
  QPrinter& printer = *env_.printer;
  // The PDF file is the printer when the user chose it in the print setup,
  // and when the system has no printer at all.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QString file = AskPdfName();
    if (file.isEmpty()) return nullptr;
    auto pdf = std::make_unique<PdfPrintout>(printer);
    pdf->Open(ToPath(file));
    return std::make_unique<QtPrintJobs>(std::move(pdf));
  }
  return std::make_unique<QtPrintJobs>(printer);
}

QString frmProgram::AskPdfName() {
  // Beside the program's file, named after it; a new program's in the
  // documents folder.
  const std::string caption = editor_->Caption();
  const size_t slash = caption.find_last_of('/');
  std::string name = slash == std::string::npos ? caption : caption.substr(slash + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  QString folder;
  if (slash != std::string::npos) {
    folder = FromPath(caption.substr(0, slash + 1));
  } else {
    folder = WorkPath(*env_.settings, ".pdf");
  }
  FileDialog dialog(this, UiText(Text::PrintToPdfTitle), folder,
                    FileDialogFilter(UiText(Text::PdfFileFilter)));
  dialog.setObjectName(QStringLiteral("dlgPrintToPdf"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // A new file: its name is proposed as the user reads it, which Qt can
  // also write.
  dialog.selectFile(ShownPath(name + ".pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace kelvrin::ui
