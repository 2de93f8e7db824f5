/*
 * Builds the radio buttons and value widgets of one operand group inside `box`, one row per
 * requested kind in the order given, each row 330 twips below the last, starting at 210. Each
 * row's value widgets are bound to the group's plain controls as they are made. Only after every
 * row exists are the buttons bound together as the group's kind, so the option group sees all of
 * them. Every object name carries `index` through ArrayName, so one dialog can hold several
 * groups.
 */
#include "ui/dialogs/qt/operand_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "model/texts.h"
#include "qt/qt_text.h"
#include "ui/dialogs/qt/control_binders.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::ui {

namespace {

// A combo named as element `index` of the control array, always 315 twips high like the other
// rows.
QComboBox* List(QWidget* box, const char* name, int index, double left, double top,
                double width = 1605) {
  auto* combo = new QComboBox(box);
  combo->setObjectName(ArrayName(name, index));
  PlaceTwips(combo, left, top, width, 315);
  return combo;
}

}  // namespace

std::array<QRadioButton*, 4> BuildOperandWidgets(Refreshers& frame, PropertyDialog& dialog,
                                                 OperandGroup& group, QWidget* box, int index,
                                                 bool markTextOnFocus, const std::vector<int>& kinds) {
  static const char* const kButtons[4] = {"optCustom", "optTable", "optRegister", "optIndex"};
  static const int kCaptions[4] = {Text::OperandConstant, Text::OperandTable, Text::OperandRegister,
                                   Text::OperandRecordPointer};
  std::array<QRadioButton*, 4> buttons{};
  std::vector<std::pair<int, QRadioButton*>> bound;
  double top = 210;
  // The boxes start clear of the longest of the three short captions
  // ("Constant"); their right edge stays where the frames expect it.
  const double valueLeft = 1350;
  // Each kind indexes the four-entry name and caption tables, so the kinds must lie in 0..3.
  for (int kind : kinds) {
    auto* button = new QRadioButton(UiText(kCaptions[kind]), box);
    button->setObjectName(ArrayName(kButtons[kind], index));
    // "Record pointer" needs more room than the other captions.
    PlaceTwips(button, 105, top, kind == 3 ? 1680 : valueLeft - 120, 315);
    buttons[kind] = button;
    bound.push_back({kind, button});
    switch (kind) {
      case 0: {
        auto* txtLabel = new QLineEdit(box);
        txtLabel->setObjectName(ArrayName("txtLabel", index));
        // The box runs from 1350 to the right edge at 4380, 3030 twips wide.
        PlaceTwips(txtLabel, valueLeft, top, 4380 - valueLeft, 315);
        TextBoxRules rules;
        rules.markOnFocus = markTextOnFocus;
        BindTextBox(frame, dialog, group.txtLabel, txtLabel, rules);
        break;
      }
      case 1:
        // The table row holds two lists: the table list at 1350, 1605 wide, then the field list at
        // 2970 with a 15-twip gap, 1410 wide to reach 4380.
        BindPositionList(frame, dialog, group.cmbTable, List(box, "cmbTable", index, valueLeft, top, 1605));
        BindPositionList(frame, dialog, group.cmbField,
                         List(box, "cmbField", index, valueLeft + 1620, top, 4380 - valueLeft - 1620));
        break;
      case 2:
        BindPositionList(frame, dialog, group.cmbRegister, List(box, "cmbRegister", index, valueLeft, top));
        break;
      case 3:
        // The list starts at 1800, just past the wider record-pointer button, which ends at 105 +
        // 1680 = 1785.
        BindPositionList(frame, dialog, group.cmbIndex, List(box, "cmbIndex", index, 1800, top));
        break;
      default:
        break;
    }
    top += 330;
  }
  BindOptionGroup(frame, dialog, group.kind, bound);
  return buttons;
}

void BuildItemWidgets(Refreshers& frame, PropertyDialog& dialog, OperandGroup& group, QWidget* box,
                      int index, bool markTextOnFocus) {
  // Rows come out as constant at 210, table field at 540 and register at 870; the record-pointer
  // button stays null and the returned buttons are not kept.
  BuildOperandWidgets(frame, dialog, group, box, index, markTextOnFocus, {0, 1, 2});
}

}  // namespace kelvrin::ui
