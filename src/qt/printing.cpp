/*
 * Draws the listing printer's lines with a QPainter on a paged paint device, and sends a PDF
 * printout through a file that is written in place. QtPrinterDevice keeps the current font, the
 * vertical position and a pending page break, and begins the painter only when text arrives, so no
 * page opens before there is output. PdfPrintout builds a QPdfWriter over a Sink that hands its
 * bytes to the SafeFileWriter set up by Open. The Sink refuses bytes until Open has made that
 * file, and Commit or Abandon ends the printout.
 */
#include "qt/printing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>
#include <stdexcept>
#include <string_view>

#include "model/ansi.h"
#include "model/files/safe_save.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "qt/fonts.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {

namespace {
// Windows text-metric pitch-and-family bits.
constexpr uint8_t kVariablePitch = 0x01, kTrueType = 0x04, kDevice = 0x08, kModern = 0x30;
}  // namespace

QtPrinterDevice::QtPrinterDevice(QPrinter& printer)
    : QtPrinterDevice(printer, printer.outputFormat() == QPrinter::PdfFormat) {}

QtPrinterDevice::QtPrinterDevice(QPagedPaintDevice& device, bool oneFile)
    : printer_(device), pdf_(oneFile) {
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The point size at which one character is an inch wide: the advance
  // grows with the size.
  QFont probe = fixed;
  probe.setPointSizeF(72);
  // The floor of 1 keeps a zero width from dividing by zero below.
  const int probeWidth = std::max(1, QFontMetrics(probe, &printer_).averageCharWidth());
  // Worked example: at 1200 dpi, a 72-point probe 720 pixels wide gives 72 * 1200 / 720 = 120
  // points per inch of character, so the 10 cpi font is 12 points and the 17 cpi one about 7.06.
  const qreal inchPoints = 72.0 * printer_.logicalDpiX() / probeWidth;
  for (int cpi : {10, 12, 15, 17})
    deviceFonts_.push_back({QStringLiteral("%1 %2cpi").arg(fixed.family()).arg(cpi), inchPoints / cpi});
}

QtPrinterDevice::~QtPrinterDevice() { Finish(); }

int QtPrinterDevice::PrintableHeight() { return printer_.height(); }
int QtPrinterDevice::PrintableWidth() { return printer_.width(); }
int QtPrinterDevice::FontCount() { return static_cast<int>(deviceFonts_.size()); }

std::string QtPrinterDevice::FontName(int index) {
  if (index < 0 || index >= FontCount()) return {};
  return ToAnsi(deviceFonts_[index].name);
}

std::string QtPrinterDevice::CurrentFontName() {
  return ToAnsi(deviceFont_ >= 0 ? deviceFonts_[deviceFont_].name : font_.family());
}

