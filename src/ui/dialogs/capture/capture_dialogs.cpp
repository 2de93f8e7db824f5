#include "ui/dialogs/capture/capture_dialogs.h"

#include "instructions/capture/capture_common.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_time.h"
#include "instructions/capture/text_number_input.h"
#include "model/terminal_configuration.h"

namespace kelvrin::capture {

namespace {

bool Running(Context& ctx) {
  bool run = true;
  SkipOnFailure([&] { run = ctx.program().Run; });
  return run;
}

int16_t PositionOf(const ListValue& list) { return static_cast<int16_t>(list.index + 1); }

// Reads a box into a member; a box without a whole number keeps the member.
void ReadInto(Context& ctx, const TextBoxValue& box, int16_t& member) {
  if (auto v = ReadWhole(box.text, ctx.ui.ThousandsSeparator())) member = *v;
}

void FillDestination(Context& ctx, CaptureForm& f, const CaptureInstruction& fnc) {
  SkipOnFailure([&] { f.SelectTable(ctx, fnc.Table - 1); });
  SkipOnFailure([&] { f.SelectField(fnc.Field - 1); });
  SkipOnFailure([&] { f.SelectRegister(fnc.Register - 1); });
  SkipOnFailure([&] { f.SetFlag(ctx, fnc.Flag); });
}

void ReadDestination(const CaptureForm& f, CaptureInstruction& fnc) {
  fnc.Table = PositionOf(f.cmbTable);
  fnc.Field = PositionOf(f.cmbField);
  fnc.Register = PositionOf(f.cmbRegister);
  // Neither option on (a stored Flag other than 1 or 2): the Flag stays.
  if (f.optTable) fnc.Flag = 1;
  else if (f.optRegister) fnc.Flag = 2;
}

void FillPrompt(Context& ctx, CaptureForm& f, const PromptedInput& fnc) {
  SkipOnFailure([&] { f.SetBoxText(ctx, Ctl::txtCol, ShowWhole(ctx, fnc.Col, "1")); });
  SkipOnFailure([&] { f.SetBoxText(ctx, Ctl::txtRow, ShowWhole(ctx, fnc.Row, "1")); });
  SkipOnFailure([&] { f.SetBoxText(ctx, Ctl::txtLabel, fnc.label); });
}

void FillException(Context& ctx, CaptureForm& f, const PromptedInput& fnc) {
  SkipOnFailure([&] { f.SetException(fnc.Exception); });
  SkipOnFailure([&] { f.SetJumpText(fnc.JumpTo); });
  SkipOnFailure([&] { f.SelectExceptionKey(ctx, fnc.ExceptionKey); });
}

void ReadPrompt(Context& ctx, const CaptureForm& f, PromptedInput& fnc) {
  ReadInto(ctx, f.txtCol, fnc.Col);
  ReadInto(ctx, f.txtRow, fnc.Row);
  fnc.label = f.txtLabel.text;
}

void ReadException(const CaptureForm& f, PromptedInput& fnc) {
  fnc.Exception = f.chkException.value == kTicked;
  if (f.cmbException.index >= 0) fnc.ExceptionKey = static_cast<uint8_t>(f.cmbException.index);
  fnc.JumpTo = f.cmbJump.text;
}

}  // namespace

// ---------------------------------------------------------------- shared

CaptureLineDialog::CaptureLineDialog(CaptureKind kind, SharedState& state,
                                     std::unique_ptr<DialogView> view)
    : form_(kind), state_(state), view_(std::move(view)) {}

void CaptureLineDialog::Form_Load(Context& ctx) {
  const CaptureDialogTraits& traits = form_.traits();
  state_.*traits.openFlag = true;
  if (!view_->IsLoaded()) view_->Load();
  view_->Layout(state_);
  form_.LoadLists(ctx);
  view_->Refresh();
  SkipOnFailure([&] { view_->Show(); });
}

bool CaptureLineDialog::CanRead(const BaseFunction& line) const {
  // One dialog serves every program window: only the line it shows is read.
  return filledFrom_ != nullptr && line.Fnc.get() == filledFrom_;
}

void CaptureLineDialog::OnClose(Context&, BaseFunction&) {
  putAway_ = true;
  if (!view_->IsLoaded()) return;
  SkipOnFailure([&] {
    state_.nDialogTop = view_->Top();
    state_.nDialogLeft = view_->Left();
  });
  SkipOnFailure([&] { view_->Hide(); });
}

void CaptureLineDialog::Unload() {
  filledFrom_ = nullptr;
  putAway_ = true;
  if (view_->IsLoaded()) view_->Unload();
  form_.Reset();
  state_.*form_.traits().openFlag = false;
}

// ---------------------------------------------------------------- text, number

TextNumberDialog::TextNumberDialog(CaptureKind kind, SharedState& state,
                                   std::unique_ptr<DialogView> view)
    : CaptureLineDialog(kind, state, std::move(view)) {
  if (form_.traits().previewShowsDialog) {
    // The number dialog's preview shows the dialog first.
    form_.beforePreview = [this](Context&) {
      if (!view_->IsLoaded() || putAway_) return;
      view_->Show();
    };
  }
}

void TextNumberDialog::OnDraw(Context& ctx, BaseFunction& line) {
  if (Running(ctx)) return;
  auto* fnc = dynamic_cast<TextNumberInput*>(line.Fnc.get());
  if (!fnc) return;
  try {
    Form_Load(ctx);
  } catch (const std::exception&) {
    return;
  }
  filledFrom_ = fnc;
  putAway_ = false;
  FillPrompt(ctx, form_, *fnc);
  FillDestination(ctx, form_, *fnc);
  SkipOnFailure([&] {
    std::string len = ShowWhole(ctx, fnc->Size, "1");
    form_.SetBoxText(ctx, Ctl::txtLen, len == "0" ? "32" : len);
  });
  FillException(ctx, form_, *fnc);
  if (form_.traits().previewShowsDialog) OnTerminalDisplay(ctx, true);
  else form_.Preview(ctx);
  SkipOnFailure([&] { view_->Refresh(); });
  SkipOnFailure([&] { view_->FocusPanel(); });
}

void TextNumberDialog::OnUpdate(Context& ctx, BaseFunction& line) {
  if (Running(ctx) || form_.txtCol.text.empty() || !CanRead(line)) return;
  auto* fnc = dynamic_cast<TextNumberInput*>(line.Fnc.get());
  if (!fnc) return;
  ReadPrompt(ctx, form_, *fnc);
  ReadDestination(form_, *fnc);
  ReadInto(ctx, form_.txtLen, fnc->Size);
  ReadException(form_, *fnc);
  SkipOnFailure([&] { ctx.window.DisplayJump(); });
}

void TextNumberDialog::OnTerminalDisplay(Context& ctx, bool HideWnd) {
  SkipOnFailure([&] {
    if (!view_->IsLoaded()) Form_Load(ctx);
    if (HideWnd) view_->Show();
    else view_->Hide();
  });
  auto hook = std::move(form_.beforePreview);
  form_.Preview(ctx);
  form_.beforePreview = std::move(hook);
}

void TextNumberDialog::PutAway(Context& ctx) {
  filledFrom_ = nullptr;
  putAway_ = true;
  form_.Reset();
  SkipOnFailure([&] {
    if (!view_->IsLoaded()) view_->Load();
    view_->Hide();
    view_->Layout(state_);
  });
  SkipOnFailure([&] { form_.LoadLists(ctx); });
  state_.*form_.traits().openFlag = true;
  SkipOnFailure([&] { view_->Refresh(); });
}

void PutNumberDialogAway(Context& ctx, LineDialogs& dialogs) {
  if (auto* number = dynamic_cast<TextNumberDialog*>(dialogs.Find(kNumber)))
    SkipOnFailure([&] { number->PutAway(ctx); });
  ctx.state.bHideNumberDialog = true;
  SkipOnFailure([&] {
    if (ctx.display) ctx.display->Hide();
  });
}

// ---------------------------------------------------------------- date, time

ClockDialog::ClockDialog(CaptureKind kind, SharedState& state, LineDialogs& dialogs,
                         std::unique_ptr<DialogView> view)
    : CaptureLineDialog(kind, state, std::move(view)), dialogs_(dialogs) {}

void ClockDialog::OnDraw(Context& ctx, BaseFunction& line) {
  if (Running(ctx)) return;
  auto* fnc = dynamic_cast<CaptureInstruction*>(line.Fnc.get());
  if (!fnc) return;
  try {
    Form_Load(ctx);
  } catch (const std::exception&) {
    return;
  }
  filledFrom_ = fnc;
  FillDestination(ctx, form_, *fnc);
  SkipOnFailure([&] { view_->Refresh(); });
  PutNumberDialogAway(ctx, dialogs_);
}

void ClockDialog::OnUpdate(Context& ctx, BaseFunction& line) {
  if (Running(ctx) || !CanRead(line)) return;
  auto* fnc = dynamic_cast<CaptureInstruction*>(line.Fnc.get());
  if (!fnc) return;
  ReadDestination(form_, *fnc);
}

// ---------------------------------------------------------------- barcode

BarcodeLineDialog::BarcodeLineDialog(SharedState& state, std::unique_ptr<DialogView> view,
                                     std::unique_ptr<OtherBarcodeView> otherView)
    : CaptureLineDialog(CaptureKind::Barcode, state, std::move(view)),
      other_(std::move(otherView)) {}

void BarcodeLineDialog::OnDraw(Context& ctx, BaseFunction& line) {
  if (Running(ctx)) return;
  auto* fnc = dynamic_cast<FunctionBarcode*>(line.Fnc.get());
  if (!fnc) return;
  try {
    Form_Load(ctx);
  } catch (const std::exception&) {
    return;
  }
  SkipOnFailure([&] {
    if (!other_->IsLoaded()) other_->Load();
  });
  filledFrom_ = fnc;
  FillPrompt(ctx, form_, *fnc);
  FillDestination(ctx, form_, *fnc);
  const auto& all = BarcodeSymbologies();
  auto fillLengths = [&](SymbologyRow& r, const BarcodeSymbology& s) {
    r.txtLen[0].text = ShowWhole(ctx, fnc->*s.Size1, "0");
    r.txtLen[1].text = ShowWhole(ctx, fnc->*s.Size2, "0");
    r.txtLen[2].text = ShowWhole(ctx, fnc->*s.Size3, "0");
  };
  for (const FillStep& step : FillOrder()) {
    SkipOnFailure([&] {
      const BarcodeSymbology& s = all.at(step.symbology);
      rows_.SetRow(ctx, step.dialog, step.row, fnc->*s.Enabled ? kTicked : kUnticked);
      fillLengths(rows_.Row(step.dialog, step.row), s);
      if (s.CheckDigit && step.dialog == BarcodeDialog::Main && step.row < kCheckRows)
        rows_.chkCodeCheck[step.row].value = fnc->*s.CheckDigit ? kTicked : kUnticked;
    });
  }
  SkipOnFailure([&] {
    const BarcodeSymbology& s = all.at(SymbologyIndex(&FunctionBarcode::Code128));
    const int v = fnc->Code128 ? kTicked : kUnticked;
    if (!HasEan128Table(ctx.program())) {
      rows_.SetRow(ctx, BarcodeDialog::Other, kCode128Row, v);
      fillLengths(rows_.other[kCode128Row], s);
      rows_.SetRow(ctx, BarcodeDialog::Other, kEan128Row, kUnticked);
      for (auto& b : rows_.other[kEan128Row].txtLen) b.text = "0";
    } else {
      rows_.SetRow(ctx, BarcodeDialog::Other, kEan128Row, v);
      rows_.SetRow(ctx, BarcodeDialog::Other, kCode128Row, v);
      fillLengths(rows_.other[kEan128Row], s);
      fillLengths(rows_.other[kCode128Row], s);
    }
  });
  FillException(ctx, form_, *fnc);
  form_.Preview(ctx);
  SkipOnFailure([&] { view_->Refresh(); });
  SkipOnFailure([&] { other_->Refresh(); });
  SkipOnFailure([&] { view_->FocusPanel(); });
}

void BarcodeLineDialog::OnUpdate(Context& ctx, BaseFunction& line) {
  if (Running(ctx) || form_.txtCol.text.empty() || !CanRead(line)) return;
  auto* fnc = dynamic_cast<FunctionBarcode*>(line.Fnc.get());
  if (!fnc) return;
  ReadPrompt(ctx, form_, *fnc);
  ReadDestination(form_, *fnc);
  const auto& all = BarcodeSymbologies();
  auto readRow = [&](const SymbologyRow& r, size_t index, bool checkDigit) {
    const BarcodeSymbology& s = all.at(index);
    if (r.chkCode.value != kTicked) {
      fnc->SetSymbology(index, false);
      return;
    }
    int16_t sizes[3] = {fnc->*s.Size1, fnc->*s.Size2, fnc->*s.Size3};
    for (int k = 0; k < 3; ++k) ReadInto(ctx, r.txtLen[k], sizes[k]);
    fnc->SetSymbology(index, true, sizes[0], sizes[1], sizes[2], checkDigit);
  };
  for (const FillStep& step : FillOrder()) {
    const bool check = step.dialog == BarcodeDialog::Main && step.row < kCheckRows &&
                       rows_.chkCodeCheck[step.row].value == kTicked;
    readRow(rows_.Row(step.dialog, step.row), step.symbology, check);
  }
  const int code128Row = HasEan128Table(ctx.program()) ? kEan128Row : kCode128Row;
  readRow(rows_.other[code128Row], SymbologyIndex(&FunctionBarcode::Code128), false);
  ReadException(form_, *fnc);
  SkipOnFailure([&] { ctx.window.DisplayJump(); });
}

void BarcodeLineDialog::Unload() {
  if (other_->IsLoaded()) other_->Unload();
  rows_.Reset();
  CaptureLineDialog::Unload();
}

void BarcodeLineDialog::cmdOther_Click(Context& ctx) {
  ctx.state.bModalEditorOpen = true;
  SkipOnFailure([&] {
    if (!other_->IsLoaded()) other_->Load();
    other_->Refresh();
    other_->ShowModal();
  });
  ctx.state.bModalEditorOpen = false;
}

}  // namespace kelvrin::capture
