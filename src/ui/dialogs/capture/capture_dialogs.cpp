#include "ui/dialogs/capture/capture_dialogs.h"

#include <exception>

#include "instructions/capture/capture_common.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/text_number_input.h"
#include "model/program.h"
#include "model/shared_state.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"

namespace kelvrin::capture {

namespace {

constexpr uint32_t kDestination = Bit(Ctl::cmbTable) | Bit(Ctl::cmbField) | Bit(Ctl::cmbRegister);
// Only buttons and check boxes mark when entered: a list marks at a choice.
constexpr uint32_t kTextFocus = Bit(Ctl::optTable) | Bit(Ctl::optRegister) | Bit(Ctl::chkException);
constexpr uint32_t kTextKeys = kDestination | Bit(Ctl::cmbException) | Bit(Ctl::cmbJump) |
                               Bit(Ctl::txtLabel) | Bit(Ctl::txtCol) | Bit(Ctl::txtRow) |
                               Bit(Ctl::txtLen);

const CaptureDialogTraits kTraits[] = {
    {CaptureKind::Text, kText, "frmFunctionText", Text::TypeText, Text::TextInputTitle,
     kTextFocus, kTextKeys, true, true, false},
    // The number dialog's exception-key list takes keys without marking.
    {CaptureKind::Number, kNumber, "frmFunctionNumber", Text::TypeNumber, Text::NumberInputTitle,
     kTextFocus, kTextKeys & ~Bit(Ctl::cmbException), true, true,
     true},
    {CaptureKind::Date, kDate, "frmFunctionDate", Text::TypeDate, Text::StoreDateIn,
     Bit(Ctl::optTable) | Bit(Ctl::optRegister), kDestination, false, false, false},
    // The time dialog's register option marks on the user's click only, not
    // on focus (and, as every fill, not when a line is shown).
    {CaptureKind::Time, kTime, "frmFunctionTime", Text::TypeTime, Text::StoreTimeIn,
     Bit(Ctl::optTable), kDestination, false, false, false},
    // The barcode dialog has no length box.
    {CaptureKind::Barcode, kBarcode, "frmFunctionBarcode", Text::TypeBarcode,
     Text::BarcodeInputTitle, kTextFocus, kTextKeys & ~Bit(Ctl::txtLen), true, false, false},
};

DialogOptions OptionsOf(const CaptureDialogTraits& t) {
  DialogOptions o;
  o.fncType = t.fncType;
  o.caption = t.windowCaption;
  o.preview = t.prompted;
  // The prompted inputs have an exception jump; the marks are not redrawn
  // when nothing is read back.
  o.jumps = t.prompted;
  o.focusPanel = t.prompted;
  return o;
}

// A box's whole number into a member; a box holding none keeps the member.
void ReadInto(Context& ctx, const PositionBox& box, int16_t& member) {
  int16_t v = 0;
  if (box.Value(ctx, v)) member = v;
}

template <typename F>
void Skip(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

const CaptureDialogTraits& TraitsOf(CaptureKind kind) { return kTraits[static_cast<int>(kind)]; }

// ---------------------------------------------------------------- shared

CaptureDialog::CaptureDialog(DialogHost& host, SharedState& state, CaptureKind kind, LineDialogs* dialogs)
    : PropertyDialog(host, state, OptionsOf(TraitsOf(kind))), traits_(&TraitsOf(kind)), dialogs_(dialogs) {
  auto columns = [](Context& ctx) { return static_cast<int>(ctx.terminal().Columns); };
  auto rows = [](Context& ctx) { return static_cast<int>(ctx.terminal().Rows); };
  txtCol.maximum = columns;
  txtRow.maximum = rows;
  // The input length: an empty box (or a pasted sign) gives 32, 0 stays,
  // at most the model's string size.
  txtLen.tag = "32";
  txtLen.minimum = 0;
  txtLen.belowMinimum = 32;
  txtLen.maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().StringSize); };
  txtLabel.maxTyped = 32;
  cmbTable.fields = &cmbField;
  cmbTable.chooseFirstField = true;
  destination.kinds = {1, 2};
  destination.inputs = {{}, {&cmbTable.enabled, &cmbField.enabled}, {&cmbRegister.enabled}};
  chkException.value = kGrayed;
}

void CaptureDialog::Reset() {
  for (PositionBox* b : {&txtCol, &txtRow, &txtLen}) {
    b->text.clear();
    b->enabled = true;
  }
  txtLabel.text.clear();
  for (PositionList* l : {&cmbTable, &cmbField, &cmbRegister}) {
    l->items.clear();
    l->index = -1;
    l->enabled = true;
    l->keepMember = false;
  }
  destination.kind = -1;
  chkException = CheckBox{kGrayed};
  cmbException.index = -1;
  cmbException.enabled = true;
  cmbJump.text.clear();
  cmbJump.enabled = true;
}

void CaptureDialog::LoadLists(Context& ctx) {
  if (traits_->prompted) {
    std::vector<CodedEntry> keys;
    for (int k = 0; k < kExceptionKeyCount; ++k) keys.push_back({kExceptionKeyNameText + k, k});
    cmbException.Load(keys);
    cmbJump.Load(LineLabels(ctx));
  }
  cmbTable.items = TableNames(ctx);
  cmbTable.index = -1;
  cmbRegister.items = RegisterNames(ctx);
  cmbRegister.index = -1;
}

void CaptureDialog::FillPromptAndDestination(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<CaptureInstruction&>(fnc);
  if (traits_->prompted) {
    auto& p = static_cast<PromptedInput&>(fnc);
    putAway_ = false;
    Skip([&] { txtCol.Show(ctx, p.Col); });
    Skip([&] { txtRow.Show(ctx, p.Row); });
    txtLabel.text = p.label;
  }
  Skip([&] { ShowTable(ctx, cmbTable, f.Table); });
  cmbField.Show(f.Field);
  cmbRegister.Show(f.Register);
  ChooseOption(ctx, destination, f.Flag);
}

void CaptureDialog::FillException(Context& ctx, Instruction& fnc) {
  auto& p = static_cast<PromptedInput&>(fnc);
  Skip([&] { SetCheck(ctx, chkException, p.Exception ? kTicked : kUnticked); });
  cmbJump.text = p.JumpTo;
  Skip([&] { SelectExceptionKey(ctx, p.ExceptionKey); });
}

void CaptureDialog::Fill(Context& ctx, Instruction& fnc) {
  FillPromptAndDestination(ctx, fnc);
  if (!traits_->prompted) return;
  // A length of 0 is shown as 0: the input then has no maximum of its own,
  // in the run as on the terminal.
  if (traits_->hasLength) Skip([&] { txtLen.Show(ctx, static_cast<TextNumberInput&>(fnc).Size); });
  FillException(ctx, fnc);
}

void CaptureDialog::ReadPromptAndDestination(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<CaptureInstruction&>(fnc);
  if (traits_->prompted) {
    auto& p = static_cast<PromptedInput&>(fnc);
    ReadInto(ctx, txtCol, p.Col);
    ReadInto(ctx, txtRow, p.Row);
    p.label = txtLabel.text;
  }
  // A list without a chosen entry stores 0, once the user chose another
  // entry of it or of its table list.
  f.Table = cmbTable.Read(f.Table);
  f.Field = cmbField.Read(f.Field);
  f.Register = cmbRegister.Read(f.Register);
  // Neither option on (a stored Flag other than 1 or 2): the Flag stays.
  f.Flag = static_cast<uint8_t>(destination.Read(f.Flag));
}

void CaptureDialog::ReadException(Context&, Instruction& fnc) {
  auto& p = static_cast<PromptedInput&>(fnc);
  p.Exception = chkException.Ticked();
  p.ExceptionKey = static_cast<uint8_t>(cmbException.Read(p.ExceptionKey));
  p.JumpTo = cmbJump.Read();
}

// An emptied column box reads nothing at all.
bool CaptureDialog::ReadsNothing() const { return traits_->prompted && txtCol.text.empty(); }

void CaptureDialog::ReadBack(Context& ctx, Instruction& fnc) {
  if (ReadsNothing()) return;
  ReadPromptAndDestination(ctx, fnc);
  if (!traits_->prompted) return;
  if (traits_->hasLength) ReadInto(ctx, txtLen, static_cast<TextNumberInput&>(fnc).Size);
  ReadException(ctx, fnc);
}

void CaptureDialog::Preview(Context& ctx) {
  if (!traits_->prompted) return;
  // The number dialog shows itself with its preview, unless it was put away.
  if (traits_->previewShowsDialog && !putAway_ && View() && View()->IsLoaded()) View()->Show();
  int16_t col = 0, row = 0;
  if (!txtCol.Value(ctx, col) || !txtRow.Value(ctx, row) || !ctx.display) return;
  Skip([&] { RPrint(ctx, ctx.terminal(), col, row, txtLabel.text, true); });
}

void CaptureDialog::CheckRule(Context& ctx, CheckBox& box) {
  (void)ctx;
  if (&box != &chkException) return;
  cmbException.enabled = chkException.Ticked();
  cmbJump.enabled = chkException.Ticked();
}

void CaptureDialog::CodedRule(Context& ctx, CodedList& list) {
  if (&list == &cmbException) ModelRule(ctx);
}

void CaptureDialog::ModelRule(Context& ctx) {
  if (cmbException.index < 0) return;
  const std::string model = ctx.window.ModelChoice();
  uint8_t key = static_cast<uint8_t>(cmbException.index);
  if (!FitExceptionKeyToModel(key, model)) return;
  cmbException.index = key;
  ctx.program().bModified = true;
  // The rule runs from the list's choice and from a draw on a row change:
  // the key is replaced at once, the box waits for the toolkit.
  ctx.ui.PostMessageBox(model + LoadStringResource(Text::ModelKeysReplaced), MsgIcon::None);
}

void CaptureDialog::SelectExceptionKey(Context& ctx, int index) {
  if (index < 0 || index >= static_cast<int>(cmbException.entries.size())) {
    cmbException.index = -1;
    return;
  }
  // The list shows the key the terminal model leaves the line (F1 for a
  // stored F3 on a model without F3), as the check will make it; the line
  // keeps its own key until the user picks one, and showing it says and
  // marks nothing. The check reports the change when it makes it.
  uint8_t key = static_cast<uint8_t>(index);
  FitExceptionKeyToModel(key, ctx.window.ModelChoice());
  cmbException.index = key;
}

void CaptureDialog::StepExceptionKey(int delta) {
  if (Busy() || !cmbException.enabled || delta == 0) return;
  const int count = static_cast<int>(cmbException.entries.size());
  int next = -1;
  WithContext([&](Context& ctx) {
    const std::string model = ctx.window.ModelChoice();
    int k = cmbException.index < 0 ? (delta > 0 ? -1 : count) : cmbException.index;
    for (k += delta; k >= 0 && k < count; k += delta) {
      uint8_t key = static_cast<uint8_t>(k);
      if (!FitExceptionKeyToModel(key, model)) {
        next = k;
        break;
      }
    }
  });
  if (next >= 0) CodedChosen(cmbException, next);
}

void CaptureDialog::AfterDraw(Context& ctx) {
  // A date or time line has no prompt: the number dialog goes away with it.
  if (!traits_->prompted && dialogs_) PutNumberDialogAway(ctx, *dialogs_);
}

void CaptureDialog::OnClose(Context& ctx, BaseFunction& line) {
  putAway_ = true;
  PropertyDialog::OnClose(ctx, line);
}

void CaptureDialog::Unload() {
  PropertyDialog::Unload();
  putAway_ = true;
  Reset();
}

void CaptureDialog::OnTerminalDisplay(Context& ctx, bool HideWnd) {
  Skip([&] {
    if (!View()) return;
    if (!View()->IsLoaded()) Form_Load(ctx);
    if (HideWnd)
      View()->Show();
    else
      View()->Hide();
  });
  const bool wasPutAway = putAway_;
  putAway_ = true;
  Preview(ctx);
  putAway_ = wasPutAway;
}

void CaptureDialog::PutAway(Context& ctx) {
  Forget();
  putAway_ = true;
  Reset();
  Skip([&] {
    if (!View()) return;
    if (!View()->IsLoaded()) View()->Load();
    View()->Hide();
    View()->Layout(State());
    View()->ShowFirstTab();
  });
  tab = 0;
  Skip([&] { LoadLists(ctx); });
  SetOpenFlag(true);
  RefreshView();
}

void PutNumberDialogAway(Context& ctx, LineDialogs& dialogs) {
  if (auto* number = dynamic_cast<CaptureDialog*>(dialogs.Find(kNumber)))
    Skip([&] { number->PutAway(ctx); });
  ctx.state.bHideNumberDialog = true;
  Skip([&] {
    if (ctx.display) ctx.display->Hide();
  });
}

// ---------------------------------------------------------------- barcode

BarcodeLineDialog::BarcodeLineDialog(DialogHost& host, SharedState& state)
    : CaptureDialog(host, state, CaptureKind::Barcode) {
  for (auto& c : chkCodeCheck) c.value = kGrayed;
}

void BarcodeLineDialog::Reset() {
  CaptureDialog::Reset();
  for (auto& r : main) r = SymbologyRow{};
  for (auto& c : chkCodeCheck) c = CheckBox{kGrayed};
  for (auto& r : other) r = SymbologyRow{};
}

void BarcodeLineDialog::LoadLists(Context& ctx) {
  CaptureDialog::LoadLists(ctx);
  // The further dialog is loaded, hidden, with the barcode dialog; a loaded
  // one keeps its rows.
  Skip([&] {
    if (otherView_ && !otherView_->IsLoaded()) otherView_->Load();
  });
}

void BarcodeLineDialog::SetRow(Context& ctx, BarcodeDialog d, int row, int value) {
  SetCheck(ctx, Row(d, row).chkCode, value);
}

void BarcodeLineDialog::CheckRule(Context& ctx, CheckBox& box) {
  CaptureDialog::CheckRule(ctx, box);
  for (int i = 0; i < kMainRows; ++i)
    if (&box == &main[i].chkCode) return RowRule(ctx, BarcodeDialog::Main, i);
  for (int i = 0; i < kOtherRows; ++i)
    if (&box == &other[i].chkCode) return RowRule(ctx, BarcodeDialog::Other, i);
}

void BarcodeLineDialog::RowRule(Context& ctx, BarcodeDialog d, int row) {
  SymbologyRow& r = Row(d, row);
  const bool ticked = r.chkCode.Ticked();
  for (auto& box : r.txtLen) box.enabled = ticked;
  if (d == BarcodeDialog::Main && row < kCheckRows) chkCodeCheck[row].enabled = ticked;
  if (!ticked) return;
  if (d == BarcodeDialog::Main) {
    for (int o : MainExclusions()[row]) SetRow(ctx, BarcodeDialog::Other, o, kUnticked);
    return;
  }
  const RowExclusion& ex = OtherExclusions()[row];
  if (ex.mainRow >= 0) SetRow(ctx, BarcodeDialog::Main, ex.mainRow, kUnticked);
  for (int o : ex.otherRows) SetRow(ctx, BarcodeDialog::Other, o, kUnticked);
  if (row == kCode128Row) {
    if (HasEan128Table(ctx.program())) SetRow(ctx, BarcodeDialog::Other, kEan128Row, kTicked);
  } else if (row == kEan128Row) {
    Ean128Rule(ctx);
  }
}

void BarcodeLineDialog::Ean128Rule(Context& ctx) {
  const bool code128Before = other[kCode128Row].chkCode.Ticked();
  SetRow(ctx, BarcodeDialog::Other, kCode128Row, kTicked);
  Program& p = ctx.program();
  if (HasEan128Table(p)) return;
  // The message finds both rows ticked on the screen, as they stand.
  RefreshView();
  if (p.Tables.size() >= static_cast<size_t>(kMaxTables)) {
    // No room for the reserved table: the tick is taken back, as the
    // message says, and so is the Code 128 tick it brought.
    ctx.ui.MessageBox(LoadStringResource(kEan128NoRoomText), MsgIcon::Exclamation, MsgButtons::Ok);
    SetRow(ctx, BarcodeDialog::Other, kEan128Row, kUnticked);
    if (!code128Before) SetRow(ctx, BarcodeDialog::Other, kCode128Row, kUnticked);
    return;
  }
  // Yes only adds a table, which the editor then shows.
  if (ctx.ui.MessageBox(LoadStringResource(Text::CreateEan128Table), MsgIcon::None,
                        MsgButtons::YesNo, "", MsgResult::Yes) != MsgResult::Yes)
    return;
  if (!loadTableEditor) return;
  std::unique_ptr<TablesEditorWindow> editor;
  try {
    editor = loadTableEditor(ctx);
  } catch (const std::exception&) {
    return;
  }
  if (!editor) return;
  if (!editor->AppendTable(kEan128TableName, 1)) return;
  // The table is there whatever the editor's user does next.
  p.bModified = true;
  // From now on the EAN 128 row holds Code 128: it takes the lengths the
  // user gave the Code 128 row.
  for (int k = 0; k < 3; ++k) other[kEan128Row].txtLen[k].text = other[kCode128Row].txtLen[k].text;
  RefreshView();
  editor->OnTableEnabled();
  int n = static_cast<int>(p.Tables.size());
  editor->OnTableDisplay(n);
  editor->cmdAddField_Click();
  if (p.Tables.size() > 14) editor->SetAddTableEnabled(false);
  editor->SetCheckEAN128(true);
  editor->CheckEAN128_Click();
  editor->SetTab(1);
  editor->ShowModal();
}

void BarcodeLineDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& b = static_cast<FunctionBarcode&>(fnc);
  FillPromptAndDestination(ctx, fnc);
  const auto& all = BarcodeSymbologies();
  auto fillLengths = [&](SymbologyRow& r, const BarcodeSymbology& s) {
    r.txtLen[0].Show(ctx, b.*s.Size1);
    r.txtLen[1].Show(ctx, b.*s.Size2);
    r.txtLen[2].Show(ctx, b.*s.Size3);
  };
  for (const FillStep& step : FillOrder()) {
    Skip([&] {
      const BarcodeSymbology& s = all.at(step.symbology);
      SetRow(ctx, step.dialog, step.row, b.*s.Enabled ? kTicked : kUnticked);
      fillLengths(Row(step.dialog, step.row), s);
      if (s.CheckDigit && step.dialog == BarcodeDialog::Main && step.row < kCheckRows)
        chkCodeCheck[step.row].value = b.*s.CheckDigit ? kTicked : kUnticked;
    });
  }
  Skip([&] {
    const BarcodeSymbology& s = all.at(SymbologyIndex(&FunctionBarcode::Code128));
    const int v = b.Code128 ? kTicked : kUnticked;
    if (!HasEan128Table(ctx.program())) {
      SetRow(ctx, BarcodeDialog::Other, kCode128Row, v);
      fillLengths(other[kCode128Row], s);
      SetRow(ctx, BarcodeDialog::Other, kEan128Row, kUnticked);
      for (auto& box : other[kEan128Row].txtLen) box.text = '0';
    } else {
      SetRow(ctx, BarcodeDialog::Other, kEan128Row, v);
      SetRow(ctx, BarcodeDialog::Other, kCode128Row, v);
      fillLengths(other[kEan128Row], s);
      fillLengths(other[kCode128Row], s);
    }
  });
  FillException(ctx, fnc);
}

