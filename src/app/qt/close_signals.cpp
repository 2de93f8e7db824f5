#include "app/qt/close_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>

namespace kelvrin::app {

namespace {

// The pipe's write end, for the signal handler. A handler reaches nothing
// but what a global holds; this is the one global of the application, and
// only the handler and CloseOnSignals touch it.
std::atomic<int> signalPipe{-1};

extern "C" void WriteSignalByte(int) {
  const int saved = errno;
  const int fd = signalPipe.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 1;
    // A full pipe already holds a request: the byte is not needed.
    [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

CloseOnSignals::CloseOnSignals(std::function<void()> request, QObject* parent)
    : QObject(parent), request_(std::move(request)) {
  if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return;  // the signals keep their default
  signalPipe.store(pipe_[1]);
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Arrived(); });
  struct sigaction action {};
  action.sa_handler = WriteSignalByte;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &before_[i]);
}

CloseOnSignals::~CloseOnSignals() {
  if (pipe_[0] < 0) return;
  for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
  signalPipe.store(-1);
  delete notifier_;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void CloseOnSignals::Arrived() {
  char bytes[64];
  while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  // Signals that come before the request is made add nothing to it.
  if (posted_) return;
  posted_ = true;
  // Made from the event loop, never from inside the notifier's signal.
  QTimer::singleShot(0, this, [this] {
    posted_ = false;
    request_();
  });
}

}  // namespace kelvrin::app
