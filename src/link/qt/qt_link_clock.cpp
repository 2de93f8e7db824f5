/*
 * Runs the window events while the link waits on the line or the clock, so the windows paint and
 * answer during an exchange.
 */
#include "link/qt/qt_link_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "link/serial_line.h"

namespace kelvrin::link {

std::string QtLinkClock::ReadUntil(SerialLine& line, int64_t deadline) {
  for (;;) {
    QCoreApplication::processEvents();
    const int64_t left = std::max<int64_t>(0, deadline - NowMs());
    // Reads in slices of at most kPaintSliceMs so events run between them; a deadline already
    // passed still gets one read with no wait.
    std::string got = line.Read(static_cast<int>(std::min<int64_t>(left, kPaintSliceMs)));
    if (!got.empty() || deadline - NowMs() <= 0) return got;
  }
}

void QtLinkClock::WaitUntil(int64_t deadline) {
  QCoreApplication::processEvents();
  const int64_t left = deadline - NowMs();
  if (left <= 0) return;
  // A local event loop runs the events until the single-shot timer quits it.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
  loop.exec();
}

}  // namespace kelvrin::link
