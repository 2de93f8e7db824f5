#pragma once
// The line printer of the listings on a real printer (QPrinter), including a
// PDF file printer.
#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

#include "model/printer_lines.h"

class QPrinter;

namespace kelvrin::ui {

// Printers on Linux report no fonts of their own. The system's fixed-pitch
// font stands in for them at the pitches line printers offer (10, 12, 15 and
// 17 characters an inch), so the listing font is chosen as on a printer with
// device fonts: the one with the fewest columns above the number required.
//
// One device serves one print command. Each listing section ends its job
// with EndDoc; on a PDF file printer the next job continues on a new page of
// the same file, so no section overwrites another.
class QtPrinterDevice : public PrinterDevice {
 public:
  explicit QtPrinterDevice(QPrinter& printer);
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

  // Ends the current job.
  void EndDoc();
  // Ends the last job and closes the printer.
  void Finish();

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

  QPrinter& printer_;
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

}  // namespace kelvrin::ui
