/*
 * Builds the terminal options dialog: four tabs of lists and text boxes, the fourth built but
 * hidden, each mirroring a field of an OptionsEditor model. The constructor loads the model and
 * copies its selections and texts into the controls. Only then does it connect the controls, so
 * that later edits write back into the model. lists_ pairs every combo with its CodedList, which
 * lets SyncLists reset all selections in one pass. The ID and delay boxes run the model's leave
 * rules on focus-out through eventFilter. OK pushes both boxes once more, calls the model's Ok and
 * accepts, and every way of closing ends in OnUnload.
 */
#include "ui/settings/qt/frm_options.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/texts.h"
#include "qt/fonts.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {

namespace {

QLabel* Label(const char* name, int text) {
  auto* l = new QLabel(UiText(text));
  l->setObjectName(QLatin1String(name));
  return l;
}

// Items are added in entry order, so a combo index equals the position in the entry list. That is
// the index the model's CodedList stores; each entry's code rides along only as item data.
QComboBox* List(const char* name, const settings::EntryList& entries) {
  auto* c = new QComboBox;
  c->setObjectName(QLatin1String(name));
  for (const auto& e : entries) c->addItem(UiText(e.text), static_cast<int>(e.code));
  return c;
}

// Digit boxes are right-aligned and narrowed to 48 pixels; BindEditorBox applies the typed-length
// limit and the character filter.
QLineEdit* Box(const char* name, int maxTyped, bool digits) {
  auto* b = new QLineEdit;
  b->setObjectName(QLatin1String(name));
  BindEditorBox(b, maxTyped, digits);
  if (digits) {
    b->setAlignment(Qt::AlignRight);
    b->setFixedWidth(48);
  }
  return b;
}

}  // namespace

