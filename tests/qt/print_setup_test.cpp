// The print setup: the system's printers and a PDF file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "model/texts.h"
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
  EXPECT_EQ(Entries(list), (QStringList{QStringLiteral("Office"), QStringLiteral("Labels"), UiText(Text::PdfFile)}));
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
  EXPECT_EQ(Entries(list), QStringList{UiText(Text::PdfFile)});
  dialog.show();
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
}

// The dialog's frame is centred on its owner's frame, and kept whole on the
// screen when the owner is partly off it.
TEST(PrintSetup, OpensCentredOnItsOwner) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    QRect owner;
  };
  const Case cases[] = {
      {"an owner off the screen's centre", QRect(screen.x() + 40, screen.y() + 30, 520, 380)},
      {"an owner hanging off the bottom right",
       QRect(screen.right() - 150, screen.bottom() - 100, 600, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget owner;
    owner.setGeometry(c.owner);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QPrinter printer;
    frmPrintSetup dialog(printer, {QStringLiteral("Office")}, &owner);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    const QRect over = owner.frameGeometry();
    if (screen.contains(over)) {
      EXPECT_LE(std::abs(frame.center().x() - over.center().x()), 1) << frame.x();
      EXPECT_LE(std::abs(frame.center().y() - over.center().y()), 1) << frame.y();
    } else {
      EXPECT_TRUE(screen.contains(frame));
      EXPECT_TRUE(frame.intersects(over));
    }
  }
}

}  // namespace
}  // namespace kelvrin::ui
