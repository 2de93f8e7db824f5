#pragma once
// The byte channel under the terminal-communication control: one serial
// device, opened, written, read with a time-out and closed. The window layer
// implements it on a real serial port; nothing above it knows the port kind.
#include <string>

namespace kelvrin::link {

struct LineSettings {
  int baudRate = 9600;
  int dataBits = 8;
  char parity = 'N';  // 'N' none, 'E' even, 'O' odd, 'M' mark, 'S' space
  int stopBits = 1;
};

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Opens the device; false with a description in `error` (the system's
  // UTF-8, as paths are) when it cannot.
  virtual bool Open(const std::string& device, const LineSettings& settings,
                    std::string& error) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Writes every byte; false when they could not all go out in time.
  virtual bool Write(const std::string& bytes, int timeoutMs) = 0;
  // What has arrived, waiting up to timeoutMs for the first byte; empty when
  // nothing came in that time.
  virtual std::string Read(int timeoutMs) = 0;
  // Drops every byte received and not yet read.
  virtual void DiscardInput() = 0;
};

}  // namespace kelvrin::link
