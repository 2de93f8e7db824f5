#pragma once
// SIGTERM, SIGHUP and SIGINT (a kill, a closed terminal, a service manager,
// Ctrl+C) taken as a close request, as File > Exit makes one: the program
// windows ask their save questions and the application ends only when none
// refuses. The signal handler only writes a byte to a pipe; the request is
// made in the event loop, once the toolkit's own work is done.
#include <QObject>
#include <QTimer>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace kelvrin::app {

class CloseOnSignals : public QObject {
 public:
  // `close` makes the close request; it returns false when the close was
  // refused (a question answered Cancel, a run going on), and the next
  // signal asks again. Only one object may live at a time.
  explicit CloseOnSignals(std::function<bool()> close, QObject* parent = nullptr);
  // The signals are handled again as they were before.
  ~CloseOnSignals() override;
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  static constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

 private:
  // The pipe has bytes: a signal came.
  void Arrived();
  void Request();

  std::function<bool()> close_;
  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  // While the request waits for a modal window to go, it is retried.
  QTimer retry_;
  // A request is posted, waiting, or asking its questions; once the close
  // is done the notifier is off and no request comes again.
  bool pending_ = false;
  std::array<struct sigaction, 3> before_{};
};

}  // namespace kelvrin::app
