#pragma once
// The widgets of one constant / table field / register operand inside its
// frame, placed as the remark and message dialogs place them, and bound to
// the operand's plain controls.
#include <QString>
#include <array>
#include <vector>

class QRadioButton;

class QWidget;

namespace kelvrin {
struct OperandGroup;
class PropertyDialog;
}  // namespace kelvrin

namespace kelvrin::ui {

class Refreshers;

// Builds the rows of the given kinds (0 constant, 1 table field, 2
// register, 3 record pointer) top to bottom inside `box`; returns the
// buttons by kind (null for a kind not built).
std::array<QRadioButton*, 4> BuildOperandWidgets(Refreshers& frame, PropertyDialog& dialog,
                                                 OperandGroup& group, QWidget* box, int index,
                                                 bool markTextOnFocus, const std::vector<int>& kinds);

// Builds optCustom(i), txtLabel(i), optTable(i), cmbTable(i), cmbField(i),
// optRegister(i), cmbRegister(i) inside `box` (twips within it).
void BuildItemWidgets(Refreshers& frame, PropertyDialog& dialog, OperandGroup& group, QWidget* box,
                      int index, bool markTextOnFocus);

}  // namespace kelvrin::ui
