#pragma once
// The line printer of the listings on a real printer (QPrinter), and the
// printout into a PDF file.
#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "model/printer_lines.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace kelvrin {
class FileCalls;
class SafeFileWriter;
}  // namespace kelvrin

namespace kelvrin::ui {

// Printers on Linux report no fonts of their own. The system's fixed-pitch
// font stands in for them at the pitches line printers offer (10, 12, 15 and
// 17 characters an inch), so the listing font is chosen as on a printer with
// device fonts: the one with the fewest columns above the number required.
//
// One device serves one print command. Each listing section ends its job
// with EndDoc; on a device that writes one file (a PDF) the next job
// continues on a new page of the same file, so no section overwrites another.
class QtPrinterDevice : public PrinterDevice {
 public:
  explicit QtPrinterDevice(QPrinter& printer);
  QtPrinterDevice(QPagedPaintDevice& device, bool oneFile);
  ~QtPrinterDevice() override;

  int PrintableHeight() override;
  int PrintableWidth() override;
  int FontCount() override;
  std::string FontName(int index) override;
  std::string CurrentFontName() override;
  void SetFontName(const std::string& name) override;
  void SetFontSize(int points) override;
  void ClearFontStyles() override;
  Metrics TextMetrics() override;
  // Throws PrinterError when the printer cannot be started.
  void PrintText(const std::string& text) override;
  void SetCurrentY(int y) override;
  void NewPage() override;

  // Ends the current job; throws PrinterError when the printer refuses it.
  void EndDoc();
  // Ends the last job and closes the printer; false when the printer
  // refused the job.
  bool Finish();

  const QFont& Font() const { return font_; }
  int CurrentY() const { return y_; }
  int PagesPrinted() const { return pages_; }

 private:
  struct DeviceFont {
    QString name;
    qreal points;
  };
  void StartOutput();
  int DeviceFontIndex(const QString& name) const;

  QPagedPaintDevice& printer_;
  QPainter painter_;
  QFont font_;
  std::vector<DeviceFont> deviceFonts_;
  int deviceFont_ = -1;  // the device font in use, -1 for another font
  int y_ = 0;
  int pages_ = 0;
  bool pageBreak_ = false;  // the next output starts a new page
  bool pdf_ = false;
};

// A printer that writes a PDF file at the path.
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path);

// The printout of one print command into a PDF file. Every job goes into the
// one file, each from a new page. The pages go to a temporary file beside the
// chosen one, which takes the chosen name only once the printout is complete
// and safely on disk: a failure (a full disk, a quota) leaves an older file of
// that name as it was, and no part of the new one behind.
class PdfPrintout {
 public:
  // Paper, orientation, margins and resolution are those of `settings`;
  // the file is written through `calls` (the system's by default).
  explicit PdfPrintout(const QPrinter& settings);
  PdfPrintout(const QPrinter& settings, const FileCalls& calls);
  ~PdfPrintout();
  PdfPrintout(const PdfPrintout&) = delete;
  PdfPrintout& operator=(const PdfPrintout&) = delete;

  // Starts the file at `path` (in the file system's encoding). Throws
  // PrinterError, naming the file and the reason, when it cannot be written.
  void Open(const std::string& path);
  QtPrinterDevice& Device() { return *device_; }
  // Ends the last job and puts the file in place of the chosen one. Throws
  // PrinterError, naming the file and the reason, when that fails. A
  // printout of no page writes no file.
  void Commit();
  // Drops the printout: the chosen file stays as it was.
  void Abandon();

 private:
  class Sink;
  std::string FailureText() const;

  const FileCalls& calls_;
  std::string path_;
  std::unique_ptr<SafeFileWriter> file_;
  std::unique_ptr<Sink> sink_;
  std::unique_ptr<QPdfWriter> pdf_;
  std::unique_ptr<QtPrinterDevice> device_;
};

}  // namespace kelvrin::ui
