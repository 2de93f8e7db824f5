#pragma once
// The symbology rows of the barcode input dialog (main rows 0-5) and of the
// further-symbologies dialog (rows 0-20, row 20 the EAN 128 row) as data:
// the exclusions between symbologies and the order in which a line fills
// them.
#include <array>
#include <vector>

#include "instructions/capture/function_barcode.h"
#include "model/texts.h"
#include "ui/dialogs/controls.h"

namespace kelvrin::capture {

inline constexpr int kMainRows = 6;
inline constexpr int kCheckRows = 5;
inline constexpr int kOtherRows = 21;
inline constexpr int kCode128Row = 19;
inline constexpr int kEan128Row = 20;
// Row 5 of the main dialog (UPC/EAN), row 0 (Code 39), row 1 (2 of 5).
inline constexpr int kMainUpcEan = 5;
inline constexpr int kMainStandard39 = 0;
inline constexpr int kMainInterleaved25 = 1;
inline constexpr int kMaxTables = 15;
// Shown instead of the question when the program cannot take one more table.
inline constexpr int kEan128NoRoomText = Text::Ean128NoRoom;

enum class BarcodeDialog { Main, Other };

// One row: its tick (grayed until the first fill) and its three length
// boxes (an empty box gives 0; at most the model's string size).
struct SymbologyRow {
  SymbologyRow();
  CheckBox chkCode;
  std::array<PositionBox, 3> txtLen;
};

// Exclusions: ticking a row sets these rows to not ticked, in this order.
struct RowExclusion {
  int mainRow;                // row of the barcode input dialog; -1 none
  std::vector<int> otherRows;  // rows of the further dialog, ascending
};
const std::array<std::vector<int>, kMainRows>& MainExclusions();
const std::array<RowExclusion, kOtherRows>& OtherExclusions();

// The fill order: 25 rows, then Code 128 / EAN 128 by the table rule. Each
// entry names its dialog row and its entry of BarcodeSymbologies().
struct FillStep {
  BarcodeDialog dialog;
  int row;
  size_t symbology;
};
const std::array<FillStep, 25>& FillOrder();
// The BarcodeSymbologies() entry of a switch member.
size_t SymbologyIndex(bool FunctionBarcode::*member);

// Whether the program holds the reserved table (exact case).
bool HasEan128Table(const Program& program);

}  // namespace kelvrin::capture
