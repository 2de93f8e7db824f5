// Showing a line's dialog and putting it away changes no line, on the real
// windows: every example program and the fixtures of lines that name what a
// smaller terminal model lacks, opened under every model and walked row by
// row, save the bytes they held; a model change under an open dialog keeps
// the line's register; a key the load check reports is reported once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "model/context.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/scripted_user.h"
#include "ui/dialogs/qt/program_window_files.h"

namespace kelvrin::testing {
namespace {

const QString kSettings = QStringLiteral(KELVRIN_TEST_DATA "/../../resources/KELVRIN.INI");
const QString kExamples = QStringLiteral(KELVRIN_TEST_DATA "/../../examples");
const QString kFixtures = QStringLiteral(KELVRIN_TEST_DATA "/dialogs/keep");

TEST(DialogsKeepLines, EveryLineShownUnderEveryModelSavesTheBytesItHeld) {
  RealMainWindow h;
  h.settingsFile = kSettings;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  QStringList files;
  for (const QString& f : QDir(kExamples).entryList({QStringLiteral("*.app")}, QDir::Files, QDir::Name))
    files << QDir(kExamples).filePath(f);
  for (const QString& f : QDir(kFixtures).entryList({QStringLiteral("*.app")}, QDir::Files, QDir::Name))
    files << QDir(kFixtures).filePath(f);
  ASSERT_GE(files.size(), 5);
  QStringList models;
  for (const TerminalConfiguration& m : h.settings.Terminals) models << QString::fromStdString(m.Name);
  ASSERT_EQ(models.size(), 3);

  int n = 0;
  for (const QString& file : files) {
    for (const QString& model : models) {
      SCOPED_TRACE((QFileInfo(file).fileName() + QStringLiteral(" on ") + model).toStdString());
      const QString path = CopyUnderModel(h, file, model, QStringLiteral("p%1").arg(++n));
      h.boxes.clear();
      ui::frmProgram* w = Open(h, path);
      ASSERT_NE(w, nullptr);
      // The examples, written by this program, hold nothing a dialog does
      // not show: nothing is put right as they load.
      if (file.startsWith(kExamples)) {
        for (const QString& box : h.boxes) EXPECT_FALSE(box.startsWith(ui::UiText(Text::LinesPutAsShown)));
      }
      ASSERT_EQ(w->Editor().ModelChoice(), model.toStdString());
      Program& p = w->Editor().xProgram();
      ASSERT_GT(p.LineCount(), 0);
      // The load may change the program (its model's registers, the keys its
      // check moves) and say so; showing lines may not.
      const bool modified = p.bModified;
      const QByteArray held = HeldBytes(h, *w);
      WalkEveryRow(*w);
      WalkEveryRow(*w);
      EXPECT_EQ(p.bModified, modified);
      const QString saved = h.dir.filePath(QStringLiteral("saved.app"));
      ASSERT_TRUE(w->Editor().OnSave(saved.toStdString()));
      EXPECT_EQ(ReadAll(saved), held);
      CloseAll(*h.main);
    }
  }
}

// The register a line names stays when a model without it is chosen while
// the line's dialog is open: the dialog shows no register, and the line
// saves as it was opened.
TEST(DialogsKeepLines, AModelWithoutTheLinesRegisterChosenUnderItsDialogKeepsIt) {
  RealMainWindow h;
  h.settingsFile = kSettings;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  const QString source = QDir(kFixtures).filePath(QStringLiteral("capture.app"));
  ui::frmProgram* w = Open(h, CopyUnderModel(h, source, QStringLiteral("Quadrel 874"), QStringLiteral("model")));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Editor().Bookmark(), 1);
  const std::string opened = HeldBytes(h, *w).toStdString();
  QWidget* text = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->objectName() == QLatin1String("frmFunctionText")) text = t;
  ASSERT_NE(text, nullptr);
  auto* reg = text->findChild<QComboBox*>(QStringLiteral("cmbRegister"));
  EXPECT_EQ(reg->currentIndex(), 19);