int QtPrinterDevice::DeviceFontIndex(const QString& name) const {
  for (size_t i = 0; i < deviceFonts_.size(); ++i)
    if (deviceFonts_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

void QtPrinterDevice::SetFontName(const std::string& name) {
  const QString family = FromAnsi(name);
  const QFont old = font_;
  deviceFont_ = DeviceFontIndex(family);
  if (deviceFont_ >= 0) {
    font_ = FixedPitchFont(QString(), deviceFonts_[deviceFont_].points);
  } else {
    // A font that is not installed: the fixed-pitch one stands in.
    font_ = FixedPitchFont(family, old.pointSizeF());
  }
  // The styles of the previous font carry over to the new family; only ClearFontStyles resets
  // them.
  font_.setBold(old.bold());
  font_.setItalic(old.italic());
  font_.setUnderline(old.underline());
  font_.setStrikeOut(old.strikeOut());
}

void QtPrinterDevice::SetFontSize(int points) {
  // A zero or negative size is ignored, and the font and device font stay as they were.
  if (points <= 0) return;
  font_.setPointSize(points);
  deviceFont_ = -1;  // a device font has one size only
}

void QtPrinterDevice::ClearFontStyles() {
  font_.setBold(false);
  font_.setItalic(false);
  font_.setUnderline(false);
  font_.setStrikeOut(false);
}

PrinterDevice::Metrics QtPrinterDevice::TextMetrics() {
  const QFontMetrics fm(font_, &printer_);
  Metrics m;
  m.height = fm.ascent() + fm.descent();
  m.externalLeading = std::max(0, fm.leading());
  m.aveCharWidth = fm.averageCharWidth();
  // A device font reports itself as a fixed-pitch device font; any other font reports TrueType,
  // with fixed or variable pitch taken from the font itself.
  if (deviceFont_ >= 0)
    m.pitchAndFamily = kModern | kDevice;
  else
    m.pitchAndFamily = kTrueType | (IsFixedPitch(font_) ? kModern : kVariablePitch);
  return m;
}

void QtPrinterDevice::StartOutput() {
  if (!painter_.isActive()) {
    // The first output of a job begins the painter, which opens page one; after EndDoc on a
    // printer, the next job begins here again and the page count restarts at 1.
    if (!painter_.begin(&printer_)) throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
    pages_ = 1;
    pageBreak_ = false;
  } else if (pageBreak_) {
    // A break left by NewPage or by a PDF EndDoc becomes a real page only now, and is counted.
    if (!printer_.newPage()) throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
    ++pages_;
    pageBreak_ = false;
  }
}

void QtPrinterDevice::PrintText(const std::string& text) {
  StartOutput();
  painter_.setFont(font_);
  const QFontMetrics fm(font_, &printer_);
  // Text is drawn at the left edge with its baseline one ascent below y_; y_ then moves down by
  // the same height plus external leading that TextMetrics reports.
  painter_.drawText(0, y_ + fm.ascent(), FromAnsi(text));
  y_ += fm.ascent() + fm.descent() + std::max(0, fm.leading());
}

void QtPrinterDevice::SetCurrentY(int y) { y_ = y; }

// The page is started with the next output: a job that ends right after a
// page break gets no blank page.
void QtPrinterDevice::NewPage() {
  // Before the first output there is no page to leave, so only the position is reset.
  if (painter_.isActive()) pageBreak_ = true;
  y_ = 0;
}

void QtPrinterDevice::EndDoc() {
  if (!painter_.isActive()) return;
  y_ = 0;
  // For a PDF the painter stays open and the next job opens a new page of the same file; a printer
  // ends its job here instead.
  if (pdf_)
    pageBreak_ = true;
  else if (!painter_.end())
    throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
}

bool QtPrinterDevice::Finish() {
  // A pending break is dropped so that no empty page is added; a painter that was never begun
  // counts as success.
  pageBreak_ = false;
  return !painter_.isActive() || painter_.end();
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  return printer;
}

// The PDF writer's bytes, handed to the file as they come.
class PdfPrintout::Sink : public QIODevice {
 public:
  explicit Sink(std::unique_ptr<SafeFileWriter>& file) : file_(file) {
    // Unbuffered, so each write of the PDF writer reaches writeData at once.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // Bytes are refused before Open and after the file has been dropped.
    if (!file_) return -1;
    // A failed write is kept by the file and reported when it is put in
    // place; the writer goes on as if it had succeeded.
    file_->WriteBytes(std::string_view(data, static_cast<size_t>(size)));
    return size;
  }

 private:
  // A reference to PdfPrintout's own pointer, so the sink sees the file that Open makes later, and
  // none once that file is reset.
  std::unique_ptr<SafeFileWriter>& file_;
};

PdfPrintout::PdfPrintout(const QPrinter& settings) : PdfPrintout(settings, FileCalls::System()) {}

PdfPrintout::PdfPrintout(const QPrinter& settings, const FileCalls& calls)
    : calls_(calls),
      sink_(std::make_unique<Sink>(file_)),
      pdf_(std::make_unique<QPdfWriter>(sink_.get())) {
  // Paper, resolution, creator and title are taken from settings once, here.
  pdf_->setPageLayout(settings.pageLayout());
  pdf_->setResolution(settings.resolution());
  pdf_->setCreator(settings.creator());
  pdf_->setTitle(settings.docName());
  device_ = std::make_unique<QtPrinterDevice>(*pdf_, true);
}

// The device ends its job into the file before the file goes, and a file
// that was not put in place takes its temporary file with it.
PdfPrintout::~PdfPrintout() { Abandon(); }

void PdfPrintout::Open(const std::string& path) {
  path_ = path;
  file_ = std::make_unique<SafeFileWriter>(calls_);
  if (!file_->Open(path)) {
    // The failure text reads the file's error, so it is built before the file is dropped.
    const std::string failure = FailureText();
    file_.reset();
    throw PrinterError(failure);
  }
}

std::string PdfPrintout::FailureText() const {
  return LoadStringResource(Text::FileNotWritten) + "\n" + SystemTextToMessage(path_) + "\n" +
         SaveFailureText(*file_);
}

void PdfPrintout::Commit() {
  // A printout with no page ends without an error and leaves the chosen file untouched.
  if (device_->PagesPrinted() == 0) {
    Abandon();
    return;
  }
  // Ending the device writes the last bytes into the file; if that fails, or no file was opened,
  // the file is dropped and an error is thrown.
  if (!device_->Finish() || !file_) {
    Abandon();
    throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
  }
  const bool placed = file_->Commit();
  // As in Open, the text is built while the file still exists.
  const std::string failure = placed ? std::string() : FailureText();
  file_.reset();
  if (!placed) throw PrinterError(failure);
}

void PdfPrintout::Abandon() {
  // The device ends first, so its last bytes reach the file before the file is dropped.
  device_->Finish();
  file_.reset();
}

}  // namespace kelvrin::ui
