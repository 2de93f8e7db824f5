#pragma once
// The serial line of the terminal-communication control, on QSerialPort.
// Used from the window thread in blocking fashion: the exchange of one
// command is short and the transfer lets window events run between commands.
#include <QSerialPort>

#include "link/serial_line.h"

namespace kelvrin::link {

class QtSerialLine : public SerialLine {
 public:
  bool Open(const std::string& device, const LineSettings& settings, std::string& error) override;
  bool IsOpen() const override { return port_.isOpen(); }
  void Close() override;
  bool Write(const std::string& bytes, int timeoutMs) override;
  std::string Read(int timeoutMs) override;
  void DiscardInput() override;

 private:
  QSerialPort port_;
};

// The control as the application uses it: the serial line on QSerialPort,
// the port devices, line settings and reply time-out from the settings file,
// the read delay from the user's profile.
std::unique_ptr<class Quadrel> MakeQuadrel(const std::string& settingsPath);

}  // namespace kelvrin::link
