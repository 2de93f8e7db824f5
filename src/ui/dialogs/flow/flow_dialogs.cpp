/*
 * Property dialogs for the loop, jump, compare-and-jump, table-search and operation instructions.
 * LoadLists fills the choice lists from the context first. Fill then copies the instruction's
 * fields into control state, and ReadBack writes that state back into the same fields. OptionRule
 * and Changed keep the enabling of dependent controls in step with the chosen buttons and ticked
 * boxes. The operation dialog also keeps its first and last sub-string positions in order when a
 * box is left, spun or the window is deactivated.
 */
#include "ui/dialogs/flow/flow_dialogs.h"

#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/shared_state.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"

namespace kelvrin {

namespace {

// The shared comparison entries: equal, greater, less, not equal, greater
// or equal, less or equal.
const std::vector<CodedEntry> kComparisons{
    {Text::CompareEqual, '0'},          {Text::CompareGreater, '2'},
    {Text::CompareLess, '4'},           {Text::CompareNotEqual, '1'},
    {Text::CompareGreaterOrEqual, '3'}, {Text::CompareLessOrEqual, '5'}};

// Returns the first n entries of kComparisons in their listed order, so n must not exceed its six
// entries. For example, n = 3 gives equal, greater and less (codes '0', '2', '4'), and n = 1 gives
// equal alone.
std::vector<CodedEntry> FirstComparisons(size_t n) {
  return {kComparisons.begin(), kComparisons.begin() + static_cast<long>(n)};
}

}  // namespace

// ---- Loop ----

LoopDialog::LoopDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(host, state,
                     DialogOptions{kLoop, Text::TypeLoop, false,
                                   true, false, false}) {}

// Every table list gets the same table names with no selection (index -1) until Fill shows the
// stored one.
void LoopDialog::LoadLists(Context& ctx) {
  cmbJump.Load(LineLabels(ctx));
  const auto tables = TableNames(ctx);
  for (auto& list : cmbTable) {
    list.items = tables;
    list.index = -1;
  }
}

void LoopDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& loop = static_cast<FunctionLoop&>(fnc);
  cmbJump.text = loop.JumpTo;
  // The three numbered fields go into arrays so that one loop can handle all three check box and
  // list pairs.
  const bool increase[3] = {loop.Increase1, loop.Increase2, loop.Increase3};
  const int16_t tables[3] = {loop.Table1, loop.Table2, loop.Table3};
  for (int i = 0; i < 3; ++i) {
    chkTable[i].value = increase[i];
    // Enabling is recomputed after each check box is set, so when a table list is shown its
    // enabled state already matches its box.
    Changed(ctx);
    cmbTable[i].Show(tables[i]);
  }
}

void LoopDialog::ReadBack(Context& ctx, Instruction& fnc) {
  (void)ctx;
  auto& loop = static_cast<FunctionLoop&>(fnc);
  loop.JumpTo = cmbJump.Read();
  loop.Increase1 = chkTable[0].value;
  loop.Increase2 = chkTable[1].value;
  loop.Increase3 = chkTable[2].value;
  loop.Table1 = cmbTable[0].Read(loop.Table1);
  loop.Table2 = cmbTable[1].Read(loop.Table2);
  loop.Table3 = cmbTable[2].Read(loop.Table3);
}

// A table list is enabled only while its check box is ticked.
void LoopDialog::Changed(Context& ctx) {
  (void)ctx;
  for (int i = 0; i < 3; ++i) cmbTable[i].enabled = chkTable[i].value;
}

// The callback's exceptions are swallowed, so the flag and the display hiding below still happen
// if hiding fails. The flag is set even when no callback is registered.
void LoopDialog::AfterDraw(Context& ctx) {
  // The number dialog is put away, not unloaded; the display is hidden by
  // the frame already.
  try {
    if (hideNumberDialog) hideNumberDialog();
  } catch (...) {
  }
  ctx.state.bHideNumberDialog = true;
  HideDisplay(ctx);
}

// ---- Jump ----

