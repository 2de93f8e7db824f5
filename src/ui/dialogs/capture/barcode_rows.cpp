/*
 * Defines the default symbology row and the data shared by the barcode dialogs: which rows each
 * tick unticks, and the order in which a barcode line's switches and lengths fill the rows. The
 * exclusion tables and the fill order are each built once, on first call, and returned by
 * reference. SymbologyIndex links each fill step to its entry of BarcodeSymbologies().
 */
#include "ui/dialogs/capture/barcode_rows.h"

#include <tuple>

#include "model/context.h"
#include "model/program.h"
#include "model/terminal_configuration.h"

namespace kelvrin::capture {

SymbologyRow::SymbologyRow() {
  // A new row is grayed, neither ticked nor unticked, so RowRule treats it as not ticked until a
  // fill or click sets it.
  chkCode.value = kGrayed;
  for (auto& box : txtLen) {
    // An empty length box reads as '0', and 0 is the lowest value it allows.
    box.tag = '0';
    box.minimum = 0;
    box.belowMinimum = 0;
    // The maximum is read from the context each time, so it follows the terminal model in use when
    // the box is checked.
    box.maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().StringSize); };
  }
}

const std::array<std::vector<int>, kMainRows>& MainExclusions() {
  // For example, ticking main row 1 unticks only further row 13; main rows 2 to 4 untick nothing.
  static const std::array<std::vector<int>, kMainRows> rows = {{
      {10, 11, 12},                // Code 39: its extended and pharmaceutical kin
      {13},                        // Interleaved 2 of 5: ITF-14
      {}, {}, {},                  // Matrix 2 of 5, Delta A, MSI
      {0, 1, 2, 3, 4, 5, 6, 7, 8}  // UPC/EAN: every UPC and EAN variant
  }};
  return rows;
}

const std::array<RowExclusion, kOtherRows>& OtherExclusions() {
  // Further rows 0 to 5 untick each other and rows 6 to 8; rows 15 to 17 untick each other; rows
  // 9, 14 and 18 untick nothing.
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
  // A linear search; a member with no entry gives all.size(), an index past the end.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].Enabled == member) return i;
  return all.size();
}

const std::array<FillStep, 25>& FillOrder() {
  using FB = FunctionBarcode;
  // The lambda runs once and turns each member pointer into its symbology index, in fill order:
  // the six main rows, then further rows 0 to 18.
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

}  // namespace kelvrin::capture
