#pragma once
// The symbology rows of the barcode input dialog (main rows 0-5) and of the
// further-symbologies dialog (rows 0-20, row 20 the EAN 128 row) as plain
// values, with the row rule, the exclusions between symbologies, the
// coupling of the Code 128 and EAN 128 rows and the EAN 128 table rule.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "instructions/capture/function_barcode.h"
#include "ui/dialogs/capture/capture_form.h"
#include "ui/settings/tables_editor_window.h"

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

// One row: its tick and its three length boxes (default "0").
struct SymbologyRow {
  CheckValue chkCode;
  std::array<TextBoxValue, 3> txtLen;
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

// Loads the table editor for the EAN 128 path (its loading has run); null
// when it cannot be opened.
using TableEditorFactory = std::function<std::unique_ptr<TablesEditorWindow>(Context&)>;

class BarcodeForm {
 public:
  std::array<SymbologyRow, kMainRows> main;
  std::array<CheckValue, kCheckRows> chkCodeCheck;
  std::array<SymbologyRow, kOtherRows> other;

  TableEditorFactory loadTableEditor;

  // Only the barcode dialog's unload discards the rows: every row grayed,
  // every length box of the further dialog empty.
  void Reset();

  SymbologyRow& Row(BarcodeDialog d, int row) {
    return d == BarcodeDialog::Main ? main.at(row) : other.at(row);
  }
  // Sets a row's tick from code; its rule runs when the state changes.
  void SetRow(Context& ctx, BarcodeDialog d, int row, int value);

  // ---- user events
  void RowClicked(Context& ctx, BarcodeDialog d, int row, bool ticked);
  void CheckDigitClicked(Context& ctx, int row, bool ticked);
  void GotFocus(Context& ctx, BarcodeDialog d);  // a row or check-digit box
  // Length boxes: the key a box takes (0: dropped).
  int16_t LenKeyPress(Context& ctx, BarcodeDialog d, int row, int box, int16_t key);
  void LenEdited(Context& ctx, BarcodeDialog d, int row, int box, std::string text);
  void LenLostFocus(Context& ctx, BarcodeDialog d, int row, int box);

 private:
  void RowRule(Context& ctx, BarcodeDialog d, int row);
  void Ean128Rule(Context& ctx);
};

// Whether the program holds the reserved table (exact case).
bool HasEan128Table(const Program& program);

}  // namespace kelvrin::capture
