#include "instructions/flow/function_find.h"

#include <algorithm>
#include <optional>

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

// The searched field by record. A cell that cannot be read is none. Only the
// pages the run wrote are ever walked one record at a time; every other
// record reads empty, so a search costs what the run stored, not what the
// table could hold.
class SearchedCells {
 public:
  SearchedCells(Context& ctx, int16_t table, int16_t field, int32_t records)
      : ctx_(ctx), table_(table), field_(field) {
    if (!IsStoredTable(table)) {
      // A table without stored contents: the store says so once, not per record.
      SkipOnFailure([&] { GetTableCell(ctx, table, field, 0); });
      return;
    }
    FieldRecords known = WrittenRecords(ctx, table, field);
    // Records beyond the table, and those the store cannot reach, are none.
    readable_ = std::min<int64_t>(std::max<int32_t>(records, 0), known.records);
    written_ = std::move(known.written);
  }
  // Records 0 to Readable() - 1 can be read.
  int32_t Readable() const { return static_cast<int32_t>(readable_); }
  std::optional<std::string> operator()(int32_t r) const {
    if (r < 0 || r >= readable_) return std::nullopt;
    try {
      return GetTableCell(ctx_, table_, field_, r);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // The first readable record from `from` on whose cell `hit` takes, given
  // that every unwritten cell is empty and `emptyHit` is what `hit` says of
  // one; -1 when none.
  template <typename Hit>
  int32_t FirstHit(int32_t from, bool emptyHit, Hit&& hit) const {
    int64_t r = std::max(from, 0);
    for (const FieldRecords::Run& run : written_) {
      if (r >= readable_) break;
      if (run.end <= r) continue;
      if (r < run.first) {
        // The unwritten records before the run.
        if (emptyHit) return static_cast<int32_t>(r);
        r = run.first;
      }
      for (const int64_t end = std::min(run.end, readable_); r < end; ++r) {
        std::optional<std::string> cell = (*this)(static_cast<int32_t>(r));
        if (cell && hit(*cell)) return static_cast<int32_t>(r);
      }
    }
    return r < readable_ && emptyHit ? static_cast<int32_t>(r) : -1;
  }
  // The last readable record that holds more than the empty text; -1 when
  // none does.
  int32_t LastFilled() const {
    for (auto run = written_.rbegin(); run != written_.rend(); ++run) {
      for (int64_t r = std::min(run->end, readable_) - 1; r >= run->first; --r) {
        std::optional<std::string> cell = (*this)(static_cast<int32_t>(r));
        if (cell && !cell->empty()) return static_cast<int32_t>(r);
      }
    }
    return -1;
  }

 private:
  Context& ctx_;
  int16_t table_, field_;
  int64_t readable_ = 0;
  std::vector<FieldRecords::Run> written_;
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
    auto hit = [&](const std::string& b) {
      return CompareTexts(a, Trimmed(b, right), OperationSeqKey).value_or(false);
    };
    const int32_t first = Begin != 0 ? table.Index : 0;
    SearchedCells cell(ctx, InTable, InField, records);
    const int32_t r = cell.FirstHit(first, hit(std::string()), hit);
    return r >= 0 ? r : kNotFound;
  }
  if (Operation != kBinary) return kNotFound;

  // Binary search over the ordered beginning of the table, from record 0. A
  // cell that cannot be read takes part as the empty text.
  SearchedCells cell(ctx, InTable, InField, records);
  auto text = [&](int32_t r) { return cell(r).value_or(std::string()); };
  // Empty records at the end are the unfilled rest of the table, not a fault
  // of its order: the search stops before them.
  int32_t last = cell.LastFilled();
  // Every text is at least the empty one, so the check stops at the first
  // empty record it meets: it never walks past what the run wrote.
  std::string before = last >= 0 ? text(0) : std::string();
  for (int32_t i = 1; i <= last; ++i) {
    std::string here = text(i);
    if (before >= here) {
      SkipOnFailure([&] {
        ctx.ui.MessageBox(LoadStringResource(Text::BinarySearchNotSorted), MsgIcon::Critical);
      });
      last = i - 1;
      break;
    }
    before = std::move(here);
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
