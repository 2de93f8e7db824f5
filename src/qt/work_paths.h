#pragma once
// File dialogs that open in the folder last used for the same kind of file
// and remember the folder of the file chosen, in the settings.
//
// Paths travel as the file system's own bytes (not Windows-1252), so that a
// remembered folder or a chosen file always names the place the user picked.
#include <QFileDialog>
#include <QString>
#include <string>
#include <string_view>

#include "qt/qt_text.h"

class QWidget;

namespace kelvrin {
struct Settings;
}

namespace kelvrin::ui {

// The folder a file dialog for files of the extension (".app", ".exp",
// ".hex", ".exw", ...) starts in: the remembered one, else the documents
// folder.
QString WorkPath(const Settings& settings, std::string_view extension);

// Remembers the folder of the file chosen in a dialog for files of the
// extension.
void RememberWorkPath(const Settings& settings, const QString& path, std::string_view extension);

// A filter text of the form "Description|patterns|Description|patterns"
// (patterns separated by ";") as a file dialog's filter list.
QString FileDialogFilter(const QString& pairs);

// Every file dialog of the program. It is Qt's own dialog, not the
// desktop's, so that it behaves alike everywhere and tests can drive it. It
// is read-only: a program editor has no business deleting, renaming or
// making folders, and a stray Delete key must not take a folder with it.
// When it asks for a name to save under, a name holding a line end, a tab or
// another control character is refused with a message and the dialog stays
// open for a better one.
//
// It opens wide enough for the size, type and date of a file to show whole,
// beside a name column of a useful width; as the folder's files come in,
// a column whose texts are wider grows, and the dialog with it as far as
// the screen allows.
class FileDialog : public QFileDialog {
  Q_OBJECT
 public:
  FileDialog(QWidget* parent, const QString& caption, const QString& folder = QString(),
             const QString& filter = QString());

  void setVisible(bool visible) override;

 protected:
  void accept() override;

 private:
  void FitColumns();
  void FitColumnsSoon();
  bool fitPending_ = false;
  bool fitted_ = false;
};

}  // namespace kelvrin::ui
