/*
 * Builds the table editor window around a TableEditor model. The window has two tabs: tables
 * (number, name, maximum records, EAN128) and fields (number, name, type, length, alignment, fill,
 * character range). Typing and list choices go straight into the model's fields. Buttons and
 * arrows go through Act: this first runs the focused box's leaving rules, then the model
 * operation, then AfterAction. AfterAction copies the model back with Sync, moves the focus where
 * the model asks, and closes the window when the model says so. Focus moves between boxes run the
 * leaving rules later through the event loop, and closing_ stops all of this once the window is
 * closing.
 */
#include "ui/settings/qt/frm_editor_tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/program.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"

namespace kelvrin::ui {

namespace {

QLabel* Label(QWidget* parent, const char* name, int text) {
  auto* l = new QLabel(UiText(text), parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

QLineEdit* TextBox(QWidget* parent, const char* name, int maxTyped, bool digits, bool right) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(QLatin1String(name));
  BindEditorBox(b, maxTyped, digits);
  if (right) b->setAlignment(Qt::AlignRight);
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(UiText(text), parent);
  b->setObjectName(QLatin1String(name));
  // Without auto-default, Enter in a box does not press the button.
  b->setAutoDefault(false);
  // A click leaves the focus where it is, so the action can run the
  // leaving rules of the focused box first.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType arrow) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setArrowType(arrow);
  // The arrows never take the focus, so a click leaves it in the box whose leaving rules Act runs
  // first.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

template <size_t N>
QComboBox* List(QWidget* parent, const char* name, const int (&texts)[N]) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  // Items follow the order of the text array, so an item's index is its position in that array,
  // which is how the model reads it.
  for (int t : texts) c->addItem(UiText(t));
  return c;
}

// The number box with its two arrows, side by side.
QWidget* SpinRow(QWidget* parent, QLineEdit* box, QToolButton* down, QToolButton* up) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  // The box and arrows were created on the tab page and are moved into the row widget here.
  box->setParent(w);
  down->setParent(w);
  up->setParent(w);
  box->setFixedWidth(48);
  h->addWidget(box);
  h->addWidget(down);
  h->addWidget(up);
  h->addStretch();
  return w;
}

}  // namespace

frmEditorTables::frmEditorTables(Context& ctx, QWidget* parent)
    : SettingsFrame(ctx, parent, Text::TablesTitle, false), model_(ctx) {
  setObjectName(QStringLiteral("frmEditorTables"));
  Build();
  model_.Load();
  Sync();
  EndLoad();
}

void frmEditorTables::Build() {
  using settings::TableEditor;
  tabG = new QTabWidget(this);
  tabG->setObjectName(QStringLiteral("tabG"));

  // ---- tab 0: tables
  auto* tables = new QWidget;
  auto* g0 = new QGridLayout(tables);
  // Up to 3 typed characters, digits only, right-aligned.
  txtTableNumber = TextBox(tables, "txtTableNumber", 3, true, true);
  HScrollTableDown = Arrow(tables, "HScrollTableDown", Qt::LeftArrow);
  HScrollTableUp = Arrow(tables, "HScrollTableUp", Qt::RightArrow);
  cmdAddTable = Button(tables, "cmdAddTable", Text::AddTable);
  cmdRemoveTable = Button(tables, "cmdRemoveTable", Text::RemoveTable);
  txtTableName = TextBox(tables, "txtTableName", 8, false, false);
  txtTableMax = TextBox(tables, "txtTableMax", 6, true, true);
  CheckEAN128 = new QCheckBox(QStringLiteral("EAN128"), tables);
  CheckEAN128->setObjectName(QStringLiteral("CheckEAN128"));
  g0->addWidget(Label(tables, "lblTableNumber", Text::NumberCaption), 0, 0);
  g0->addWidget(SpinRow(tables, txtTableNumber, HScrollTableDown, HScrollTableUp), 0, 1);
  g0->addWidget(cmdAddTable, 0, 3);
  g0->addWidget(cmdRemoveTable, 1, 3);
  g0->addWidget(Label(tables, "lblTableName", Text::NameCaption), 2, 0);
  g0->addWidget(txtTableName, 2, 1);
  g0->addWidget(CheckEAN128, 2, 3);
  g0->addWidget(Label(tables, "lblTableMax", Text::MaximumRecords), 3, 0);
  g0->addWidget(txtTableMax, 3, 1);
  g0->addWidget(Label(tables, "lblTableRecords", Text::RecordsUnit), 3, 2);
  g0->setColumnStretch(2, 1);
  g0->setRowStretch(4, 1);
  tabG->addTab(tables, UiText(Text::GeneralTab));

  // ---- tab 1: fields
  auto* fields = new QWidget;
  auto* g1 = new QGridLayout(fields);
  txtFieldNumber = TextBox(fields, "txtFieldNumber", 3, true, true);
  HScrollFieldDown = Arrow(fields, "HScrollFieldDown", Qt::LeftArrow);
  HScrollFieldUp = Arrow(fields, "HScrollFieldUp", Qt::RightArrow);
  cmdAddField = Button(fields, "cmdAddField", Text::AddField);
  cmdRemoveField = Button(fields, "cmdRemoveField", Text::RemoveField);
  txtFieldName = TextBox(fields, "txtFieldName", 10, false, false);
  cmbFieldType = List(fields, "cmbFieldType", TableEditor::kTypeTexts);
  grpField = new QGroupBox(UiText(Text::NormalField), fields);
  grpField->setObjectName(QStringLiteral("grpField"));
  auto* gg = new QGridLayout(grpField);
  txtFieldLen = TextBox(grpField, "txtFieldLen", 2, true, true);
  txtFieldLen->setFixedWidth(48);
  cmbFieldAlign = List(grpField, "cmbFieldAlign", TableEditor::kAlignTexts);
  cmbFieldFill = List(grpField, "cmbFieldFill", TableEditor::kFillTexts);
  txtFieldFrom = TextBox(grpField, "txtFieldFrom", 1, false, false);
  txtFieldTo = TextBox(grpField, "txtFieldTo", 1, false, false);
  txtFieldFrom->setFixedWidth(32);
  txtFieldTo->setFixedWidth(32);
  gg->addWidget(Label(grpField, "lblFieldLen", Text::FieldLength), 0, 0);
  gg->addWidget(txtFieldLen, 0, 1);
  gg->addWidget(Label(grpField, "lblFieldAlign", Text::FieldAlignment), 1, 0);
  gg->addWidget(cmbFieldAlign, 1, 1, 1, 3);
  gg->addWidget(Label(grpField, "lblFieldFill", Text::FieldFill), 2, 0);
  gg->addWidget(cmbFieldFill, 2, 1, 1, 3);
  gg->addWidget(Label(grpField, "lblFieldFrom", Text::LowestCharacter), 3, 0);
  gg->addWidget(txtFieldFrom, 3, 1);
  gg->addWidget(Label(grpField, "lblFieldTo", Text::HighestCharacter), 3, 2);
  gg->addWidget(txtFieldTo, 3, 3);
  gg->setColumnStretch(4, 1);
  g1->addWidget(Label(fields, "lblFieldNumber", Text::NumberCaption), 0, 0);
  g1->addWidget(SpinRow(fields, txtFieldNumber, HScrollFieldDown, HScrollFieldUp), 0, 1);
  g1->addWidget(cmdAddField, 0, 3);
  g1->addWidget(cmdRemoveField, 1, 3);
  g1->addWidget(Label(fields, "lblFieldName", Text::NameCaption), 2, 0);
  g1->addWidget(txtFieldName, 2, 1);
  g1->addWidget(Label(fields, "lblFieldType", Text::FieldTypeCaption), 3, 0);
  g1->addWidget(cmbFieldType, 3, 1);
  g1->addWidget(grpField, 4, 0, 1, 4);
  g1->setColumnStretch(2, 1);
  tabG->addTab(fields, UiText(Text::Fields));

  auto* v = new QVBoxLayout(this);
  v->addWidget(tabG);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  v->addLayout(buttons);
  // OK and Cancel also keep the focus on a click, so OK's Act runs the focused box's leaving rules
  // before Ok.
  cmdOk->setFocusPolicy(Qt::TabFocus);
  cmdCancel->setFocusPolicy(Qt::TabFocus);

  // Maps each box and list to the model's Box value; it is used for entering, leaving and focus
  // requests.
  boxes_ = {{txtTableNumber, Box::TableNumber}, {txtTableName, Box::TableName},
            {txtTableMax, Box::TableMax},       {txtFieldNumber, Box::FieldNumber},
            {txtFieldName, Box::FieldName},     {txtFieldLen, Box::FieldLen},
            {txtFieldFrom, Box::FieldFrom},     {txtFieldTo, Box::FieldTo},
            {cmbFieldType, Box::FieldType},     {cmbFieldAlign, Box::FieldAlign},
            {cmbFieldFill, Box::FieldFill}};
  // Only these controls are filtered; buttons and arrows are not.
  for (auto& [w, box] : boxes_) w->installEventFilter(this);

  // Typed texts reach the model at once; they reach the program only when
  // written back.
  auto text = [](QLineEdit* b) { return ToAnsi(b->text()); };
  connect(txtTableNumber, &QLineEdit::textEdited, this, [=, this] {
    model_.SetTableNumberText(text(txtTableNumber));
    // The table number changes whether a field can be added, so that button is updated at once,
    // without a full Sync.
    cmdAddField->setEnabled(model_.cmdAddFieldEnabled);
  });
  connect(txtTableName, &QLineEdit::textEdited, this, [=, this] { model_.txtTableName = text(txtTableName); });
  connect(txtTableMax, &QLineEdit::textEdited, this, [=, this] { model_.txtTableMax = text(txtTableMax); });
  connect(txtFieldNumber, &QLineEdit::textEdited, this, [=, this] { model_.txtFieldNumber = text(txtFieldNumber); });
  connect(txtFieldName, &QLineEdit::textEdited, this, [=, this] { model_.txtFieldName = text(txtFieldName); });
  connect(txtFieldLen, &QLineEdit::textEdited, this, [=, this] { model_.txtFieldLen = text(txtFieldLen); });
  connect(txtFieldFrom, &QLineEdit::textEdited, this, [=, this] { model_.txtFieldFrom = text(txtFieldFrom); });
  connect(txtFieldTo, &QLineEdit::textEdited, this, [=, this] { model_.txtFieldTo = text(txtFieldTo); });
  // activated fires only on a user choice, not when Sync sets the index. A type change can alter
  // the enabling, so a full Sync follows.
  connect(cmbFieldType, &QComboBox::activated, this, [this](int i) {
    model_.SelectFieldType(i);
    Sync();
  });
  connect(cmbFieldAlign, &QComboBox::activated, this, [this](int i) { model_.cmbFieldAlign = i; });
  connect(cmbFieldFill, &QComboBox::activated, this, [this](int i) { model_.cmbFieldFill = i; });
  // clicked carries the new state, which is given to the model before its click rule runs.
  connect(CheckEAN128, &QCheckBox::clicked, this, [this](bool ticked) {
    model_.CheckEAN128 = ticked;
    model_.CheckEAN128_Click();
    Sync();
  });
  connect(tabG, &QTabWidget::currentChanged, this, [this](int i) { model_.tab = i; });

  using TE = settings::TableEditor;
  // The arrows step the number by -1 or +1, through the same leaving rules as the buttons.
  connect(HScrollTableDown, &QToolButton::clicked, this, [this] { Act(&TE::StepTable, -1); });
  connect(HScrollTableUp, &QToolButton::clicked, this, [this] { Act(&TE::StepTable, +1); });
  connect(HScrollFieldDown, &QToolButton::clicked, this, [this] { Act(&TE::StepField, -1); });
  connect(HScrollFieldUp, &QToolButton::clicked, this, [this] { Act(&TE::StepField, +1); });
  connect(cmdAddTable, &QPushButton::clicked, this, [this] { Act(&TE::cmdAddTable_Click); });
  connect(cmdRemoveTable, &QPushButton::clicked, this, [this] { Act(&TE::cmdRemoveTable_Click); });
  connect(cmdAddField, &QPushButton::clicked, this, [this] { Act(&TE::cmdAddField_Click); });
  connect(cmdRemoveField, &QPushButton::clicked, this, [this] { Act(&TE::cmdRemoveField_Click); });
  connect(cmdOk, &QPushButton::clicked, this, [this] { Act(&TE::Ok); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    // Cancel skips the leaving rules; the model only learns that the user cancelled.
    model_.Cancel();
    AfterAction();
  });
}

QWidget* frmEditorTables::widgetOf(Box box) const {
  // A linear search, giving null for a Box with no control.
  for (const auto& [w, b] : boxes_)
    if (b == box) return w;
  return nullptr;
}

void frmEditorTables::Sync() {
  const auto& m = model_;
  auto setText = [](QLineEdit* box, const std::string& text) {
    const QString t = FromAnsi(text);
    // The text is set only when it differs, which keeps the cursor and selection of a box being
    // typed in.
    if (box->text() != t) box->setText(t);
  };
  // Each control is blocked until Sync returns, so setting values emits no currentChanged or
  // similar signals back into the model.
  std::vector<QSignalBlocker> blockers;
  for (QObject* o : std::initializer_list<QObject*>{tabG, txtTableNumber, txtTableName, txtTableMax,
                                                   CheckEAN128, txtFieldNumber, txtFieldName,
                                                   cmbFieldType, txtFieldLen, cmbFieldAlign,
                                                   cmbFieldFill, txtFieldFrom, txtFieldTo})
    blockers.emplace_back(o);
  // An empty model caption falls back to the window's default title.
  setWindowTitle(m.Caption.empty() ? UiText(Text::TablesTitle) : FromAnsi(m.Caption));
  tabG->setCurrentIndex(m.tab);
  setText(txtTableNumber, m.txtTableNumber);
  setText(txtTableName, m.txtTableName);
  setText(txtTableMax, m.txtTableMax);
  CheckEAN128->setChecked(m.CheckEAN128);
  setText(txtFieldNumber, m.txtFieldNumber);
  setText(txtFieldName, m.txtFieldName);
  cmbFieldType->setCurrentIndex(m.cmbFieldType);
  setText(txtFieldLen, m.txtFieldLen);
  cmbFieldAlign->setCurrentIndex(m.cmbFieldAlign);
  cmbFieldFill->setCurrentIndex(m.cmbFieldFill);
  setText(txtFieldFrom, m.txtFieldFrom);
  setText(txtFieldTo, m.txtFieldTo);

  txtTableNumber->setEnabled(m.txtTableNumberEnabled);
  HScrollTableDown->setEnabled(m.HScrollTableEnabled);
  HScrollTableUp->setEnabled(m.HScrollTableEnabled);
  txtTableName->setEnabled(m.txtTableNameEnabled);
  txtTableMax->setEnabled(m.txtTableMaxEnabled);
  CheckEAN128->setEnabled(m.CheckEAN128Enabled);
  cmdAddTable->setEnabled(m.cmdAddTableEnabled);
  cmdRemoveTable->setEnabled(m.cmdRemoveTableEnabled);
  txtFieldNumber->setEnabled(m.txtFieldNumberEnabled);
  HScrollFieldDown->setEnabled(m.HScrollFieldEnabled);
  HScrollFieldUp->setEnabled(m.HScrollFieldEnabled);
  txtFieldName->setEnabled(m.txtFieldNameEnabled);
  cmbFieldType->setEnabled(m.cmbFieldTypeEnabled);
  grpField->setEnabled(m.grpFieldEnabled);
  txtFieldLen->setEnabled(m.txtFieldLenEnabled);
  cmdAddField->setEnabled(m.cmdAddFieldEnabled);
  cmdRemoveField->setEnabled(m.cmdRemoveFieldEnabled);
}

bool frmEditorTables::LeaveFocused() {
  auto it = boxes_.find(focusWidget());
  // With no box focused there are no leaving rules to run, so the action may go on.
  if (it == boxes_.end()) return true;
  return model_.LeaveBox(it->second);
}

void frmEditorTables::Act(void (settings::TableEditor::*op)()) {
  // The operation runs only when the leaving rules accept. AfterAction runs in either case, so a
  // refusal's focus request is still carried out.
  if (LeaveFocused()) (model_.*op)();
  AfterAction();
}

void frmEditorTables::Act(void (settings::TableEditor::*op)(int), int arg) {
  if (LeaveFocused()) (model_.*op)(arg);
  AfterAction();
}

void frmEditorTables::AfterAction() {
  using Closed = settings::TableEditor::Closed;
  Sync();
  if (model_.focusRequest != Box::None) {
    if (QWidget* w = widgetOf(model_.focusRequest)) {
      w->setFocus(Qt::OtherFocusReason);
      // A refused name is selected, to be typed over.
      if (auto* box = qobject_cast<QLineEdit*>(w)) box->selectAll();
    }
    // Each focus request is used once and then cleared.
    model_.focusRequest = Box::None;
  }
  // closing_ makes sure accept or reject runs only once, even when a later action again reports
  // closed.
  if (model_.closed == Closed::No || closing_) return;
  closing_ = true;
  if (model_.closed == Closed::Cancel)
    reject();
  else
    accept();
}

void frmEditorTables::RunLeave(QWidget* box) {
  // Leaving rules are skipped once the window is closing or hidden.
  if (closing_ || !isVisible()) return;
  auto it = boxes_.find(box);
  if (it == boxes_.end()) return;
  model_.LeaveBox(it->second);
  AfterAction();
}

bool frmEditorTables::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  auto it = boxes_.find(w);
  // Controls not in the map, and every event while closing, pass straight to the base filter.
  if (it == boxes_.end() || closing_) return SettingsFrame::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    model_.EnterBox(it->second);
  } else if (event->type() == QEvent::FocusOut) {
    // Only a move to another control of the editor runs the leaving rules;
    // the focus going to a message box or another window does not.
    QWidget* next = QApplication::focusWidget();
    // The rules run only when the focus moves to another control inside this window, and not for a
    // popup such as a list's drop-down.
    if (next && next != w && isAncestorOf(next) &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      // The rules may refuse with a box: not from inside the focus change.
      PostToEventLoop(this, [this, w] {
        // If the focus has come back to the same box by then, it was not really left.
        if (focusWidget() != w) RunLeave(w);
      });
    }
  }
  return SettingsFrame::eventFilter(watched, event);
}

