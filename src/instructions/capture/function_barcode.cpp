/*
 * Implements the barcode input. One table of symbologies binds each symbology's source key name,
 * member pointers for its enabled flag, three sizes and an optional check digit, its input and
 * check-digit codes, and its caption text. The key table, SetSymbology, the command text and the
 * listing all walk this table in row order, so a row added there reaches each of them. OnCommand
 * turns the enabled rows into input micro-instructions and passes them, with an echo, to
 * PromptCommand. The simulator step uses PromptStep.
 */
#include "instructions/capture/function_barcode.h"

#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/texts.h"

namespace kelvrin {

const std::array<BarcodeSymbology, kBarcodeSymbologyCount>& BarcodeSymbologies() {
  // Each row's fields are, in order: key name, enabled flag, Size1..3, check-digit member or
  // nullptr, input code, check-digit code (0 when there is none), caption text, and a display
  // name. Rows with nullptr get no CheckDigit key and no check-digit input. Row order fixes both
  // the saved key order and the order of the inputs in the command text.
  static const std::array<BarcodeSymbology, kBarcodeSymbologyCount> rows = {{
      {"Standard39", &FunctionBarcode::Standard39, &FunctionBarcode::Standard39Size1,
       &FunctionBarcode::Standard39Size2, &FunctionBarcode::Standard39Size3,
       &FunctionBarcode::Standard39CheckDigit, '@', '\\', Text::SymbologyCode39, "Standard 3/9"},
      {"Interleaved25", &FunctionBarcode::Interleaved25, &FunctionBarcode::Interleaved25Size1,
       &FunctionBarcode::Interleaved25Size2, &FunctionBarcode::Interleaved25Size3,
       &FunctionBarcode::Interleaved25CheckDigit, 'D', ']', Text::SymbologyInterleaved25,
       "Interleaved 2/5"},
      {"Matrix25", &FunctionBarcode::Matrix25, &FunctionBarcode::Matrix25Size1,
       &FunctionBarcode::Matrix25Size2, &FunctionBarcode::Matrix25Size3,
       &FunctionBarcode::Matrix25CheckDigit, 'G', '^', Text::SymbologyMatrix25, "Matrix 2/5"},
      {"DeltaAIBM", &FunctionBarcode::DeltaAIBM, &FunctionBarcode::DeltaAIBMSize1,
       &FunctionBarcode::DeltaAIBMSize2, &FunctionBarcode::DeltaAIBMSize3,
       &FunctionBarcode::DeltaAIBMCheckDigit, 'J', '_', Text::SymbologyDeltaA, "Delta A IBM"},
      {"MSI", &FunctionBarcode::MSI, &FunctionBarcode::MSISize1, &FunctionBarcode::MSISize2,
       &FunctionBarcode::MSISize3, &FunctionBarcode::MSICheckDigit, 'K', '`', Text::SymbologyMsi,
       "MSI"},
      {"Extended39", &FunctionBarcode::Extended39, &FunctionBarcode::Extended39Size1,
       &FunctionBarcode::Extended39Size2, &FunctionBarcode::Extended39Size3, nullptr, 'A', 0,
       Text::SymbologyCode39Extended, "Extended 3/9"},
      {"PharmaIt", &FunctionBarcode::PharmaIt, &FunctionBarcode::PharmaItSize1,
       &FunctionBarcode::PharmaItSize2, &FunctionBarcode::PharmaItSize3, nullptr, 'B', 0,
       Text::SymbologyPharmaItalian, "Pharmaceutical it."},
      {"PharmaFr", &FunctionBarcode::PharmaFr, &FunctionBarcode::PharmaFrSize1,
       &FunctionBarcode::PharmaFrSize2, &FunctionBarcode::PharmaFrSize3, nullptr, 'C', 0,
       Text::SymbologyPharmaFrench, "Pharmaceutical fr."},
      {"ITF14", &FunctionBarcode::ITF14, &FunctionBarcode::ITF14Size1, &FunctionBarcode::ITF14Size2,
       &FunctionBarcode::ITF14Size3, nullptr, 'E', 0, Text::SymbologyItf14, "ITF 14"},
      {"Industrial25", &FunctionBarcode::Industrial25, &FunctionBarcode::Industrial25Size1,
       &FunctionBarcode::Industrial25Size2, &FunctionBarcode::Industrial25Size3, nullptr, 'F', 0,
       Text::SymbologyIndustrial25, "Industrial 2/5"},
      {"Monarch27", &FunctionBarcode::Monarch27, &FunctionBarcode::Monarch27Size1,
       &FunctionBarcode::Monarch27Size2, &FunctionBarcode::Monarch27Size3, nullptr, 'H', 0,
       Text::SymbologyMonarch, "Monarch 2/7"},
      {"NW7", &FunctionBarcode::NW7, &FunctionBarcode::NW7Size1, &FunctionBarcode::NW7Size2,
       &FunctionBarcode::NW7Size3, nullptr, 'H', 0, Text::SymbologyNw7, "NW7"},
      {"Pako", &FunctionBarcode::Pako, &FunctionBarcode::PakoSize1, &FunctionBarcode::PakoSize2,
       &FunctionBarcode::PakoSize3, nullptr, 'I', 0, Text::SymbologyPako, "Pako"},
      {"Code128", &FunctionBarcode::Code128, &FunctionBarcode::Code128Size1,
       &FunctionBarcode::Code128Size2, &FunctionBarcode::Code128Size3, nullptr, 'L', 0,
       Text::SymbologyCode128, "Code 128"},
      {"Code93", &FunctionBarcode::Code93, &FunctionBarcode::Code93Size1,
       &FunctionBarcode::Code93Size2, &FunctionBarcode::Code93Size3, nullptr, 'M', 0,
       Text::SymbologyCode93, "Code 93"},
      {"UpcEan", &FunctionBarcode::UpcEan, &FunctionBarcode::UpcEanSize1,
       &FunctionBarcode::UpcEanSize2, &FunctionBarcode::UpcEanSize3, nullptr, 'N', 0,
       Text::SymbologyUpcEan, "UPC/EAN"},
      {"UpcOnly", &FunctionBarcode::UpcOnly, &FunctionBarcode::UpcOnlySize1,
       &FunctionBarcode::UpcOnlySize2, &FunctionBarcode::UpcOnlySize3, nullptr, 'O', 0,
       Text::SymbologyUpc, "UPC solo"},
      {"UpcAEan13", &FunctionBarcode::UpcAEan13, &FunctionBarcode::UpcAEan13Size1,
       &FunctionBarcode::UpcAEan13Size2, &FunctionBarcode::UpcAEan13Size3, nullptr, 'P', 0,
       Text::SymbologyUpcAEan13, "UPC A/EAN 13 solo"},
      {"Ean8Only", &FunctionBarcode::Ean8Only, &FunctionBarcode::Ean8OnlySize1,
       &FunctionBarcode::Ean8OnlySize2, &FunctionBarcode::Ean8OnlySize3, nullptr, 'Q', 0,
       Text::SymbologyEan8, "EAN 8 solo"},
      {"UpcEOnly", &FunctionBarcode::UpcEOnly, &FunctionBarcode::UpcEOnlySize1,
       &FunctionBarcode::UpcEOnlySize2, &FunctionBarcode::UpcEOnlySize3, nullptr, 'R', 0,
       Text::SymbologyUpcE, "UPC E solo"},
      {"UpcEan2D", &FunctionBarcode::UpcEan2D, &FunctionBarcode::UpcEan2DSize1,
       &FunctionBarcode::UpcEan2DSize2, &FunctionBarcode::UpcEan2DSize3, nullptr, 'S', 0,
       Text::SymbologyUpcEanAddOn2, "UPC/EAN +2"},
      {"UpcEan5D", &FunctionBarcode::UpcEan5D, &FunctionBarcode::UpcEan5DSize1,
       &FunctionBarcode::UpcEan5DSize2, &FunctionBarcode::UpcEan5DSize3, nullptr, 'T', 0,
       Text::SymbologyUpcEanAddOn5, "UPC/EAN +5"},
      {"UpcB", &FunctionBarcode::UpcB, &FunctionBarcode::UpcBSize1, &FunctionBarcode::UpcBSize2,
       &FunctionBarcode::UpcBSize3, nullptr, 'V', 0, Text::SymbologyUpcB, "UPC B"},
      {"UpcAPlus0", &FunctionBarcode::UpcAPlus0, &FunctionBarcode::UpcAPlus0Size1,
       &FunctionBarcode::UpcAPlus0Size2, &FunctionBarcode::UpcAPlus0Size3, nullptr, 'U', 0,
       Text::SymbologyUpcAAs13Digits, "UPC A 13 car."},
      {"UpcEWithout0", &FunctionBarcode::UpcEWithout0, &FunctionBarcode::UpcEWithout0Size1,
       &FunctionBarcode::UpcEWithout0Size2, &FunctionBarcode::UpcEWithout0Size3, nullptr, 'W', 0,
       Text::SymbologyUpcENoLeadingZero, "UPC E no 0"},
      {"Zellweger", &FunctionBarcode::Zellweger, &FunctionBarcode::ZellwegerSize1,
       &FunctionBarcode::ZellwegerSize2, &FunctionBarcode::ZellwegerSize3, nullptr, 'X', 0,
       Text::SymbologyZellweger, "Zellweger"},
  }};
  return rows;
}

void FunctionBarcode::SetSymbology(size_t row, bool enabled, int16_t size1, int16_t size2,
                                   int16_t size3, bool checkDigit) {
  // at() throws std::out_of_range for a row past the table's end.
  const BarcodeSymbology& s = BarcodeSymbologies().at(row);
  this->*s.Enabled = enabled;
  // Disabling zeroes the three sizes, so a disabled symbology saves its sizes as 0 whatever was
  // passed.
  this->*s.Size1 = enabled ? size1 : 0;
  this->*s.Size2 = enabled ? size2 : 0;
  this->*s.Size3 = enabled ? size3 : 0;
  // Only rows with a check-digit member have one to set, and it stays on only while the symbology
  // is enabled.
  if (s.CheckDigit) this->*s.CheckDigit = enabled && checkDigit;
}

template <>
const BlockKeyTable<FunctionBarcode>& BlockKeysOf<FunctionBarcode>() {
  static const BlockKeyTable<FunctionBarcode> keys(
      [] {
        std::vector<BlockKey<FunctionBarcode>> keys;
        // The key order is: the prompt keys, then for each row its name, name + "Size1".."Size3"
        // and, where present, name + "CheckDigit" (such as "Standard39CheckDigit"), then the
        // destination and exception keys.
        AddPromptKeys(keys);
        for (const BarcodeSymbology& s : BarcodeSymbologies()) {
          const std::string name = s.Name;
          keys.push_back({name, s.Enabled});
          keys.push_back({name + "Size1", s.Size1});
          keys.push_back({name + "Size2", s.Size2});
          keys.push_back({name + "Size3", s.Size3});
          if (s.CheckDigit) keys.push_back({name + "CheckDigit", s.CheckDigit});
        }
        AddDestinationKeys(keys);
        AddExceptionKeys(keys);
        return keys;
      }(),
      // Files of the barcode input have held its truth values as numbers too.
      BlockKeyOptions{.lenientTruth = true});
  return keys;
}

void FunctionBarcode::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionBarcode::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

std::string FunctionBarcode::OnCommand(Context& ctx, int16_t Index) const {
  // One input per enabled symbology (and check-digit option), then "Z".
  std::string inputs;
  for (const BarcodeSymbology& s : BarcodeSymbologies()) {
    if (!(this->*s.Enabled)) continue;
    MicroInput(inputs, s.InputCode, this->*s.Size1, this->*s.Size2, this->*s.Size3);
    if (s.CheckDigit && this->*s.CheckDigit) MicroInput(inputs, s.CheckDigitCode, 0, 0, 0);
  }
  // The closing "Z" input is written even when no symbology is enabled.
  MicroInput(inputs, 'Z', 0, 0, 0);
  // The value read is shown after the prompt.
  const std::string echo = LocateAfterPrompt() + MicroDisplay('1', '0');
  return PromptCommand(ctx, Index, inputs, echo);
}

// The typed text stands for the barcode read; letters become capitals.
void FunctionBarcode::OnStep(RunContext& ctx) { PromptStep(ctx, 1, 0); }

void FunctionBarcode::OnPrint(Context& ctx, int16_t& nLine) const {
  // PrintPrompted calls this after the destination lines and before the exception lines. It lists
  // each enabled symbology's caption, indented 20 spaces.
  PrintPrompted(ctx, nLine, [&] {
    for (const BarcodeSymbology& s : BarcodeSymbologies())
      if (this->*s.Enabled) PrintLine(ctx, nLine, std::string(20, ' ') + CaptionText(s.NameText));
  });
}

}  // namespace kelvrin