GotoDialog::GotoDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(
          host, state,
          DialogOptions{kGoTo, Text::TypeJump, false, true, false}) {
}

void GotoDialog::LoadLists(Context& ctx) { cmbJump.Load(LineLabels(ctx)); }

void GotoDialog::Fill(Context& ctx, Instruction& fnc) {
  (void)ctx;
  cmbJump.text = static_cast<FunctionGoTo&>(fnc).JumpTo;
}

void GotoDialog::ReadBack(Context& ctx, Instruction& fnc) {
  (void)ctx;
  static_cast<FunctionGoTo&>(fnc).JumpTo = cmbJump.Read();
}

// ---- Compare and jump ----

IfDialog::IfDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(host, state,
                     DialogOptions{kIfThen, Text::TypeCompare, false,
                                   true, false}) {
  // Kind 0 enables the number combo and kind 1 the string combo.
  compare.kinds = {0, 1};
  compare.inputs = {{&cmbNumber.enabled}, {&cmbString.enabled}};
  operand1.txtLabel.maxTyped = 32;
  operand2.txtLabel.maxTyped = 32;
}

void IfDialog::LoadLists(Context& ctx) {
  // Numbers offer all six comparisons, strings only the first three.
  cmbNumber.Load(kComparisons);
  cmbString.Load(FirstComparisons(3));
  const auto labels = LineLabels(ctx);
  cmbTrue.Load(labels);
  cmbFalse.Load(labels);
  const auto tables = TableNames(ctx);
  const auto regs = RegisterNames(ctx);
  LoadOperandLists(tables, regs, operand1);
  LoadOperandLists(tables, regs, operand2);
}

void IfDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<FunctionIfThen&>(fnc);
  FillOperand(ctx, operand1, f.Flag1, f.Label1, f.Table1, f.Field1, f.Register1, f.Index1);
  cmbNumber.Show(f.CompareNumKey);
  cmbString.Show(f.CompareStrKey);
  // Any non-zero stored Compare is shown as the string kind. A stored 5, for example, appears as
  // string and is saved back as 1.
  ChooseOption(ctx, compare, f.Compare != 0 ? 1 : 0);
  FillOperand(ctx, operand2, f.Flag2, f.Label2, f.Table2, f.Field2, f.Register2);
  cmbTrue.text = f.JumpToTrue;
  cmbFalse.text = f.JumpToFalse;
}

void IfDialog::ReadBack(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<FunctionIfThen&>(fnc);
  ReadOperand(ctx, operand1, f.Flag1, f.Label1, f.Table1, f.Field1, f.Register1, &f.Index1);
  f.CompareNumKey = static_cast<uint8_t>(cmbNumber.Read(f.CompareNumKey));
  f.CompareStrKey = static_cast<uint8_t>(cmbString.Read(f.CompareStrKey));
  // Only kind 1 stores 1. Kind 0, or no button set (-1), stores 0.
  f.Compare = static_cast<uint8_t>(compare.kind == 1 ? 1 : 0);
  ReadOperand(ctx, operand2, f.Flag2, f.Label2, f.Table2, f.Field2, f.Register2);
  f.JumpToTrue = cmbTrue.Read();
  f.JumpToFalse = cmbFalse.Read();
}

// ---- Table search ----

FindDialog::FindDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(host, state,
                     DialogOptions{kFind, Text::TypeSearch, false,
                                   true, false}) {
  // Sequential (0) enables its own comparison combo and binary (1) enables its own.
  search.kinds = {0, 1};
  search.inputs = {{&cmbSequential.enabled}, {&cmbBinary.enabled}};
  // The start buttons have no inputs to enable.
  begin.kinds = {0, 1};
  cmbInTable.fields = &cmbInField;
  source.txtLabel.maxTyped = 32;
}

void FindDialog::LoadLists(Context& ctx) {
  // Sequential search offers equal, greater, less and not equal. Binary search offers equal only.
  cmbSequential.Load(FirstComparisons(4));
  cmbBinary.Load(FirstComparisons(1));
  const auto labels = LineLabels(ctx);
  cmbFound.Load(labels);
  cmbUnfound.Load(labels);
  const auto tables = TableNames(ctx);
  LoadOperandLists(tables, RegisterNames(ctx), source);
  cmbInTable.items = tables;
  cmbInTable.index = -1;
}

void FindDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<FunctionFind&>(fnc);
  FillOperand(ctx, source, f.Flag, f.label, f.Table, f.Field, f.Register);
  cmbSequential.Show(f.OperationSeqKey);
  cmbBinary.Show(f.OperationBinKey);
  // The search method is chosen before the start. A binary search makes OptionRule force the start
  // to the first record, and choosing the start afterwards lets the stored value win.
  ChooseOption(ctx, search, f.Operation != 0 ? 1 : 0);
  // The stored start decides, also for a binary search.
  ChooseOption(ctx, begin, f.Begin != 0 ? 1 : 0);
  ShowTable(ctx, cmbInTable, f.InTable);
  cmbInField.Show(f.InField);
  cmbFound.text = f.JumpToFound;
  cmbUnfound.text = f.JumpToUnfound;
}

void FindDialog::ReadBack(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<FunctionFind&>(fnc);
  ReadOperand(ctx, source, f.Flag, f.label, f.Table, f.Field, f.Register);
  f.OperationSeqKey = static_cast<uint8_t>(cmbSequential.Read(f.OperationSeqKey));
  f.OperationBinKey = static_cast<uint8_t>(cmbBinary.Read(f.OperationBinKey));
  f.Operation = static_cast<uint8_t>(search.kind == 1 ? 1 : 0);
  f.Begin = static_cast<uint8_t>(begin.kind == 1 ? 1 : 0);
  f.InTable = cmbInTable.Read(f.InTable);
  f.InField = cmbInField.Read(f.InField);
  f.JumpToFound = cmbFound.Read();
  f.JumpToUnfound = cmbUnfound.Read();
}

// Reacts only to the search group. Binary forces the start to the first record and disables the
// current-record button. Sequential re-enables that button but leaves the chosen start unchanged.
void FindDialog::OptionRule(Context& ctx, OptionGroup& group) {
  (void)ctx;
  if (&group != &search) return;
  if (search.kind == 1) {
    begin.kind = 0;
    optCurrentRecordEnabled = false;
  } else {
    optCurrentRecordEnabled = true;
  }
}

// ---- Operation ----

OperationDialog::OperationDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(host, state,
                     DialogOptions{kOperation,
                                   Text::TypeOperation, false, false, true}) {
  // Number (0) and string (1) each enable their combo; none (2) has no input.
  operation.kinds = {0, 1, 2};
  operation.inputs = {{&cmbNumber.enabled}, {&cmbString.enabled}, {}};
  for (PositionBox* box : {&txtFirstPos, &txtLastPos}) {
    // The tag holds one '0' character.
    box->tag.assign(1, '0');  // (assigning a literal trips a false GCC 12 warning)
    // Up to three digits may be typed, and the limit is the terminal's StringSize read each time
    // it is evaluated.
    box->maxTyped = 3;
    box->maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().StringSize); };
  }
  operand1.txtLabel.maxTyped = 32;
  operand2.txtLabel.maxTyped = 32;
  // Runs the reset at construction, so the control state starts as Reset leaves it.
  Reset();
}

void OperationDialog::Reset() {
  // A window just loaded: no button set, every control enabled.
  for (OperandGroup* g : {&result, &operand1, &operand2}) {
    // A kind of -1 means no button is set.
    g->kind.kind = -1;
    g->kind.Enable();
  }
  operation.kind = -1;
  operation.Enable();
  chkFirstPos = CheckBox{};
  txtFirstPos.enabled = txtLastPos.enabled = true;
  // All four of operand 2's kind buttons start enabled.
  for (bool& b : operand2Button) b = true;
  tab3Enabled = true;
}