void frmEditorTables::OnUnload() {
  // closing_ is set first, so focus-outs caused by the unload run no leaving rules; the model's
  // answer is kept in bookChange_.
  closing_ = true;
  bookChange_ = model_.Unload();
}

// ---- the operations the further-symbologies dialog calls

bool frmEditorTables::AppendTable(const std::string& name, int32_t maxRecords) {
  // Each of these operations refreshes the controls after the model has changed.
  bool done = model_.AppendTable(name, maxRecords);
  Sync();
  return done;
}

int frmEditorTables::OnTableEnabled() {
  int n = model_.OnTableEnabled();
  Sync();
  return n;
}

void frmEditorTables::OnTableDisplay(int& n) {
  // n is passed by reference to the model, which may change it before Sync.
  model_.OnTableDisplay(n);
  Sync();
}

void frmEditorTables::cmdAddField_Click() {
  model_.cmdAddField_Click();
  Sync();
}

void frmEditorTables::SetAddTableEnabled(bool enabled) {
  model_.cmdAddTableEnabled = enabled;
  Sync();
}

void frmEditorTables::SetCheckEAN128(bool ticked) {
  model_.CheckEAN128 = ticked;
  Sync();
}

void frmEditorTables::CheckEAN128_Click() {
  model_.CheckEAN128_Click();
  Sync();
}

void frmEditorTables::SetTab(int tab) {
  model_.tab = tab;
  Sync();
}

}  // namespace kelvrin::ui
