#pragma once
// The barcode input: a prompt, then a barcode of any symbology the line
// enables; stored into a table field or a register.
#include <array>

#include "instructions/capture/capture_common.h"

namespace kelvrin {

class FunctionBarcode : public PromptedInput {
 public:
  FunctionBarcode() : PromptedInput(kBarcode) {}

  // The 26 symbology groups, in the order of BarcodeSymbologies(): enabled,
  // three lengths handed to the terminal with the code, and for the first
  // five rows a check-digit option.
  bool Standard39 = true;
  int16_t Standard39Size1 = 0, Standard39Size2 = 0, Standard39Size3 = 0;
  bool Standard39CheckDigit = false;
  bool Interleaved25 = false;
  int16_t Interleaved25Size1 = 0, Interleaved25Size2 = 0, Interleaved25Size3 = 0;
  bool Interleaved25CheckDigit = false;
  bool Matrix25 = false;
  int16_t Matrix25Size1 = 0, Matrix25Size2 = 0, Matrix25Size3 = 0;
  bool Matrix25CheckDigit = false;
  bool DeltaAIBM = false;
  int16_t DeltaAIBMSize1 = 0, DeltaAIBMSize2 = 0, DeltaAIBMSize3 = 0;
  bool DeltaAIBMCheckDigit = false;
  bool MSI = false;
  int16_t MSISize1 = 0, MSISize2 = 0, MSISize3 = 0;
  bool MSICheckDigit = false;
  bool Extended39 = false;
  int16_t Extended39Size1 = 0, Extended39Size2 = 0, Extended39Size3 = 0;
  bool PharmaIt = false;
  int16_t PharmaItSize1 = 0, PharmaItSize2 = 0, PharmaItSize3 = 0;
  bool PharmaFr = false;
  int16_t PharmaFrSize1 = 0, PharmaFrSize2 = 0, PharmaFrSize3 = 0;
  bool ITF14 = false;
  int16_t ITF14Size1 = 0, ITF14Size2 = 0, ITF14Size3 = 0;
  bool Industrial25 = false;
  int16_t Industrial25Size1 = 0, Industrial25Size2 = 0, Industrial25Size3 = 0;
  bool Monarch27 = false;
  int16_t Monarch27Size1 = 0, Monarch27Size2 = 0, Monarch27Size3 = 0;
  bool NW7 = false;
  int16_t NW7Size1 = 0, NW7Size2 = 0, NW7Size3 = 0;
  bool Pako = false;
  int16_t PakoSize1 = 0, PakoSize2 = 0, PakoSize3 = 0;
  bool Code128 = false;
  int16_t Code128Size1 = 0, Code128Size2 = 0, Code128Size3 = 0;
  bool Code93 = false;
  int16_t Code93Size1 = 0, Code93Size2 = 0, Code93Size3 = 0;
  bool UpcEan = false;
  int16_t UpcEanSize1 = 0, UpcEanSize2 = 0, UpcEanSize3 = 0;
  bool UpcOnly = false;
  int16_t UpcOnlySize1 = 0, UpcOnlySize2 = 0, UpcOnlySize3 = 0;
  bool UpcAEan13 = false;
  int16_t UpcAEan13Size1 = 0, UpcAEan13Size2 = 0, UpcAEan13Size3 = 0;
  bool Ean8Only = false;
  int16_t Ean8OnlySize1 = 0, Ean8OnlySize2 = 0, Ean8OnlySize3 = 0;
  bool UpcEOnly = false;
  int16_t UpcEOnlySize1 = 0, UpcEOnlySize2 = 0, UpcEOnlySize3 = 0;
  bool UpcEan2D = false;
  int16_t UpcEan2DSize1 = 0, UpcEan2DSize2 = 0, UpcEan2DSize3 = 0;
  bool UpcEan5D = false;
  int16_t UpcEan5DSize1 = 0, UpcEan5DSize2 = 0, UpcEan5DSize3 = 0;
  bool UpcB = false;
  int16_t UpcBSize1 = 0, UpcBSize2 = 0, UpcBSize3 = 0;
  bool UpcAPlus0 = false;
  int16_t UpcAPlus0Size1 = 0, UpcAPlus0Size2 = 0, UpcAPlus0Size3 = 0;
  bool UpcEWithout0 = false;
  int16_t UpcEWithout0Size1 = 0, UpcEWithout0Size2 = 0, UpcEWithout0Size3 = 0;
  bool Zellweger = false;
  int16_t ZellwegerSize1 = 0, ZellwegerSize2 = 0, ZellwegerSize3 = 0;

  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnStep(RunContext& ctx) override;

  // Sets one symbology as the property dialog writes it back: an unticked
  // one gets false, lengths 0 and a false check-digit option.
  void SetSymbology(size_t row, bool enabled, int16_t size1 = 0, int16_t size2 = 0,
                    int16_t size3 = 0, bool checkDigit = false);

};

// One row of the symbology table: the member names (also the source keys,
// lengths with "Size1".."Size3" appended), the codes of the input
// micro-instruction, and the UI text that names the symbology in the listing
// and on the dialogs' check boxes.
struct BarcodeSymbology {
  const char* Name;
  bool FunctionBarcode::*Enabled;
  int16_t FunctionBarcode::*Size1;
  int16_t FunctionBarcode::*Size2;
  int16_t FunctionBarcode::*Size3;
  bool FunctionBarcode::*CheckDigit;  // null from row 6 on
  char InputCode;
  char CheckDigitCode;  // 0 from row 6 on
  int NameText;
  const char* Caption;  // what the symbology is, before texts are loaded
};

inline constexpr size_t kBarcodeSymbologyCount = 26;
const std::array<BarcodeSymbology, kBarcodeSymbologyCount>& BarcodeSymbologies();
// Row of Code128, which the dialog shows as EAN 128 while the program holds
// the EAN 128 table.
inline constexpr size_t kCode128Row = 13;

}  // namespace kelvrin
