// The print setup: the system's printers and a PDF file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "qt/print_setup.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {
namespace {

QStringList Entries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

TEST(PrintSetup, OffersThePrintersThenAPdfFile) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  frmPrintSetup dialog(printer, {QStringLiteral("Office"), QStringLiteral("Labels")});
  auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cmbPrinter"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Entries(list), (QStringList{QStringLiteral("Office"), QStringLiteral("Labels"), UiText(1602)}));
  // The printer prints to a PDF file: that entry is the one chosen.
  EXPECT_EQ(list->currentIndex(), 2);
}

// Without a system printer "PDF file" is the only entry, and OK keeps the
// printouts going to a PDF file.
TEST(PrintSetup, PdfFileChosenWithOk) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  frmPrintSetup dialog(printer, {});
  auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cmbPrinter"));
  EXPECT_EQ(Entries(list), QStringList{UiText(1602)});
  dialog.show();
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
}

}  // namespace
}  // namespace kelvrin::ui
