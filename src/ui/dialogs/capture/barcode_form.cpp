/*
 * Holds the ticks and length boxes of the barcode dialog's main rows and of the further rows as
 * plain values, and applies the rules between them. Every tick, from the user or from code, goes
 * through SetRow, which runs RowRule only when the value changes. RowRule enables the row's length
 * boxes and check-digit box and, on a tick, unticks the excluded rows through SetRow, so the rule
 * cascades row by row. Ticking EAN 128 also ticks Code 128 and can create the reserved table
 * through the table editor. The user-event handlers mark the capture form as changed.
 */
#include "ui/dialogs/capture/barcode_form.h"

#include <exception>
#include <tuple>

#include "model/program.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"

namespace kelvrin::capture {

const std::array<std::vector<int>, kMainRows>& MainExclusions() {
  // Built once on first call; for example, ticking main row 5 unticks further rows 0 to 8.
  static const std::array<std::vector<int>, kMainRows> rows = {{
      {10, 11, 12},                // Code 39: its extended and pharmaceutical kin
      {13},                        // Interleaved 2 of 5: ITF-14
      {}, {}, {},                  // Matrix 2 of 5, Delta A, MSI
      {0, 1, 2, 3, 4, 5, 6, 7, 8}  // UPC/EAN: every UPC and EAN variant
  }};
  return rows;
}

const std::array<RowExclusion, kOtherRows>& OtherExclusions() {
  // Built once and indexed by further row; for example, ticking further row 10 unticks main row 0
  // and further rows 11 and 12.
  static const std::array<RowExclusion, kOtherRows> rows = {{
      {kMainUpcEan, {1, 2, 3, 4, 5, 6, 7, 8}},
      {kMainUpcEan, {0, 2, 3, 4, 5, 6, 7, 8}},
      {kMainUpcEan, {0, 1, 3, 4, 5, 6, 7, 8}},
      {kMainUpcEan, {0, 1, 2, 4, 5, 6, 7, 8}},
      {kMainUpcEan, {0, 1, 2, 3, 5, 6, 7, 8}},
      {kMainUpcEan, {0, 1, 2, 3, 4, 6, 7, 8}},
      {-1, {0, 1, 2, 3, 4, 5}},
      {-1, {0, 1, 2, 3, 4, 5}},
      {-1, {0, 1, 2, 3, 4, 5}},
      {-1, {}},
      {kMainStandard39, {11, 12}},
      {kMainStandard39, {10, 12}},
      {kMainStandard39, {10, 11}},
      {kMainInterleaved25, {}},
      {-1, {}},
      {-1, {16, 17}},
      {-1, {15, 17}},
      {-1, {15, 16}},
      {-1, {}},
      {-1, {}},  // Code 128: ticks the EAN 128 row while the table exists
      {-1, {}},  // EAN 128: ticks Code 128
  }};
  return rows;
}

size_t SymbologyIndex(bool FunctionBarcode::*member) {
  const auto& all = BarcodeSymbologies();
  // A linear search by member pointer; a member with no entry gives all.size(), one past the end.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].Enabled == member) return i;
  return all.size();
}

const std::array<FillStep, 25>& FillOrder() {
  using FB = FunctionBarcode;
  // The lambda runs once, turning each member pointer into its symbology index; rows 19 and 20 are
  // left out because the table rule decides them.
  static const std::array<FillStep, 25> steps = [] {
    const BarcodeDialog M = BarcodeDialog::Main, O = BarcodeDialog::Other;
    const std::array<std::tuple<BarcodeDialog, int, bool FB::*>, 25> order = {{
        {M, 0, &FB::Standard39},  {M, 1, &FB::Interleaved25}, {M, 2, &FB::Matrix25},
        {M, 3, &FB::DeltaAIBM},   {M, 4, &FB::MSI},           {M, 5, &FB::UpcEan},
        {O, 0, &FB::UpcAEan13},   {O, 1, &FB::Ean8Only},      {O, 2, &FB::UpcOnly},
        {O, 3, &FB::UpcEOnly},    {O, 4, &FB::UpcEan2D},      {O, 5, &FB::UpcEan5D},
        {O, 6, &FB::UpcB},        {O, 7, &FB::UpcEWithout0},  {O, 8, &FB::UpcAPlus0},
        {O, 9, &FB::Zellweger},   {O, 10, &FB::Extended39},   {O, 11, &FB::PharmaIt},
        {O, 12, &FB::PharmaFr},   {O, 13, &FB::ITF14},        {O, 14, &FB::Industrial25},
        {O, 15, &FB::Monarch27},  {O, 16, &FB::NW7},          {O, 17, &FB::Pako},
        {O, 18, &FB::Code93},
    }};
    std::array<FillStep, 25> out{};
    for (size_t i = 0; i < order.size(); ++i)
      out[i] = {std::get<0>(order[i]), std::get<1>(order[i]), SymbologyIndex(std::get<2>(order[i]))};
    return out;
  }();
  return steps;
}

// Only a position above 0 counts as the table being present.
bool HasEan128Table(const Program& program) { return Ean128TablePosition(program) > 0; }

void BarcodeForm::Reset() {
  // Every row, tick and check-digit box goes back to its default value.
  for (auto& r : main) r = SymbologyRow{};
  for (auto& c : chkCodeCheck) c = CheckValue{};
  for (auto& r : other) r = SymbologyRow{};
}

void BarcodeForm::SetRow(Context& ctx, BarcodeDialog d, int row, int value) {
  SymbologyRow& r = Row(d, row);
  // This test ends the Code 128 and EAN 128 coupling: when Code 128's rule ticks an EAN 128 row
  // that is already ticked, nothing further runs.
  if (r.chkCode.value == value) return;
  r.chkCode.value = value;
  RowRule(ctx, d, row);
}

void BarcodeForm::RowRule(Context& ctx, BarcodeDialog d, int row) {
  SymbologyRow& r = Row(d, row);
  // Only kTicked counts; an unticked or any other value disables the row's length boxes.
  const bool ticked = r.chkCode.value == kTicked;
  for (auto& box : r.txtLen) box.enabled = ticked;
  // Only main rows 0 to 4 have a check-digit box; main row 5 has none.
  if (d == BarcodeDialog::Main && row < kCheckRows) chkCodeCheck[row].enabled = ticked;
  if (!ticked) return;
  if (d == BarcodeDialog::Main) {
    // Each untick runs the unticked row's own rule, disabling its boxes; rows already unticked are
    // passed over.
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

void BarcodeForm::Ean128Rule(Context& ctx) {
  // Code 128 is ticked before the table is looked for or any question is asked.
  SetRow(ctx, BarcodeDialog::Other, kCode128Row, kTicked);
  Program& p = ctx.program();
  if (HasEan128Table(p)) return;
  // With kMaxTables tables (15) already present, there is no room for one more.
  if (p.Tables.size() >= static_cast<size_t>(kMaxTables)) {
    // No room for the reserved table: say so and leave both rows ticked.
    ctx.ui.MessageBox(LoadStringResource(kEan128NoRoomText), MsgIcon::Exclamation, MsgButtons::Ok);
    return;
  }
  // Any answer but Yes leaves both rows ticked and the program unchanged.
  if (ctx.ui.MessageBox(LoadStringResource(Text::CreateEan128Table), MsgIcon::None,
                        MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // With no factory, a throwing load, a null editor or a failed append, the rule returns without
  // adding a table and without marking the program.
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
  // The editor is driven as a user would drive it: it enables the table, shows the new last table
  // (its number is the table count), adds a field, ticks EAN 128, chooses tab 1, then opens
  // modally.
  editor->OnTableEnabled();
  int n = static_cast<int>(p.Tables.size());
  editor->OnTableDisplay(n);
  editor->cmdAddField_Click();
  // After the 15th table is added, the count exceeds 14 and the add-table button is disabled.
  if (p.Tables.size() > 14) editor->SetAddTableEnabled(false);
  editor->SetCheckEAN128(true);
  editor->CheckEAN128_Click();
  editor->SetTab(1);
  editor->ShowModal();
}

void BarcodeForm::RowClicked(Context& ctx, BarcodeDialog d, int row, bool ticked) {
  // The form is marked before the tick, so the mark also covers the cascade the tick sets off.
  CaptureForm::Mark(ctx);
  SetRow(ctx, d, row, ticked ? kTicked : kUnticked);
}

void BarcodeForm::CheckDigitClicked(Context& ctx, int row, bool ticked) {
  CaptureForm::Mark(ctx);
  // at() throws for a row outside 0 to 4.
  chkCodeCheck.at(row).value = ticked ? kTicked : kUnticked;
}

void BarcodeForm::GotFocus(Context& ctx, BarcodeDialog d) {
  // The further dialog is modal and marks only on changes.
  if (d == BarcodeDialog::Main) CaptureForm::Mark(ctx);
}

int16_t BarcodeForm::LenKeyPress(Context& ctx, BarcodeDialog d, int row, int box, int16_t key) {
  // Only digits are taken; the returned key is the one the box accepts, and 0 means the key is
  // dropped.
  int16_t taken = FilterKeyAscii(Row(d, row).txtLen.at(box).text, key, kFilterDigits, 0);
  // Enter is dropped rather than passed to the box.
  if (taken == kKeyEnter) taken = 0;
  // In the main dialog every key press marks the form, even a dropped one; in the further dialog
  // only a taken key other than Backspace marks it.
  if (d == BarcodeDialog::Main || (taken != 0 && taken != kKeyBackspace)) CaptureForm::Mark(ctx);
  return taken;
}

void BarcodeForm::LenEdited(Context& ctx, BarcodeDialog d, int row, int box, std::string text) {
  TextBoxValue& b = Row(d, row).txtLen.at(box);
  // An edit that leaves the text unchanged does not mark the form.
  if (b.text == text) return;
  b.text = std::move(text);
  CaptureForm::Mark(ctx);
}

void BarcodeForm::LenLostFocus(Context& ctx, BarcodeDialog d, int row, int box) {
  TextBoxValue& b = Row(d, row).txtLen.at(box);
  std::string v = b.text;
  std::string shown =
      FormatValue(v, 3, "0", ctx.ui.ThousandsSeparator(), ctx.ui.DecimalSeparator());
  std::optional<int16_t> n = ReadWhole(shown, ctx.ui.ThousandsSeparator());
  // Text that does not read as a whole number becomes "0", and a number above the model's string
  // size is capped; for example, 99 with a string size of 40 becomes "40".
  if (!n) shown = "0";
  else if (*n > ctx.terminal().StringSize) shown = std::to_string(ctx.terminal().StringSize);
  // The reformatted text is stored without marking the form.
  b.text = shown;
}

}  // namespace kelvrin::capture