void BarcodeLineDialog::ReadBack(Context& ctx, Instruction& fnc) {
  if (txtCol.text.empty()) return;
  auto& b = static_cast<FunctionBarcode&>(fnc);
  ReadPromptAndDestination(ctx, fnc);
  const auto& all = BarcodeSymbologies();
  auto readRow = [&](const SymbologyRow& r, size_t index, bool checkDigit) {
    const BarcodeSymbology& s = all.at(index);
    if (!r.chkCode.Ticked()) {
      b.SetSymbology(index, false);
      return;
    }
    int16_t sizes[3] = {b.*s.Size1, b.*s.Size2, b.*s.Size3};
    for (int k = 0; k < 3; ++k) ReadInto(ctx, r.txtLen[k], sizes[k]);
    b.SetSymbology(index, true, sizes[0], sizes[1], sizes[2], checkDigit);
  };
  for (const FillStep& step : FillOrder()) {
    const bool check = step.dialog == BarcodeDialog::Main && step.row < kCheckRows &&
                       chkCodeCheck[step.row].Ticked();
    readRow(Row(step.dialog, step.row), step.symbology, check);
  }
  const int code128Row = HasEan128Table(ctx.program()) ? kEan128Row : kCode128Row;
  readRow(other[code128Row], SymbologyIndex(&FunctionBarcode::Code128), false);
  ReadException(ctx, fnc);
}

