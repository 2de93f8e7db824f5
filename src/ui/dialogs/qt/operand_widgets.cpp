#include "ui/dialogs/qt/operand_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "qt/qt_text.h"
#include "ui/dialogs/qt/control_binders.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::ui {

void BuildItemWidgets(PropertyFrame& frame, PropertyDialog& dialog, OperandGroup& group, QWidget* box,
                      int index, bool markTextOnFocus) {
  auto* optCustom = new QRadioButton(UiText(68), box);
  optCustom->setObjectName(ArrayName("optCustom", index));
  PlaceTwips(optCustom, 105, 210, 1035, 315);
  auto* txtLabel = new QLineEdit(box);
  txtLabel->setObjectName(ArrayName("txtLabel", index));
  PlaceTwips(txtLabel, 1155, 210, 3225, 315);
  auto* optTable = new QRadioButton(UiText(69), box);
  optTable->setObjectName(ArrayName("optTable", index));
  PlaceTwips(optTable, 105, 540, 1035, 315);
  auto* cmbTable = new QComboBox(box);
  cmbTable->setObjectName(ArrayName("cmbTable", index));
  PlaceTwips(cmbTable, 1155, 540, 1605, 315);
  auto* cmbField = new QComboBox(box);
  cmbField->setObjectName(ArrayName("cmbField", index));
  PlaceTwips(cmbField, 2775, 540, 1605, 315);
  auto* optRegister = new QRadioButton(UiText(70), box);
  optRegister->setObjectName(ArrayName("optRegister", index));
  PlaceTwips(optRegister, 105, 870, 1035, 315);
  auto* cmbRegister = new QComboBox(box);
  cmbRegister->setObjectName(ArrayName("cmbRegister", index));
  PlaceTwips(cmbRegister, 1155, 870, 1605, 315);

  TextBoxRules rules;
  rules.markOnFocus = markTextOnFocus;
  BindTextBox(frame, dialog, group.txtLabel, txtLabel, rules);
  BindPositionList(frame, dialog, group.cmbTable, cmbTable);
  BindPositionList(frame, dialog, group.cmbField, cmbField);
  BindPositionList(frame, dialog, group.cmbRegister, cmbRegister);
  BindOptionGroup(frame, dialog, group.kind, {{0, optCustom}, {1, optTable}, {2, optRegister}});
}

}  // namespace kelvrin::ui
