#pragma once
// The widgets of one constant / table field / register operand inside its
// frame, placed as the remark and message dialogs place them, and bound to
// the operand's plain controls.
#include <QString>

class QWidget;

namespace kelvrin {
struct OperandGroup;
class PropertyDialog;
}  // namespace kelvrin

namespace kelvrin::ui {

class PropertyFrame;

// Builds optCustom(i), txtLabel(i), optTable(i), cmbTable(i), cmbField(i),
// optRegister(i), cmbRegister(i) inside `box` (twips within it).
void BuildItemWidgets(PropertyFrame& frame, PropertyDialog& dialog, OperandGroup& group, QWidget* box,
                      int index, bool markTextOnFocus);

}  // namespace kelvrin::ui