void BarcodeLineDialog::RefreshOthers() {
  // The further dialog and the barcode dialog behind it show one state.
  if (otherView_ && otherView_->IsLoaded()) otherView_->Refresh();
}

void BarcodeLineDialog::Unload() {
  if (otherView_ && otherView_->IsLoaded()) otherView_->Unload();
  CaptureDialog::Unload();
}

void BarcodeLineDialog::OnClose(Context& ctx, BaseFunction& line) {
  if (otherOpen_) putAwayUnderOther_ = true;
  CaptureDialog::OnClose(ctx, line);
}

void BarcodeLineDialog::cmdOther_Click() {
  if (Busy() || !otherView_) return;
  SharedState& state = State();
  state.bModalEditorOpen = true;
  otherOpen_ = true;
  putAwayUnderOther_ = false;
  Skip([&] {
    if (!otherView_->IsLoaded()) otherView_->Load();
    otherView_->Refresh();
    otherView_->ShowModal();
  });
  otherOpen_ = false;
  state.bModalEditorOpen = false;
  RefreshView();
  if (putAwayUnderOther_) {
    putAwayUnderOther_ = false;
    WithContext([this](Context& ctx) { BringBack(ctx); });
  }
}

void BarcodeLineDialog::BringBack(Context& ctx) {
  // The table editor of the EAN 128 path put the line away under the
  // further dialog: what that dialog holds now goes into the line it was
  // filled for, and the current line's window comes back.
  Program& p = ctx.program();
  if (const Instruction* filled = Filled()) {
    for (int32_t i = 1; i <= p.LineCount(); ++i) {
      BaseFunction& line = p.Line(i);
      if (line.Fnc.get() != filled) continue;
      OnUpdate(ctx, line);
      break;
    }
  }
  if (p.LineCount() > 0) ctx.window.FormActivate();
}

}  // namespace kelvrin::capture
