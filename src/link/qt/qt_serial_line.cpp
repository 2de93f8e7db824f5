/*
 * Opens, writes and reads the serial device behind the control, each call blocking up to its
 * time-out, and builds the control with this line and the event-running clock.
 */
#include "link/qt/qt_serial_line.h"

#include <QDeadlineTimer>

#include "link/link_settings.h"
#include "link/qt/qt_link_clock.h"
#include "link/quadrel.h"
#include "qt/work_paths.h"

namespace kelvrin::link {

using ui::FromPath;
using ui::ToPath;

bool QtSerialLine::Open(const std::string& device, const LineSettings& settings,
                        std::string& error) {
  // Reopening closes the device first, so a new name and settings always start from a fresh open.
  if (port_.isOpen()) port_.close();
  port_.setPortName(FromPath(device));
  if (!port_.open(QIODevice::ReadWrite)) {
    error = ToPath(port_.errorString());
    return false;
  }
  // Any parity letter other than E, O, M or S, 'N' included, means no parity.
  QSerialPort::Parity parity = QSerialPort::NoParity;
  switch (settings.parity) {
    case 'E': parity = QSerialPort::EvenParity; break;
    case 'O': parity = QSerialPort::OddParity; break;
    case 'M': parity = QSerialPort::MarkParity; break;
    case 'S': parity = QSerialPort::SpaceParity; break;
    default: break;
  }
  // The chain stops at the first setting the port refuses; the port is then closed, so a failed
  // open leaves it closed.
  bool ok = port_.setBaudRate(settings.baudRate) &&
            port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) &&
            port_.setParity(parity) &&
            port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop
                                                     : QSerialPort::OneStop) &&
            port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!ok) {
    error = ToPath(port_.errorString());
    port_.close();
    return false;
  }
  // Drops bytes left in either direction from before the open.
  port_.clear();
  return true;
}

void QtSerialLine::Close() {
  if (port_.isOpen()) port_.close();
}

bool QtSerialLine::Write(const std::string& bytes, int timeoutMs) {
  if (!port_.isOpen()) return false;
  if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size()))
    return false;
  // Waits until every byte has left the port's buffer; on expiry or a failed wait, it succeeds
  // only if nothing is left.
  QDeadlineTimer deadline(timeoutMs);
  while (port_.bytesToWrite() > 0) {
    if (deadline.hasExpired() || !port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
      return port_.bytesToWrite() == 0;
  }
  return true;
}

std::string QtSerialLine::Read(int timeoutMs) {
  if (!port_.isOpen()) return "";
  // Waits only when nothing is buffered, so bytes already here return at once; the clamp keeps a
  // negative time-out from meaning a wait without end.
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(std::max(0, timeoutMs));
  QByteArray data = port_.readAll();
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

void QtSerialLine::DiscardInput() {
  if (!port_.isOpen()) return;
  // Bytes already taken into the port's buffer, then those still with the
  // system.
  port_.waitForReadyRead(0);
  port_.readAll();
  port_.clear(QSerialPort::Input);
}

std::unique_ptr<Quadrel> MakeQuadrel(const std::string& settingsPath) {
  return QuadrelFromSettings(settingsPath, std::make_unique<QtSerialLine>(),
                             std::make_unique<QtLinkClock>());
}

}  // namespace kelvrin::link
