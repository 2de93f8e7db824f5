#pragma once
// File dialogs that open in the folder last used for the same kind of file
// and remember the folder of the file chosen, in the settings file.
//
// Paths travel as the file system's own bytes (not Windows-1252), so that a
// remembered folder or a chosen file always names the place the user picked.
#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace kelvrin {
class SettingsFile;
}

namespace kelvrin::ui {

std::string ToPath(const QString& path);
QString FromPath(const std::string& path);

// The folder a file dialog for the extension (".app", ".exp", ".hex",
// ".exw", ...) starts in: the remembered one, else the documents folder.
QString WorkPath(const SettingsFile& ini, std::string_view extension, const QString& appFolder);

// Remembers the folder of a chosen file under the key its extension
// selects, else under the caller's key.
void RememberWorkPath(SettingsFile& ini, const QString& path, std::string_view key);

// A filter text of the form "Description|patterns|Description|patterns"
// (patterns separated by ";") as a file dialog's filter list.
QString FileDialogFilter(const QString& pairs);

// The file dialogs (not the desktop's own, so that they behave alike
// everywhere): empty when the user cancels; the folder is remembered
// only when a file was chosen.
QString GetOpenFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter);
QString GetSaveFileNameInWorkPath(QWidget* parent, SettingsFile& ini, const QString& appFolder,
                                  std::string_view extension, std::string_view key,
                                  const QString& caption, const QString& filter,
                                  const QString& fileName = {});

}  // namespace kelvrin::ui