void OperationDialog::LoadLists(Context& ctx) {
  cmbNumber.Load({{Text::OperationPlus, '1'},
                  {Text::OperationMinus, '2'},
                  {Text::OperationDivide, '3'},
                  {Text::OperationTimes, '4'},
                  {Text::OperationPercent, '5'}});
  cmbString.Load({{Text::OperationPlus, '1'}});
  const auto tables = TableNames(ctx);
  const auto regs = RegisterNames(ctx);
  for (OperandGroup* g : {&result, &operand1, &operand2}) LoadOperandLists(tables, regs, *g);
}

void OperationDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<FunctionOperation&>(fnc);
  // Reset first, so enabling left over from the previously shown instruction does not carry into
  // this one.
  Reset();
  // The result has no label, so an empty one is passed.
  FillOperand(ctx, result, f.Flag1, "", f.Table1, f.Field1, f.Register1, f.Index1);
  FillOperand(ctx, operand1, f.Flag2, f.Label2, f.Table2, f.Field2, f.Register2, f.Index2);
  chkFirstPos.value = f.SezStr;
  // Runs after the check box value is set, so the position boxes follow it.
  SubstringEnabling();
  txtFirstPos.text = std::to_string(f.FirstPosiz);
  txtLastPos.text = std::to_string(f.LastPosiz);
  cmbNumber.Show(f.OperationNumKey);
  cmbString.Show(f.OperationStrKey);
  // Stored operations 0 and 1 are shown as they are, and any other value is shown as none. A
  // stored 7, for example, shows as 2.
  ChooseOption(ctx, operation, f.Operation <= 1 ? f.Operation : 2);
  FillOperand(ctx, operand2, f.Flag3, f.Label3, f.Table3, f.Field3, f.Register3, f.Index3);
}

void OperationDialog::ReadBack(Context& ctx, Instruction& fnc) {
  auto& f = static_cast<FunctionOperation&>(fnc);
  // Receives the result's label, which the instruction does not keep.
  std::string none;
  ReadOperand(ctx, result, f.Flag1, none, f.Table1, f.Field1, f.Register1, &f.Index1);
  ReadOperand(ctx, operand1, f.Flag2, f.Label2, f.Table2, f.Field2, f.Register2, &f.Index2);
  f.SezStr = chkFirstPos.value;
  f.FirstPosiz = txtFirstPos.Read(ctx);
  f.LastPosiz = txtLastPos.Read(ctx);
  // With first 5 and last 3, for example, both end up as 5.
  if (f.LastPosiz < f.FirstPosiz) {
    // As leaving the first box would: the last follows it (in the box too,
    // unless this is the read-back of the window as it stands).
    f.LastPosiz = f.FirstPosiz;
    if (!Filling()) txtLastPos.text = txtFirstPos.text;
  }
  f.OperationNumKey = static_cast<uint8_t>(cmbNumber.Read(f.OperationNumKey));
  f.OperationStrKey = static_cast<uint8_t>(cmbString.Read(f.OperationStrKey));
  // When no operation button is set (-1), the operation is stored as 2.
  f.Operation = static_cast<uint8_t>(operation.kind >= 0 ? operation.kind : 2);
  ReadOperand(ctx, operand2, f.Flag3, f.Label3, f.Table3, f.Field3, f.Register3, &f.Index3);
}

// A sub-string is allowed only when the operation is none (2), the result kind is neither 1 nor 3,
// and operand 1's kind is not 3.
bool OperationDialog::SubstringAllowed() const {
  return operation.kind == 2 && result.kind.kind != 1 && result.kind.kind != 3 && operand1.kind.kind != 3;
}

// The two position boxes are enabled exactly while the check box is ticked.
void OperationDialog::SubstringEnabling() {
  txtFirstPos.enabled = txtLastPos.enabled = chkFirstPos.value;
}

void OperationDialog::AllowBox() {
  chkFirstPos.enabled = true;
  SubstringEnabling();
}

// Unticks and disables the check box, which also disables both position boxes.
void OperationDialog::RefuseBox() {
  chkFirstPos.value = false;
  chkFirstPos.enabled = false;
  SubstringEnabling();
}

