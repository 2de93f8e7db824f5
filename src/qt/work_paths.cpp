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

void RememberWorkPath(SettingsFile& ini, const QString& path, std::string_view key) {
  SaveWorkPath(ini, ToPath(path), key);
}

QString GetOpenFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter) {
  const QString file = QFileDialog::getOpenFileName(parent, caption,
                                                    WorkPath(ini, extension, appFolder), filter);
  if (!file.isEmpty()) RememberWorkPath(ini, file, key);
  return file;
}

QString GetSaveFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter,
                                  const QString& fileName) {
  QString start = WorkPath(ini, extension, appFolder);
  if (!fileName.isEmpty()) start = QDir(start).filePath(fileName);
  const QString file = QFileDialog::getSaveFileName(parent, caption, start, filter);
  if (!file.isEmpty()) RememberWorkPath(ini, file, key);
  return file;
}

}  // namespace kelvrin::ui
