#pragma once
// A terminal simulated on the master side of a pseudo-terminal pair, in the
// test's own process: the program under test opens the slave device as its
// serial port. The terminal cuts what it receives into messages (an ESC
// framed command, a hex record up to its line end, or any other single byte),
// keeps them, and answers each as its script says.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kelvrin::testing {

// A pseudo-terminal pair in raw mode: the terminal's end (master) and the
// device the program under test opens (slave). The slave stays open here too,
// so that the master never sees a hang-up while the program has its port
// closed.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
      throw std::runtime_error("openpty failed");
    device = name;
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
  }
  ~PseudoTerminal() {
    close(slave);
    close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master = -1, slave = -1;
  std::string device;
};

class SimulatedTerminal {
 public:
  // What the terminal writes back, each part after its pause.
  struct Answer {
    std::vector<std::pair<int, std::string>> writes;  // (pause in ms, bytes)
    static Answer Ack() { return {{{0, "<ACK>"}}}; }
    static Answer Silent() { return {}; }
    static Answer Reply(std::string text) { return {{{0, std::move(text)}}}; }
    static Answer Late(int ms, std::string text = "<ACK>") { return {{{ms, std::move(text)}}}; }
  };
  // Called for every message with its 0-based number and its bytes.
  using Script = std::function<Answer(int index, const std::string& message)>;

  SimulatedTerminal() = default;
  ~SimulatedTerminal() { Stop(); }
  SimulatedTerminal(const SimulatedTerminal&) = delete;
  SimulatedTerminal& operator=(const SimulatedTerminal&) = delete;

  const std::string& Device() const { return pty_.device; }

  void Start(Script script) {
    script_ = std::move(script);
    running_ = true;
    thread_ = std::thread([this] { Loop(); });
  }
  void Stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  // The messages received so far.
  std::vector<std::string> Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  // Waits until `count` messages came in or the time is up.
  bool WaitFor(size_t count, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (Received().size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Received().size() >= count;
  }

  // Length of the complete message at the front, 0 while it is incomplete.
  static size_t MessageLength(const std::string& b) {
    if (b.empty()) return 0;
    if (b[0] == 27) {
      size_t end = b.find(char(27), 1);
      return end == std::string::npos ? 0 : end + 1;
    }
    if (b[0] == ':') {
      size_t end = b.find('\n');
      return end == std::string::npos ? 0 : end + 1;
    }
    return 1;
  }

 private:
  void Loop() {
    std::string buffer;
    int index = 0;
    while (running_) {
      pollfd p{pty_.master, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
      char chunk[4096];
      ssize_t n = read(pty_.master, chunk, sizeof chunk);
      if (n <= 0) continue;
      buffer.append(chunk, static_cast<size_t>(n));
      for (;;) {
        size_t length = MessageLength(buffer);
        if (length == 0) break;
        std::string message = buffer.substr(0, length);
        buffer.erase(0, length);
        {
          std::lock_guard<std::mutex> lock(mutex_);
          received_.push_back(message);
        }
        Answer answer = script_ ? script_(index++, message) : Answer::Ack();
        for (auto& [pause, bytes] : answer.writes) {
          if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
          if (write(pty_.master, bytes.data(), bytes.size()) < 0) break;
        }
      }
    }
  }

  PseudoTerminal pty_;
  Script script_;
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> received_;
};

}  // namespace kelvrin::testing
