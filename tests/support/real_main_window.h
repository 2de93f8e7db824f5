#pragma once
// The application's real main window for end-to-end tests: a private
// settings folder with three terminal models, file dialogs answered with the
// test's name, and message boxes noted and closed as they come.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "app/qt/application.h"
#include "support/box_text.h"
#include "link/quadrel.h"
#include "model/instruction_types.h"
#include "model/files/program_read_ahead.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "ui/main/main_rules.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {

// The sample programs of examples/.
inline const QString kExamples = QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples"));

// A copy of the sample program `name` (without its extension) and its side
// file in `dir`, writable; the copy's path.
inline QString CopyExample(const QTemporaryDir& dir, const char* name) {
  const QString stem = QString::fromLatin1(name);
  for (const QString& file : {stem + QStringLiteral(".app"), stem + QStringLiteral(".RVT")}) {
    QFile::copy(kExamples + QLatin1Char('/') + file, dir.filePath(file));
    QFile::setPermissions(dir.filePath(file), QFile::ReadOwner | QFile::WriteOwner);
  }
  return dir.filePath(stem + QStringLiteral(".app"));
}

// The stock count example with its side and data files, copied into `dir`
// (saving must not touch the example); returns the program's path.
inline QString CopyStocktake(const QTemporaryDir& dir) {
  for (const char* name : {"stocktake.app", "stocktake.RVT", "ARTICLES.dat"})
    QFile::copy(kExamples + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
  return dir.filePath(QStringLiteral("stocktake.app"));
}

// The shown top-level window of that object name, or none.
inline QWidget* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

// The top-level window of that object name, shown or not.
inline QWidget* Named(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A settings folder of the test's own, with three terminal models, for an
// application started in `dir`.
inline void PrivateSettings(const QTemporaryDir& dir, Settings& settings) {
  ASSERT_TRUE(dir.isValid());
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
  settings.AppPath = dir.path().toStdString();
  settings.FilePath = dir.filePath(QStringLiteral("KELVRIN.INI")).toStdString();
  QFile f(QString::fromStdString(settings.FilePath));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Kelvrin]\nTerminal1=Quadrel 831\nTerminal2=Quadrel 852\nTerminal3=Quadrel 874\n");
}

// The enabled state of every entry the enabling sets, as 0 and 1, in the
// order the command-enabling rules list them: Save, Save As, the SAVE button,
// Print, Send, Export, the Insert items as one (1 or 0 when all agree, ?
// when they do not), Start, Step, End, the three editors, Copy, Cut, Find,
// Paste, Delete, Select: 19 characters, however many types there are (- for
// an entry the window lacks).
inline QString Enabled(ui::frmMain& main) {
  static const char* const kBefore[] = {"IDM_FILE_SAVE", "IDM_FILE_SAVE_AS", "SAVE",
                                        "IDM_FILE_PRINT", "IDM_FILE_SEND", "IDM_FILE_EXPORT"};
  static const char* const kAfter[] = {
      "IDM_RUN_START", "IDM_RUN_STEP", "IDM_RUN_END", "IDM_TOOLS_EDITOR_TABLES",
      "IDM_TOOLS_EDITOR_REGISTERS", "IDM_TOOLS_OPTIONS", "IDM_EDIT_COPY", "IDM_EDIT_CUT",
      "IDM_EDIT_FIND", "IDM_EDIT_PASTE", "IDM_EDIT_DELETE", "IDM_EDIT_SELECT"};
  EXPECT_EQ(std::size(kBefore) + kChoosableTypeCount + std::size(kAfter), ui::kEnablingTable.size());
  auto state = [&main](const char* entry) {
    const QString name = QLatin1String(entry);
    QAction* a = name == QLatin1String("SAVE") ? main.Button(name) : main.Item(name);
    // An entry left out (a type's Insert row) fails the test that asks,
    // naming it, and the test goes on.
    if (!a) {
      ADD_FAILURE() << "the main window has no entry " << entry;
      return QLatin1Char('-');
    }
    return a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  };
  QString s;
  for (const char* entry : kBefore) s += state(entry);
  QString insert;
  for (const int16_t type : kChoosableTypes) {
    const std::string item = std::string("IDM_INSERT_FUNCTION_") + FindInstructionType(type)->CommandKey;
    insert += state(item.c_str());
  }
  s += !insert.contains(QLatin1Char('0'))   ? QLatin1Char('1')
       : !insert.contains(QLatin1Char('1')) ? QLatin1Char('0')
                                            : QLatin1Char('?');
  for (const char* entry : kAfter) s += state(entry);
  return s;
}

class NamedFiles : public ui::FileDialogService {
 public:
  QString OpenFile(QWidget*, const QString&, const QString&, const QString&) override { return next; }
  QString SaveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
    return next;
  }
  QString next;
};

struct RealMainWindow {
  // arguments: what follows the program's name on the command line;
  // quadrel: the communication control (made from the settings when null).
  void Start(QStringList arguments = {}, std::unique_ptr<link::Quadrel> quadrel = nullptr) {
    ASSERT_NO_FATAL_FAILURE(PrivateSettings(dir, settings));
    if (!settingsFile.isEmpty()) {
      QFile::remove(QString::fromStdString(settings.FilePath));
      ASSERT_TRUE(QFile::copy(settingsFile, QString::fromStdString(settings.FilePath)));
    }
    ui::MainOptions o;
    // The command line: the member's words, then those given here.
    o.commandLineFile = ui::CommandLineFile(this->arguments + arguments, dir.path());
    o.quadrel = std::move(quadrel);
    o.readAhead = std::move(readAhead);
    o.files = files;
    o.screen = QRect(0, 0, 1600, 1000);
    auto dialogs = std::make_unique<NamedFiles>();
    named = dialogs.get();
    o.fileDialogs = std::move(dialogs);
    main = app::MakeMainWindow(state, settings, std::move(o));
    ASSERT_EQ(main->Form_Load(), 0);
    main->resize(1200, 800);
    main->show();
    QApplication::setActiveWindow(main.get());

    // The program window's own Save As dialog gets the test's name; a
    // message box is noted and answered with `answer` (OK when it has no
    // such button).
    QObject::connect(&watcher, &QTimer::timeout, [this] {
      if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        // Typed into the name field, as a user does: selecting the file
        // leaves a focused field as it is, and the list may not hold the
        // file yet when the folder is still being read.
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          name->setText(named->next);
        else
          files->selectFile(named->next);
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
      }
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes << BoxText(*box);
        if (QAbstractButton* b = box->button(answer))
          b->click();
        else
          box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
      }
    });
    watcher.start(10);
  }

  QTemporaryDir dir;
  // A settings file to start with instead of three bare terminal models.
  QString settingsFile;
  // The command line, the program's name first.
  QStringList arguments{QStringLiteral("kelvrin")};
  SharedState state;
  Settings settings;
  // The program file of the command line as read ahead, if it is.
  std::unique_ptr<ProgramReadAhead> readAhead;
  // The system calls the program windows' file work goes through; the
  // system's own when null.
  const FileCalls* files = nullptr;
  NamedFiles* named = nullptr;
  std::unique_ptr<ui::frmMain> main;
  QStringList boxes;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  QTimer watcher;
};

}  // namespace kelvrin::testing
