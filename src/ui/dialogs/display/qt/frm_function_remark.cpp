/*
 * Builds the remark window from four tabs. Each tab has column and row boxes with spin buttons,
 * and below them a group box for the text. Every tab binds to the RemarkDialog's arrays at the
 * same index. Here widgets are created with new and placed one by one instead of through a helper.
 * The parent pointer still makes each page own its widgets.
 */
#include "ui/dialogs/display/qt/frm_function_remark.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "model/texts.h"
#include "qt/qt_text.h"
#include "ui/dialogs/qt/control_binders.h"
#include "ui/dialogs/qt/operand_widgets.h"

namespace kelvrin::ui {

frmFunctionRemark::frmFunctionRemark(QWidget* parent, RemarkDialog& dialog)
    : PropertyFrame(parent, Text::TypeRemark) {
  setObjectName(QStringLiteral("frmFunctionRemark"));
  SetTabSource(&dialog.tab);
  // The count of four must match the dialog's four-element txtCol, txtRow and item arrays.
  for (int i = 0; i < 4; ++i) {
    QWidget* page = AddTab(UiText(Text::RemarkTextTab) + QString::number(i + 1));
    auto* lblCol = new QLabel(UiText(Text::Column), page);
    lblCol->setObjectName(ArrayName("lblCol", i));
    PlaceTwips(lblCol, 240, 150, 735, 285);
    auto* txtCol = new QLineEdit(page);
    txtCol->setObjectName(ArrayName("txtCol", i));
    PlaceTwips(txtCol, 990, 105, 525, 315);
    auto* spnCol = new SpinButtons(page);
    spnCol->setObjectName(ArrayName("spnCol", i));
    PlaceTwips(spnCol, 1515, 105, 255, 315);
    auto* lblRow = new QLabel(UiText(Text::Row), page);
    lblRow->setObjectName(ArrayName("lblRow", i));
    PlaceTwips(lblRow, 2160, 150, 735, 285);
    auto* txtRow = new QLineEdit(page);
    txtRow->setObjectName(ArrayName("txtRow", i));
    PlaceTwips(txtRow, 2910, 105, 525, 315);
    auto* spnRow = new SpinButtons(page);
    spnRow->setObjectName(ArrayName("spnRow", i));
    PlaceTwips(spnRow, 3435, 105, 255, 315);
    // The group box starts at 480 twips, just under the position row, which spans 105 + 315 = 420.
    auto* frm = new QGroupBox(page);
    frm->setObjectName(ArrayName("frm", i));
    PlaceTwips(frm, 120, 480, 4515, 1230);
    BindPositionBox(*this, dialog, dialog.txtCol[i], txtCol, spnCol);
    BindPositionBox(*this, dialog, dialog.txtRow[i], txtRow, spnRow);
    // The last argument is false here, where the message window passes true.
    BuildItemWidgets(*this, dialog, dialog.item[i], frm, i, false);
  }
}

}  // namespace kelvrin::ui