void OperationDialog::Changed(Context& ctx) {
  (void)ctx;
  // The check box's own rule; the dialog has no preview.
  SubstringEnabling();
}

void OperationDialog::OptionRule(Context& ctx, OptionGroup& group) {
  // A result kind of 1 or 3 refuses the sub-string. Kind 2 allows it only if SubstringAllowed
  // holds, and no button set (-1) changes nothing.
  if (&group == &result.kind) {
    if (group.kind == 1 || group.kind == 3)
      RefuseBox();
    else if (group.kind == 2 && SubstringAllowed())
      AllowBox();
  } else if (&group == &operand1.kind) {
    // Operand 1's kind 3 refuses the sub-string. Any other set kind allows it when
    // SubstringAllowed holds.
    if (group.kind == 3)
      RefuseBox();
    else if (group.kind >= 0 && SubstringAllowed())
      AllowBox();
  } else if (&group == &operation) {
    switch (group.kind) {
      case 2:
        // With no operation, operand 2's tab is disabled.
        tab3Enabled = false;
        if (SubstringAllowed()) AllowBox();
        break;
      case 0:
        // Number operation: buttons 0, 1 and 3 are re-enabled, while button 2 is never disabled by
        // this rule.
        operand2Button[0] = operand2Button[1] = operand2Button[3] = true;
        operand2.kind.Enable();
        tab3Enabled = true;
        RefuseBox();
        break;
      case 1:
        // String operation: only button 2 stays enabled. It is chosen, and the label, table, field
        // and index inputs are turned off.
        operand2Button[0] = operand2Button[1] = operand2Button[3] = false;
        ChooseOption(ctx, operand2.kind, 2);
        operand2.txtLabel.enabled = operand2.cmbTable.enabled = operand2.cmbField.enabled = false;
        operand2.cmbIndex.enabled = false;
        tab3Enabled = true;
        RefuseBox();
        break;
      default:
        break;
    }
  } else if (&group == &operand2.kind) {
    // A button that the string operation disabled keeps its inputs off.
    if (operation.kind == 1) {
      // Choosing a button re-enables inputs, so they are turned off again while the string
      // operation is set.
      operand2.txtLabel.enabled = operand2.cmbTable.enabled = operand2.cmbField.enabled = false;
      operand2.cmbIndex.enabled = false;
    }
  }
}

// With first 7 and last 4, leaving the first box sets last to 7, and leaving the last box sets
// first to 4. Positions already in order are left alone.
void OperationDialog::PositionRepaired(Context& ctx, PositionBox& box) {
  // First and last are kept in order: the other box follows the one left.
  int16_t first = txtFirstPos.Read(ctx);
  int16_t last = txtLastPos.Read(ctx);
  if (last >= first) return;
  if (&box == &txtFirstPos)
    txtLastPos.text = txtFirstPos.text;
  else
    txtFirstPos.text = txtLastPos.text;
}

// The box argument is not used. With first 5 and last 4, spinning up sets last to 5, and spinning
// down sets first to 4.
void OperationDialog::PositionSpun(Context& ctx, PositionBox& box, int delta) {
  (void)box;
  int16_t first = txtFirstPos.Read(ctx);
  int16_t last = txtLastPos.Read(ctx);
  if (last >= first) return;
  if (delta > 0)
    txtLastPos.text = txtFirstPos.text;
  else
    txtFirstPos.text = txtLastPos.text;
}

// Does nothing while busy or when the sub-string is unticked. Unlike the copying rules above, this
// one exchanges the two texts: first 9 and last 2 become first 2 and last 9. BeforeEdit runs
// before the exchange.
void OperationDialog::WindowDeactivate() {
  if (Busy() || !chkFirstPos.value) return;
  WithContext([this](Context& ctx) {
    int16_t first = txtFirstPos.Read(ctx);
    int16_t last = txtLastPos.Read(ctx);
    if (last >= first) return;
    BeforeEdit();
    std::swap(txtFirstPos.text, txtLastPos.text);
  });
}

}  // namespace kelvrin
