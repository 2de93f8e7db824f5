/*
 * Runs the terminal options editor without its window. Load copies the program's Conf into the
 * list selections and text boxes, SelectInterface applies preset choices for some interfaces, and
 * each message row redraws the terminal preview as it changes. Ok writes everything back and marks
 * the program modified, and Unload hides the display. Until Ok runs, the editor changes only its
 * own fields.
 */
#include "ui/settings/options_editor.h"

#include <limits>

#include "model/program.h"
#include "model/routines.h"
#include "simulator/terminal_display.h"
#include "ui/settings/settings_values.h"

namespace kelvrin::settings {

OptionsEditor::OptionsEditor(Context& c) : ctx(c) {}

void OptionsEditor::Reformat(std::string& box) {
  // The box is rewritten using the UI's thousands and decimal separators.
  box = FormatValue(box, 3, "1", ctx.ui.ThousandsSeparator(), ctx.ui.DecimalSeparator());
}

void OptionsEditor::Load() {
  const Configuration& conf = ctx.program().Conf;
  cmbBaudRate.Select(conf.BaudRate);
  cmbDataBits.Select(conf.DataBits);
  cmbParity.Select(conf.Parity);
  cmbComunication.Select(conf.Comunication);
  // The interface is chosen after baud rate, data bits and parity but before checksum and frame
  // characters. So interface '3' replaces the stored serial settings, while the stored checksum
  // and frame values override interface '2''s presets.
  SelectInterface(IndexOfCode(InterfaceEntries(), conf.Interface));
  txtID = std::to_string(conf.ID);
  Reformat(txtID);
  txtDelay = std::to_string(conf.Delay);
  Reformat(txtDelay);
  cmbCheck.Select(conf.CheckSum);
  cmbSOB.Select(conf.SOB);
  cmbEOB.Select(conf.EOB);
  cmbEOT.Select(conf.EOT);
  SetMessageRow(1, conf.MessageRow1);
  SetMessageRow(2, conf.MessageRow2);
  SetMessageRow(3, conf.MessageRow3);
  SetMessageRow(4, conf.MessageRow4);
  cmbIntensity.Select(conf.Intensity);
  cmbNote.Select(conf.Note);
  cmbPeriod.Select(conf.Period);
}

void OptionsEditor::SelectInterface(int index) {
  cmbInterface.index = index;
  // Without a valid selection (-1 or past the list) no presets apply.
  if (!cmbInterface.HasCode()) return;
  switch (cmbInterface.Code()) {
    case '2':
      cmbCheck.Select(' ');
      cmbSOB.Select(32);
      cmbEOB.Select(45);
      cmbEOT.Select(32);
      break;
    case '3':
      cmbBaudRate.Select('5');
      cmbDataBits.Select('0');
      cmbParity.Select('1');
      break;
    default:
      break;
  }
}

void OptionsEditor::SetMessageRow(int row, const std::string& text) {
  // The row must be 1 to 4, because it indexes the four boxes as row-1.
  txtMessageRow[row - 1] = text;
  PreviewMessageRows();
}

void OptionsEditor::PreviewMessageRows() {
  for (int row = 1; row <= 4; ++row) {
    try {
      // Each row is drawn on its own, so an exception stops only that row.
      RPrint(ctx, ctx.terminal(), 1, static_cast<int16_t>(row), txtMessageRow[row - 1], row == 1);
    } catch (...) {
      // A failing row is skipped; the others are still drawn.
    }
  }
}

void OptionsEditor::Ok() {
  Configuration& conf = ctx.program().Conf;
  auto store = [](const CodedList& list, uint8_t& member) {
    // A list with no valid selection leaves the stored option unchanged.
    if (list.HasCode()) member = list.Code();
  };
  store(cmbBaudRate, conf.BaudRate);
  store(cmbDataBits, conf.DataBits);
  store(cmbParity, conf.Parity);
  store(cmbComunication, conf.Comunication);
  store(cmbInterface, conf.Interface);
  auto number = [&](const std::string& box, int16_t& member) {
    if (box.empty()) {
      // An empty box stores 1.
      member = 1;
      return;
    }
    // An unreadable number or one above 32767 leaves the stored value unchanged.
    if (auto v = ReadWholeNumber(box, ctx.ui.ThousandsSeparator());
        v && *v <= std::numeric_limits<int16_t>::max())
      member = static_cast<int16_t>(*v);
  };
  number(txtID, conf.ID);
  number(txtDelay, conf.Delay);
  store(cmbCheck, conf.CheckSum);
  store(cmbSOB, conf.SOB);
  store(cmbEOB, conf.EOB);
  store(cmbEOT, conf.EOT);
  conf.MessageRow1 = txtMessageRow[0];
  conf.MessageRow2 = txtMessageRow[1];
  conf.MessageRow3 = txtMessageRow[2];
  conf.MessageRow4 = txtMessageRow[3];
  store(cmbIntensity, conf.Intensity);
  store(cmbNote, conf.Note);
  store(cmbPeriod, conf.Period);
  // Set after all the fields, so the program is marked modified even when nothing differs.
  ctx.program().bModified = true;
}

void OptionsEditor::Unload() {
  if (ctx.display) ctx.display->Hide();
}

}  // namespace kelvrin::settings
