#include "qt/work_paths.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "model/settings_file.h"

namespace kelvrin::ui {

QString WorkPath(const SettingsFile& ini, std::string_view extension, const QString& appFolder) {
  // Every caller checks nothing: a remembered folder is taken as it is.
  return FromPath(GetWorkPath(ini, extension, true, ToPath(appFolder), DocumentsFolder()));
}

QString FileDialogFilter(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << (parts[i].contains(QLatin1Char('('))
                    ? parts[i]
                    : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

void RememberWorkPath(SettingsFile& ini, const QString& path, std::string_view key) {
  SaveWorkPath(ini, ToPath(path), key);
}

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter)
    : QFileDialog(parent, caption, folder, filter) {
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::ReadOnly);
}

void FileDialog::accept() {
  if (acceptMode() == QFileDialog::AcceptSave) {
    for (const QString& file : selectedFiles()) {
      if (HoldsControlCharacter(QFileInfo(file).fileName())) {
        QMessageBox box(QMessageBox::Warning, UiText(Text::AppTitle),
                        UiText(Text::FileNameHoldsControl), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
      }
    }
  }
  QFileDialog::accept();
}

QString GetOpenFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter) {
  FileDialog dialog(parent, caption, WorkPath(ini, extension, appFolder), FileDialogFilter(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString file = dialog.selectedFiles().first();
  RememberWorkPath(ini, file, key);
  return file;
}

QString GetSaveFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter,
                                  const QString& fileName) {
  QString start = WorkPath(ini, extension, appFolder);
  if (!fileName.isEmpty()) start = QDir(start).filePath(fileName);
  FileDialog dialog(parent, caption, QString(), FileDialogFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectFile(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString file = dialog.selectedFiles().first();
  RememberWorkPath(ini, file, key);
  return file;
}

}  // namespace kelvrin::ui