  // 874 to 852 cuts the registers above 15: the question is answered Yes.
  h.answer = QMessageBox::Yes;
  QComboBox* models = w->ModelList();
  const int q852 = models->findText(QStringLiteral("Quadrel 852"));
  models->setCurrentIndex(q852);
  emit models->activated(q852);
  // The question waits for the list's signal to end, the dialog's drawing
  // for the model's choice.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(h.boxes.last().endsWith(ui::UiText(Text::ModelChoiceAnyway))) << qPrintable(h.boxes.last());
  ASSERT_EQ(w->Editor().ModelChoice(), "Quadrel 852");
  EXPECT_EQ(w->Editor().xProgram().Registers.size(), 15u);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(reg->currentIndex(), -1);
  EXPECT_EQ(reg->currentText(), QString());

  WalkEveryRow(*w);
  const QString saved = h.dir.filePath(QStringLiteral("saved.app"));
  ASSERT_TRUE(w->Editor().OnSave(saved.toStdString()));
  // The registers went with the model; every line is as it was opened.
  const std::string bytes = ReadAll(saved).toStdString();
  ASSERT_NE(opened.find("BEGIN Function"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.find("BEGIN Function")), opened.substr(opened.find("BEGIN Function")));
  EXPECT_EQ(QByteArray::fromStdString(bytes).count("      Register                 = 20\r\n"), 2);
  CloseAll(*h.main);
}

// Notes every message box that opens, and whether another was on the screen
// then.
class BoxesMet : public QObject {
 public:
  BoxesMet() { qApp->installEventFilter(this); }
  ~BoxesMet() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
      texts << BoxText(*box);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != box && qobject_cast<QMessageBox*>(w) && w->isVisible()) ++over;
    }
    return false;
  }
  QStringList texts;
  int over = 0;
};

// A Quadrel 874 program whose first line has F3: opened through the program
// window, the load check's box is the one box the user meets, and the line
// holds the F1 it reports.
TEST(DialogsKeepLines, AKeyTheLoadCheckReportsIsReportedOnce) {
  RealMainWindow h;
  h.settingsFile = kSettings;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  h.watcher.stop();
  const QString path = CopyUnderModel(h, QStringLiteral(KELVRIN_TEST_DATA "/dialogs/f3_first_line.app"),
                                      QStringLiteral("Quadrel 874"), QStringLiteral("f3"));
  BoxesMet met;
  QStringList answered;
  ScriptedUser user({ScriptedUser::PressEnter(&answered), ScriptedUser::PressEnter(&answered)});
  ui::frmProgram* w = Open(h, path);
  ASSERT_NE(w, nullptr);
  // Whatever was posted meanwhile has had its turn.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(user.Done(), 1u);
  ASSERT_EQ(met.texts.size(), 1) << qPrintable(met.texts.join(QLatin1Char('|')));
  EXPECT_EQ(met.texts[0], ui::UiText(Text::LinesPutAsShown) + QStringLiteral("\r\n\r\nAsk: ") +
                              ui::UiText(Text::ExceptionKeyForModel) + QStringLiteral("F1"));
  EXPECT_EQ(met.over, 0);
  QWidget* text = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->objectName() == QLatin1String("frmFunctionText")) text = t;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->findChild<QComboBox*>(QStringLiteral("cmbException"))->currentIndex(), 0);
  WalkEveryRow(*w);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(met.texts.size(), 1);
  const QString saved = h.dir.filePath(QStringLiteral("saved.app"));
  ASSERT_TRUE(w->Editor().OnSave(saved.toStdString()));
  EXPECT_TRUE(ReadAll(saved).contains("      ExceptionKey             = 0\r\n"));
  CloseAll(*h.main);
}

}  // namespace
}  // namespace kelvrin::testing
