// A file of more lines than a program holds, opened and saved as the user
// does it: File > Open, File > Save. The save asks for a new name and the
// file stays as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>

#include "model/program.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/real_main_window.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

TEST(CutShortLoad, FileSaveAsksANewNameAndLeavesTheFileAsItWas) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  const QString path = h.dir.filePath(QStringLiteral("long.app"));
  {
    QByteArray text = "VERSION 1.0\r\n";
    for (int i = 1; i <= Program::kMaxLines + 1; ++i)
      text += "BEGIN Function\r\n   Label                    = L" + QByteArray::number(i) +
              "\r\n   BEGIN Beep\r\n   END\r\nEND\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  const QByteArray before = ReadAll(path);

  h.named->next = path;
  h.main->Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
  QApplication::processEvents();
  ASSERT_NE(h.main->ActiveProgram(), nullptr);
  EXPECT_EQ(h.main->ActiveProgram()->Window().xProgram().LineCount(), Program::kMaxLines);
  EXPECT_TRUE(h.boxes.contains(ui::UiText(Text::TooManyLines) + QStringLiteral(" 1\n") + ui::UiText(Text::NotLoadedWholeAsksNewName)))
      << qPrintable(h.boxes.join(QLatin1Char('|')));

  // File > Save, with no edit at all: the file dialog is asked for a name.
  const QString copy = h.dir.filePath(QStringLiteral("copy.app"));
  h.named->next = copy;
  h.main->Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(QFile::exists(copy));
  EXPECT_EQ(h.main->ActiveSubWindow()->windowTitle(), copy);
  EXPECT_FALSE(h.main->ActiveProgram()->NeedNewName());
}

}  // namespace
}  // namespace kelvrin::testing
