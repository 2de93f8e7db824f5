#pragma once
// Printed listings are plain lines of fixed-pitch text. PrinterLines chooses
// the font and breaks pages; the printer itself is reached through
// PrinterDevice (QPrinter in the window layer, a fake in tests).
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kelvrin {

// The printer itself failed (it could not be started, or refused a page),
// or the printout could not be delivered; the text says so to the user.
// Every other failure while printing belongs to what is being listed.
class PrinterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PrinterDevice {
 public:
  struct Metrics {
    int height = 0;            // character height, device pixels
    int externalLeading = 0;
    int aveCharWidth = 0;
    uint8_t pitchAndFamily = 0;  // 56: fixed-pitch modern device font
  };
  virtual ~PrinterDevice() = default;
  virtual int PrintableHeight() = 0;  // pixels
  virtual int PrintableWidth() = 0;
  virtual int FontCount() = 0;
  virtual std::string FontName(int index) = 0;
  virtual std::string CurrentFontName() = 0;
  virtual void SetFontName(const std::string& name) = 0;
  virtual void SetFontSize(int points) = 0;
  // Bold, italic, underline and strike-through off.
  virtual void ClearFontStyles() = 0;
  virtual Metrics TextMetrics() = 0;
  // Prints the text and a line end at the current position. Throws
  // PrinterError when the printer fails.
  virtual void PrintText(const std::string& text) = 0;
  virtual void SetCurrentY(int y) = 0;
  virtual void NewPage() = 0;
};

class PrinterLines {
 public:
  explicit PrinterLines(PrinterDevice& device) : device_(device) {}
  // Prints one blank line, chooses the font for more than max(80, n)
  // columns and works out the line height and lines per page.
  void SetupPrinterFont(int16_t minColumns);
  // Prints the line, advances nLine and breaks the page 3 lines before its end.
  void PrintLine(int16_t& nLine, const std::string& text);

  int16_t nLineHeight = 0;
  int16_t nPageLines = 0;

 private:
  PrinterDevice& device_;
};

}  // namespace kelvrin