// Passing true makes a window-manager close act as Cancel.
frmOptions::frmOptions(Context& ctx, QWidget* parent)
    : SettingsFrame(ctx, parent, Text::OptionsTitle, true), model_(ctx) {
  setObjectName(QStringLiteral("frmOptions"));
  TabG = new QTabWidget(this);
  TabG->setObjectName(QStringLiteral("TabG"));
  using namespace settings;

  auto* t0 = new QWidget;
  auto* f0 = new QFormLayout(t0);
  cmbBaudRate = List("cmbBaudRate", BaudRateEntries());
  cmbDataBits = List("cmbDataBits", DataBitsEntries());
  cmbParity = List("cmbParity", ParityEntries());
  cmbComunication = List("cmbComunication", ComunicationEntries());
  cmbInterface = List("cmbInterface", InterfaceEntries());
  f0->addRow(Label("lblBaudRate", Text::BaudRate), cmbBaudRate);
  f0->addRow(Label("lblDataBits", Text::DataBits), cmbDataBits);
  f0->addRow(Label("lblParity", Text::Parity), cmbParity);
  f0->addRow(Label("lblComunication", Text::Communication), cmbComunication);
  f0->addRow(Label("lblInterface", Text::Interface), cmbInterface);
  TabG->addTab(t0, UiText(Text::GeneralTab));

  auto* t1 = new QWidget;
  auto* f1 = new QFormLayout(t1);
  // The ID box accepts at most two typed digits and the delay box one.
  txtID = Box("txtID", 2, true);
  txtDelay = Box("txtDelay", 1, true);
  cmbCheck = List("cmbCheck", CheckSumEntries());
  cmbSOB = List("cmbSOB", FrameCharacterEntries());
  cmbEOB = List("cmbEOB", FrameCharacterEntries());
  cmbEOT = List("cmbEOT", FrameCharacterEntries());
  f1->addRow(Label("lblID", Text::TerminalId), txtID);
  f1->addRow(Label("lblDelay", Text::Delay), txtDelay);
  f1->addRow(Label("lblCheck", Text::Checksum), cmbCheck);
  f1->addRow(Label("lblSOB", Text::StartOfBlock), cmbSOB);
  f1->addRow(Label("lblEOB", Text::EndOfBlock), cmbEOB);
  f1->addRow(Label("lblEOT", Text::EndOfTransmission), cmbEOT);
  TabG->addTab(t1, UiText(Text::ProtocolTab));

  auto* t2 = new QWidget;
  auto* f2 = new QFormLayout(t2);
  const QFont fixed = FixedPitchFont(QStringLiteral("Courier"), 9.75);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "txtMessageRow" + std::to_string(i + 1);
    const std::string label = "lblMessageRow" + std::to_string(i + 1);
    txtMessageRow[i] = Box(name.c_str(), 16, false);
    txtMessageRow[i]->setFont(fixed);
    // The minimum width fits 18 'W' characters of the fixed font, more than the 16 characters the
    // box accepts, so a full row stays visible.
    txtMessageRow[i]->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(18, u'W')));
    // The row captions are taken as the four text ids starting at MessageRow1, one per row.
    f2->addRow(Label(label.c_str(), Text::MessageRow1 + i), txtMessageRow[i]);
  }
  TabG->addTab(t2, UiText(Text::StartupMessageTab));

  auto* t3 = new QWidget;
  auto* f3 = new QFormLayout(t3);
  cmbIntensity = List("cmbIntensity", IntensityEntries());
  cmbNote = List("cmbNote", NoteEntries());
  cmbPeriod = List("cmbPeriod", PeriodEntries());
  f3->addRow(Label("lblIntensity", Text::Volume), cmbIntensity);
  f3->addRow(Label("lblNote", Text::Pitch), cmbNote);
  f3->addRow(Label("lblPeriod", Text::Duration), cmbPeriod);
  TabG->addTab(t3, UiText(Text::BeepTab));
  // The beep tab at index 3 is still synced and saved with the rest; only its tab is hidden.
  TabG->setTabVisible(3, false);
  // Every tab caption shown whole, no scroll arrows.
  TabG->tabBar()->setUsesScrollButtons(false);
  // With scroll buttons off, the tab bar's preferred width plus 16 pixels becomes the floor, so
  // every caption keeps room.
  TabG->setMinimumWidth(TabG->tabBar()->sizeHint().width() + 16);

  auto* v = new QVBoxLayout(this);
  v->addWidget(TabG);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  v->addLayout(buttons);

  lists_ = {{cmbBaudRate, &model_.cmbBaudRate}, {cmbDataBits, &model_.cmbDataBits},
            {cmbParity, &model_.cmbParity},     {cmbComunication, &model_.cmbComunication},
            {cmbInterface, &model_.cmbInterface}, {cmbCheck, &model_.cmbCheck},
            {cmbSOB, &model_.cmbSOB},           {cmbEOB, &model_.cmbEOB},
            {cmbEOT, &model_.cmbEOT},           {cmbIntensity, &model_.cmbIntensity},
            {cmbNote, &model_.cmbNote},         {cmbPeriod, &model_.cmbPeriod}};

  // Load must come first, because SyncLists and the text assignments below read what it filled in.
  model_.Load();
  SyncLists();
  txtID->setText(FromAnsi(model_.txtID));
  txtDelay->setText(FromAnsi(model_.txtDelay));
  for (int i = 0; i < 4; ++i) txtMessageRow[i]->setText(FromAnsi(model_.txtMessageRow[i]));

  // The init-captures copy the two pointers, because structured bindings cannot be captured
  // directly before C++20.
  for (auto& [combo, list] : lists_) {
    connect(combo, &QComboBox::activated, this, [this, combo = combo, list = list](int i) {
      // The interface choice goes through the model, and afterwards every combo is reset from it,
      // not only this one.
      if (combo == cmbInterface) {
        model_.SelectInterface(i);
        SyncLists();
      } else {
        list->index = i;
      }
    });
  }
  // textEdited fires only on user edits, never on setText, so writing the leave rules' result back
  // does not loop into the model.
  connect(txtID, &QLineEdit::textEdited, this, [this] { model_.txtID = ToAnsi(txtID->text()); });
  connect(txtDelay, &QLineEdit::textEdited, this, [this] { model_.txtDelay = ToAnsi(txtDelay->text()); });
  txtID->installEventFilter(this);
  txtDelay->installEventFilter(this);
  for (int i = 0; i < 4; ++i) {
    // Rows are passed to the model numbered from 1. textChanged also catches the text
    // BindEditorBox rewrites after dropping refused characters.
    connect(txtMessageRow[i], &QLineEdit::textChanged, this, [this, i] {
      model_.SetMessageRow(i + 1, ToAnsi(txtMessageRow[i]->text()));
    });
  }
  // Both boxes are copied into the model before Ok without running their leave rules, for example
  // when Enter triggers the default button with the focus still in a box.
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    model_.txtID = ToAnsi(txtID->text());
    model_.txtDelay = ToAnsi(txtDelay->text());
    model_.Ok();
    accept();
  });
  // Cancel only rejects; SettingsFrame::done still runs OnUnload on this path.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // EndLoad comes last, so the fixed size it sets covers the finished layout.
  EndLoad();
}

void frmOptions::SyncLists() {
  for (auto& [combo, list] : lists_) {
    // The blocker keeps combo signals quiet while the selection is set, and it releases them at
    // the end of each iteration.
    QSignalBlocker b(combo);
    combo->setCurrentIndex(list->index);
  }
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
  // After a leave rule runs, the model's possibly corrected text replaces what the user typed.
  if (event->type() == QEvent::FocusOut && (watched == txtID || watched == txtDelay)) {
    if (watched == txtID) {
      model_.LeaveID();
      txtID->setText(FromAnsi(model_.txtID));
    } else {
      model_.LeaveDelay();
      txtDelay->setText(FromAnsi(model_.txtDelay));
    }
  }
  // The focus event is never consumed here; it always continues to the base filter.
  return SettingsFrame::eventFilter(watched, event);
}

void frmOptions::OnUnload() {
  hide();
  model_.Unload();
}

}  // namespace kelvrin::ui
