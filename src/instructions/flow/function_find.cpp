#include "instructions/flow/function_find.h"

#include <algorithm>

#include "instructions/block_keys.h"
#include "instructions/flow/calculation.h"

#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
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
  PrintHeading(ctx, nLine, Text::ValueToFind);
  PrintOperand(ctx, nLine, SearchValue(), kOperandRegister);
  PrintHeading(ctx, nLine, Text::SearchMethod);
  if (Operation == kSequential) {
    int text = OperationSeqKey == '0'   ? Text::CompareEqual
               : OperationSeqKey == '1' ? Text::CompareNotEqual
               : OperationSeqKey == '2' ? Text::CompareGreater
               : OperationSeqKey == '4' ? Text::CompareLess
                                        : 0;
    if (text) PrintItem(ctx, nLine, Text::SequentialSearch, LoadStringResource(text));
  } else if (Operation == kBinary && OperationBinKey == '0') {
    PrintItem(ctx, nLine, Text::BinarySearch, LoadStringResource(Text::CompareEqual));
  }
  if (Begin <= 1)
    PrintLine(ctx, nLine,
              std::string(20, ' ') +
                  CaptionText(Begin == 0 ? Text::FromFirstRecord : Text::FromCurrentRecord));
  const kelvrin::Table& table = ctx.program().TableAt(InTable);
  PrintItem(ctx, nLine, Text::OperandTable, table.Name);
  PrintValueLine(ctx, nLine, 20, CaptionText(Text::Field) + ":", table.FieldAt(InField).Name);
  PrintHeading(ctx, nLine, Text::JumpTargets);
  PrintItem(ctx, nLine, Text::IfFoundGoTo, JumpToFound);
  PrintItem(ctx, nLine, Text::IfNotFoundGoTo, JumpToUnfound);
  PrintLine(ctx, nLine, "");
}

std::string FunctionFind::OnCommand(Context& ctx, int16_t) const {
  std::string text = LoadOperand(ctx, SearchValue(), kOperandRegister);
  MicroOperand searched = FieldAddress(ctx, InTable, InField);
  if (Operation == kSequential) {
    searched.RecordMode = Begin == 0 ? '0' : '1';
    MicroFind(text, '0', OperationSeqKey, searched);
  } else {
    // Any other method is written as the binary search, which always looks
    // for an equal value: its key is not part of the text.
    MicroFind(text, '1', OperationBinKey, searched);
  }
  MicroJumpIf(text, '0', LineOffset(ctx, JumpToFound));
  MicroJumpIf(text, '1', LineOffset(ctx, JumpToUnfound));
  return text;
}

namespace {

// The searched field as the run's table store holds it, from record 0 to
// the last that both the table and the store have; nothing beyond is read.
class SearchedCells {
 public:
  SearchedCells(RunContext& ctx, int16_t table, int16_t field, int32_t records)
      : store_(ctx.run().Store), table_(table), field_(field) {
    if (!IsStoredTable(table)) {
      // A table without stored contents: the store says so once, not per record.
      SkipOnFailure([&] { GetTableCell(ctx, table, field, 0); });
      return;
    }
    // Records beyond the table, and those the store cannot reach, are none.
    readable_ = std::min(std::max(records, 0), store_.Records(table, field));
  }
  const std::string& operator()(int32_t r) const { return store_.Cell(table_, field_, r); }
  // The first readable record from `from` on whose text `hit` takes; -1
  // when none.
  int32_t FirstHit(int32_t from, const TableStore::Take& hit) const {
    return store_.FirstRecord(table_, field_, from, readable_, hit);
  }
  // The last readable record that holds more than the empty text; -1 when
  // none does.
  int32_t LastFilled() const {
    return store_.LastRecord(table_, field_, readable_, [](const std::string& text) { return !text.empty(); });
  }

 private:
  const TableStore& store_;
  int16_t table_, field_;
  int32_t readable_ = 0;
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

int32_t FunctionFind::Search(RunContext& ctx, const Value& v) const {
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
    auto hit = [&](const std::string& b) {
      return CompareTexts(a, Trimmed(b, right), OperationSeqKey).value_or(false);
    };
    const int32_t first = Begin != 0 ? table.Index : 0;
    const int32_t r = SearchedCells(ctx, InTable, InField, records).FirstHit(first, hit);
    return r >= 0 ? r : kNotFound;
  }
  // Binary search over the ordered beginning of the table, from record 0:
  // any method other than sequential is sent as the binary search.
  SearchedCells text(ctx, InTable, InField, records);
  // Empty records at the end are the unfilled rest of the table, not a fault
  // of its order: the search stops before them.
  int32_t last = text.LastFilled();
  // Every text is at least the empty one, so the check stops at the first
  // empty record it meets: it never walks past what the run wrote.
  for (int32_t i = 1; i <= last; ++i) {
    if (text(i - 1) >= text(i)) {
      SkipOnFailure([&] {
        ctx.ui.MessageBox(LoadStringResource(Text::BinarySearchNotSorted), MsgIcon::Critical);
      });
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

void FunctionFind::OnStep(RunContext& ctx) {
  StepStart(ctx);
  Program& program = ctx.program();
  // A search value that cannot be read stays empty.
  Value v = Value::Empty();
  SkipOnFailure([&] { v = ReadOperand(ctx, SearchValue(), CellRead::Stored); });
  if (Flag > kOperandRegister) v = Value::Empty();
  int32_t hit = kNotFound;
  SkipOnFailure([&] { hit = Search(ctx, v); });
  if (hit != kNotFound) SkipOnFailure([&] { program.TableAt(InTable).Index = hit; });
  ctx.run().step = program.IndexFromLabel(hit != kNotFound ? JumpToFound : JumpToUnfound);
  StepEnd(ctx);
}

}  // namespace kelvrin
