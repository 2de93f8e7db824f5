#include "instructions/flow/function_find.h"

#include "model/context.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/texts.h"

namespace kelvrin {

std::array<BlockKey, 13> FunctionFind::Keys() {
  return {{{"Flag", &Flag},
           {"Label", &label},
           {"Table", &Table},
           {"Field", &Field},
           {"Register", &Register},
           {"Operation", &Operation},
           {"OperationSeqKey", &OperationSeqKey},
           {"OperationBinKey", &OperationBinKey},
           {"Begin", &Begin},
           {"InTable", &InTable},
           {"InField", &InField},
           {"JumpToFound", &JumpToFound},
           {"JumpToUnfound", &JumpToUnfound}}};
}

void FunctionFind::OnSave(SourceWriter& out) const {
  SaveBlock(out, "   BEGIN Find", const_cast<FunctionFind*>(this)->Keys());
}

void FunctionFind::OnLoad(SourceReader& in) { LoadBlock(in, Keys()); }

void FunctionFind::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintHeading(ctx, nLine, 154);
  PrintOperand(ctx, nLine, SearchValue(), kOperandRegister);
  PrintHeading(ctx, nLine, 155);
  if (Operation == kSequential) {
    int text = OperationSeqKey == '0' ? 96 : OperationSeqKey == '1' ? 99
             : OperationSeqKey == '2' ? 97 : OperationSeqKey == '4' ? 98 : 0;
    if (text) PrintItem(ctx, nLine, 156, LoadStringResource(text));
  } else if (Operation == kBinary && OperationBinKey == '0') {
    PrintItem(ctx, nLine, 157, LoadStringResource(96));
  }
  if (Begin <= 1) PrintLine(ctx, nLine, std::string(20, ' ') + CaptionText(Begin == 0 ? 158 : 159));
  const kelvrin::Table& table = TableAt(ctx.program(), InTable);
  PrintItem(ctx, nLine, 69, table.Name);
  PrintValueLine(ctx, nLine, 20, CaptionText(198) + ":", FieldAt(table, InField).Name);
  PrintHeading(ctx, nLine, 73);
  PrintItem(ctx, nLine, 161, JumpToFound);
  PrintItem(ctx, nLine, 162, JumpToUnfound);
  PrintLine(ctx, nLine, "");
}

std::string FunctionFind::OnCommand(Context& ctx, int16_t) const {
  std::string text = LoadOperand(ctx, SearchValue(), kOperandRegister);
  MicroOperand searched = FieldAddress(ctx, InTable, InField);
  if (Operation == kSequential) {
    searched.RecordMode = Begin == 0 ? '0' : '1';
    text += MicroFind('0', OperationSeqKey, searched);
  } else {
    // Any other method is written as the binary search, which always looks
    // for an equal value: its key is not part of the text.
    text += MicroFind('1', OperationBinKey, searched);
  }
  text += MicroJumpIf('0', LineOffset(ctx.program(), JumpToFound));
  text += MicroJumpIf('1', LineOffset(ctx.program(), JumpToUnfound));
  return text;
}

std::vector<std::string> FunctionFind::JumpTargets() const {
  std::vector<std::string> targets;
  if (!JumpToFound.empty()) targets.push_back(JumpToFound);
  if (!JumpToUnfound.empty()) targets.push_back(JumpToUnfound);
  return targets;
}

}  // namespace kelvrin
