#pragma once
// Reading back a printed PDF file with the poppler tools (installed by the
// setup script); a test skips when they are missing.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace kelvrin::ui::testing {

inline bool PdfToolsInstalled() {
  return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
         !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

inline QString RunTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPageCount(const QString& path) {
  const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {path}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of the file, keeping the layout; pages are separated by a form feed.
inline QString PdfText(const QString& path) {
  return RunTool("pdftotext", {"-layout", path, "-"});
}

}  // namespace kelvrin::ui::testing
