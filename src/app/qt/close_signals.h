#pragma once
// SIGTERM, SIGHUP and SIGINT (a kill, a closed terminal, a service manager,
// Ctrl+C) taken as a close request, as File > Exit makes one: the program
// windows ask their save questions and the application ends only when none
// refuses. The signal handler only writes a byte to a pipe; the request is
// made in the event loop, once the toolkit's own work is done.
#include <QObject>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace kelvrin::app {

class CloseOnSignals : public QObject {
 public:
  // `request` makes the close request, once for the signals that came
  // together; whoever answers it keeps it until it can be made (the main
  // window: ExitWhenFree). Only one object may live at a time.
  explicit CloseOnSignals(std::function<void()> request, QObject* parent = nullptr);
  // The signals are handled again as they were before.
  ~CloseOnSignals() override;
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  static constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

 private:
  // The pipe has bytes: a signal came.
  void Arrived();

  std::function<void()> request_;
  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  // A request is posted and not yet made.
  bool posted_ = false;
  std::array<struct sigaction, 3> before_{};
};

}  // namespace kelvrin::app
