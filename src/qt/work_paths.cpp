#include "qt/work_paths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "model/settings_file.h"

namespace kelvrin::ui {

QString WorkPath(const Settings& settings, std::string_view extension) {
  return FromPath(settings.WorkPath(extension));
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

void RememberWorkPath(const Settings& settings, const QString& path, std::string_view extension) {
  settings.RememberWorkPath(ToPath(path), extension);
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

}  // namespace kelvrin::ui
