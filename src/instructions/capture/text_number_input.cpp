#include "instructions/capture/text_number_input.h"

#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/texts.h"

namespace kelvrin {

template <>
const BlockKeyTable<TextNumberInput>& BlockKeysOf<TextNumberInput>() {
  static const BlockKeyTable<TextNumberInput> keys([] {
    std::vector<BlockKey<TextNumberInput>> keys;
    AddPromptKeys(keys);
    keys.push_back({"Size", &TextNumberInput::Size});
    AddDestinationKeys(keys);
    AddExceptionKeys(keys);
    return keys;
  }());
  return keys;
}

void TextNumberInput::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void TextNumberInput::OnLoad(SourceReader& in) {
  // A block gives the length it holds; without the key the line keeps 0, as
  // a file written that way always compiled.
  sizeGiven_ = true;
  LoadBlockKeys(in, *this);
}

void TextNumberInput::FitUngivenToModel(const TerminalConfiguration&) {
  // A line the user makes starts with the 32 its dialog would show for no
  // length and store at its first commit, on every model: a model of
  // shorter strings is sent the 32 as well.
  if (!sizeGiven_) Size = kNewLineSize;
  sizeGiven_ = true;
}

std::string TextNumberInput::OnCommand(Context& ctx, int16_t Index) const {
  return PromptCommand(ctx, Index, MicroInput(inputCode_, 0, Size, Size), "");
}

void TextNumberInput::OnStep(RunContext& ctx) { PromptStep(ctx, inputKind_, Size); }

void TextNumberInput::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintPrompted(ctx, nLine,
                [&] { PrintValueLine(ctx, nLine, 20, Text::MaximumLength, std::to_string(Size)); });
}

}  // namespace kelvrin
