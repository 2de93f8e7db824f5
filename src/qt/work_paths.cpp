#include "qt/work_paths.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "model/settings_file.h"

namespace kelvrin::ui {

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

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

QString GetOpenFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter) {
  const QString file =
      QFileDialog::getOpenFileName(parent, caption, WorkPath(ini, extension, appFolder),
                                   FileDialogFilter(filter), nullptr, QFileDialog::DontUseNativeDialog);
  if (!file.isEmpty()) RememberWorkPath(ini, file, key);
  return file;
}

QString GetSaveFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter,
                                  const QString& fileName) {
  QString start = WorkPath(ini, extension, appFolder);
  if (!fileName.isEmpty()) start = QDir(start).filePath(fileName);
  const QString file = QFileDialog::getSaveFileName(parent, caption, start, FileDialogFilter(filter),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (!file.isEmpty()) RememberWorkPath(ini, file, key);
  return file;
}

}  // namespace kelvrin::ui
