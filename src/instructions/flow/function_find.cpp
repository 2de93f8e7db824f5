#include "instructions/flow/function_find.h"

#include "instructions/block_keys.h"
#include "instructions/flow/calculation.h"

#include "model/context.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/table_store.h"

namespace kelvrin {

template <>
const BlockKeyTable<FunctionFind>& BlockKeysOf<FunctionFind>() {
  static const BlockKeyTable<FunctionFind> keys{
      {"Flag", &FunctionFind::Flag},
      {"Label", &FunctionFind::label},
      {"Table", &FunctionFind::Table},
      {"Field", &FunctionFind::Field},
      {"Register", &FunctionFind::Register},
      {"Operation", &FunctionFind::Operation},
      {"OperationSeqKey", &FunctionFind::OperationSeqKey},
      {"OperationBinKey", &FunctionFind::OperationBinKey},
      {"Begin", &FunctionFind::Begin},
      {"InTable", &FunctionFind::InTable},
      {"InField", &FunctionFind::InField},
      {"JumpToFound", &FunctionFind::JumpToFound},
      {"JumpToUnfound", &FunctionFind::JumpToUnfound}};
  return keys;
}

void FunctionFind::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionFind::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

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
  const kelvrin::Table& table = ctx.program().TableAt(InTable);
  PrintItem(ctx, nLine, 69, table.Name);
  PrintValueLine(ctx, nLine, 20, CaptionText(198) + ":", table.FieldAt(InField).Name);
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
    AppendMicroFind(text, '0', OperationSeqKey, searched);
  } else {
    // Any other method is written as the binary search, which always looks
    // for an equal value: its key is not part of the text.
    AppendMicroFind(text, '1', OperationBinKey, searched);
  }
  AppendMicroJumpIf(text, '0', LineOffset(ctx, JumpToFound));
  AppendMicroJumpIf(text, '1', LineOffset(ctx, JumpToUnfound));
  return text;
}

namespace {

// The searched field by record. A cell that cannot be read is none and never
// matches.
class SearchedCells {
 public:
  SearchedCells(Context& ctx, int16_t table, int16_t field, int32_t records)
      : ctx_(ctx), table_(table), field_(field), records_(records > 0 ? records : 0) {
    if (!IsStoredTable(table)) {
      // A table without stored contents: the store says so once, not per record.
      SkipOnFailure([&] { GetTableCell(ctx, table, field, 0); });
      records_ = 0;
    }
  }
  int32_t Records() const { return records_; }
  std::optional<std::string> operator()(int32_t r) const {
    if (r < 0 || r >= records_) return std::nullopt;
    try {
      return GetTableCell(ctx_, table_, field_, r);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

 private:
  Context& ctx_;
  int16_t table_, field_;
  int32_t records_;
};

std::string Trimmed(std::string text, bool rightAligned) {
  if (rightAligned) {
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                     : text.find_first_not_of(' '));
  } else {
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
  }
  return text;
}

}  // namespace

int32_t FunctionFind::Search(Context& ctx, const Value& v) const {
  Program& program = ctx.program();
  const char separator = ctx.ui.DecimalSeparator();
  kelvrin::Table& table = program.TableAt(InTable);
  const kelvrin::Field& field = table.FieldAt(InField);
  const int32_t records = table.MaxRecords;
  const std::string wanted = v.ToText(separator);

  if (Operation == kSequential) {
    // Sequential: the search value against each record from the first (or
    // the current) one, by the key, both sides trimmed by the alignment.
    if (OperationSeqKey == '3' || OperationSeqKey == '5') return kNotFound;
    const bool right = field.Alignment == '0';
    const std::string a = Trimmed(wanted, right);
    int32_t first = Begin != 0 ? table.Index : 0;
    if (first < 0) first = 0;
    SearchedCells cell(ctx, InTable, InField, records);
    for (int32_t r = first; r < cell.Records(); ++r) {
      std::optional<std::string> b = cell(r);
      if (b && CompareTexts(a, Trimmed(*b, right), OperationSeqKey).value_or(false)) return r;
    }
    return kNotFound;
  }
  if (Operation != kBinary) return kNotFound;

  // Binary search over the ordered beginning of the table, from record 0.
  SearchedCells cell(ctx, InTable, InField, records);
  // The order check reads every record: keep them for the bisection.
  std::vector<std::string> cells(static_cast<size_t>(cell.Records()));
  for (int32_t r = 0; r < cell.Records(); ++r) cells[r] = cell(r).value_or("");
  auto text = [&](int32_t r) -> const std::string& { return cells[r]; };
  // Empty records at the end are the unfilled rest of the table, not a fault
  // of its order: the search stops before them.
  int32_t last = cell.Records() - 1;
  while (last >= 0 && text(last).empty()) --last;
  for (int32_t i = 1; i <= last; ++i) {
    if (text(i - 1) >= text(i)) {
      SkipOnFailure([&] { ctx.ui.MessageBox(LoadStringResource(366), MsgIcon::Critical); });
      last = i - 1;
      break;
    }
  }
  if (last < 0) return kNotFound;
  int32_t low = 0, high = last;
  for (;;) {
    int32_t mid = low + (high - low + 1) / 2;  // the upper middle
    if (text(mid) == wanted) return mid;
    if (high - low == 1 && mid == high) {
      mid = low;
      if (text(low) == wanted) return low;
    }
    if (mid == low || mid == high) return kNotFound;
    if (wanted < text(mid))
      high = mid;
    else
      low = mid;
  }
}

void FunctionFind::OnStep(Context& ctx) {
  StepStart(ctx);
  Program& program = ctx.program();
  // A search value that cannot be read stays empty.
  Value v = Value::Empty();
  SkipOnFailure([&] { v = ReadOperand(ctx, SearchValue(), CellRead::Stored); });
  if (Flag > kOperandRegister) v = Value::Empty();
  // (A plain number, not an optional: GCC 12 at -O2 can drop the initial
  // state of an optional that a throwing call is assigned to.)
  int32_t hit = kNotFound;
  SkipOnFailure([&] { hit = Search(ctx, v); });
  if (hit != kNotFound) SkipOnFailure([&] { program.TableAt(InTable).Index = hit; });
  ctx.run().step = program.IndexFromLabel(hit != kNotFound ? JumpToFound : JumpToUnfound);
  StepEnd(ctx);
}

std::vector<std::string> FunctionFind::JumpTargets() const {
  std::vector<std::string> targets;
  if (!JumpToFound.empty()) targets.push_back(JumpToFound);
  if (!JumpToUnfound.empty()) targets.push_back(JumpToUnfound);
  return targets;
}

void FunctionFind::RenameJumpTargets(const std::string& from, const std::string& to) {
  if (JumpToFound == from) JumpToFound = to;
  if (JumpToUnfound == from) JumpToUnfound = to;
}

}  // namespace kelvrin
