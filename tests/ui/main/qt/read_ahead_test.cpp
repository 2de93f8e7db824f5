// The program named on the command line, read ahead while the windows are
// built: the user meets exactly what a start that reads the file in the
// window shows (the windows, their lines, marks and size, the messages), and
// the program saves to the same bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "model/program.h"
#include "model/files/program_read_ahead.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/qt/frm_program.h"

namespace kelvrin::testing {
namespace {

// What the user finds once the application has started.
struct Started {
  QStringList boxes;
  // For each window: its caption, whether a save asks for a name, its model,
  // its size box, then every row of its grid, cell by cell.
  QStringList windows;
  // Each window's program, saved.
  QList<QByteArray> saved;
};

Started Start(RealMainWindow& h, const QString& program) {
  Started s;
  auto note = ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
    s.boxes << box.text();
    box.button(QMessageBox::Ok)->click();
  });
  {
    ScriptedUser user({note, note, note});
    h.Start({program});
  }
  const QList<QMdiSubWindow*> subs = h.main->mdiArea()->subWindowList();
  for (int i = 0; i < subs.size(); ++i) {
    auto* form = qobject_cast<ui::frmProgram*>(subs[i]->widget());
    if (!form) continue;
    QStringList w{QString::fromStdString(form->Editor().Caption()),
                  form->Editor().NeedNewName() ? QStringLiteral("asks") : QStringLiteral("saves"),
                  form->findChild<QComboBox*>(QStringLiteral("cmbTerminal"))->currentText(),
                  form->findChild<QLineEdit*>(QStringLiteral("Bytes"))->text()};
    // A row's jump mark is the picture its line's mark calls for.
    const Program& program = form->Editor().xProgram();
    const QAbstractItemModel* grid = form->Grid()->model();
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList row{program.Line(r + 1).Jump ? QStringLiteral("jumped to") : QString()};
      for (int c = 0; c < grid->columnCount(); ++c) row << grid->data(grid->index(r, c)).toString();
      w << row.join(QLatin1Char('|'));
    }
    s.windows << w.join(QLatin1Char('\n'));
    const QString saved = h.dir.filePath(QStringLiteral("saved%1.app").arg(i));
    EXPECT_TRUE(form->Editor().OnSave(saved.toStdString()));
    s.saved << ReadAll(saved);
  }
  s.boxes << h.boxes;
  return s;
}

QByteArray Stocktake() {
  return ReadAll(QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples/stocktake.app")));
}

struct Case {
  const char* name;
  QByteArray file;
  // Whether the file is taken away once read ahead: the window then has
  // only the read to go by.
  bool goneOnceRead;
  qsizetype boxes;  // the messages the start shows
};

TEST(ProgramReadAhead, TheUserFindsWhatAWindowThatReadTheFileShows) {
  const QByteArray stocktake = Stocktake();
  ASSERT_FALSE(stocktake.isEmpty());
  // The first line's label, given again on a line added at the end.
  const int at = stocktake.indexOf("BEGIN Function");
  const int from = stocktake.indexOf("Label", at);
  const QByteArray labelLine = stocktake.mid(from, stocktake.indexOf("\r\n", from) - from);
  const QByteArray repeated =
      stocktake + "BEGIN Function\r\n   " + labelLine + "\r\n   BEGIN Beep\r\n   END\r\nEND\r\n";
  // Large enough for its heap to be committed ahead.
  QByteArray large = stocktake;
  for (int i = 0; i < 12000; ++i)
    large += "BEGIN Function\r\n   Label                    = Extra" + QByteArray::number(i) +
             "\r\n   BEGIN Beep\r\n      Intensity                = 51\r\n      Note                     = 52\r\n"
             "      Period                   = 49\r\n   END\r\nEND\r\n";
  // Labels and jumps with blanks around them: some trimmed as they are
  // read, others given new labels by the window, every jump on its line;
  // then enough more that the window reads all the lines' jumps at once.
  const QByteArray blanks = ReadAll(QStringLiteral(KELVRIN_TEST_DATA "/dialogs/keep/jumps_blank.app"));
  QByteArray manyBlanks = blanks;
  for (int i = 0; i < 300; ++i)
    manyBlanks += "BEGIN Function\r\n   Label                    = Extra" + QByteArray::number(i) +
                  " \r\n   BEGIN GoTo\r\n      JumpTo                   = " +
                  (i % 3 == 0 ? QByteArray("Twin ") : "Extra" + QByteArray::number((i + 7) % 300) + " ") +
                  "\r\n   END\r\nEND\r\n";
  // Labels whose trimmed form a later line carries as read (the earlier line
  // keeps its label for the window to renew), one given twice with blanks
  // (dropped), one whose trimmed form an earlier trim took, and the jumps
  // that named them.
  const auto goTo = [](const QByteArray& label, const QByteArray& jump) {
    return "BEGIN Function\r\n   Label                    = " + label + "\r\n   BEGIN GoTo\r\n      JumpTo                   = " +
           jump + "\r\n   END\r\nEND\r\n";
  };
  const QByteArray takenLater = stocktake + goTo("X ", "X ") + goTo("Y ", "z ") + goTo("X", "Y ") +
                                goTo("y ", "X") + goTo("Z ", " Z") + goTo(" z", "Z ") + goTo("Q", " z");
  const Case cases[] = {
      {"trimmed forms carried by later lines", takenLater, true, 2},
      {"labels and jumps with blanks", blanks, true, 1},
      {"many labels and jumps with blanks", manyBlanks, true, 1},
      {"stocktake", stocktake, true, 0},
      {"stocktake with many more lines", large, true, 0},
      {"a label given twice", repeated, true, 1},
      {"no program file", "not a program\r\n", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("stock.app"));
    QFile side(QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples/stocktake.RVT")));
    ASSERT_TRUE(side.copy(files.filePath(QStringLiteral("stock.RVT"))));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.file);
    f.close();

    // One start after the other: a window of the first start would answer
    // the second's messages.
    Started byWindow, byReadAhead;
    {
      RealMainWindow h;
      h.readAhead = std::make_unique<kelvrin::ProgramReadAhead>(path.toStdString());
      h.readAhead->Wait();
      if (c.goneOnceRead) {
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".gone")));
      }
      byReadAhead = Start(h, path);
    }
    if (c.goneOnceRead) {
      ASSERT_TRUE(QFile::rename(path + QStringLiteral(".gone"), path));
    }
    {
      RealMainWindow h;
      byWindow = Start(h, path);
    }
    EXPECT_EQ(byWindow.boxes.size(), c.boxes);
    EXPECT_EQ(byReadAhead.boxes, byWindow.boxes);
    EXPECT_EQ(byReadAhead.windows, byWindow.windows);
    EXPECT_EQ(byReadAhead.saved, byWindow.saved);
    // The file was opened (its lines), or the new window that start-up adds
    // when the file cannot be read is there too.
    EXPECT_EQ(byWindow.windows.size(), c.goneOnceRead ? 1 : 2);
    if (c.goneOnceRead) {
      EXPECT_GT(byWindow.windows.value(0).count(QLatin1Char('\n')), 10);
    }
  }
}

}  // namespace
}  // namespace kelvrin::testing
