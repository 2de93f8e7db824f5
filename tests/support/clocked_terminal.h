#pragma once
// A terminal simulated on the master side of a pseudo-terminal pair, living
// on a clock of the test's own. The control under test opens the slave device
// through its real serial line, and every byte goes through the pair; but the
// time the control waits, and the time at which the terminal answers, run on
// this clock, which moves only when the terminal has nothing left to do
// before the next moment. Whether the machine is idle or loaded, every run
// gives the same exchange at the same times.
//
// The terminal cuts what it receives into messages (an ESC framed command, a
// hex record up to its line end, or any other single byte), keeps them with
// the moment each arrived, and answers each as its script says, one message
// after another: an answer that takes its time holds up the next one.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "link/link_clock.h"
#include "link/serial_line.h"
#include "support/simulated_terminal.h"

namespace kelvrin::testing {

class ClockedTerminal {
 public:
  using Answer = SimulatedTerminal::Answer;
  using Script = SimulatedTerminal::Script;
  struct Message {
    int64_t at;  // when its last byte arrived
    std::string bytes;
  };

  ClockedTerminal() = default;
  ClockedTerminal(const ClockedTerminal&) = delete;
  ClockedTerminal& operator=(const ClockedTerminal&) = delete;

  const std::string& Device() const { return pty_.device; }
  // The script that answers each message; without one, every message is
  // acknowledged at once.
  void Respond(Script script) { script_ = std::move(script); }

  // The serial line the control speaks through: `real` carries the bytes,
  // this terminal keeps their time.
  std::unique_ptr<link::SerialLine> Line(std::unique_ptr<link::SerialLine> real) {
    return std::make_unique<TimedLine>(*this, std::move(real));
  }
  // The clock the control waits on.
  std::unique_ptr<link::LinkClock> Clock() { return std::make_unique<TestClock>(*this); }
  int64_t Now() const { return now_; }

  std::vector<std::string> Received() const {
    std::vector<std::string> out;
    for (const Message& m : messages_) out.push_back(m.bytes);
    return out;
  }
  // When each message reached the terminal, on its clock.
  std::vector<int64_t> Times() const {
    std::vector<int64_t> out;
    for (const Message& m : messages_) out.push_back(m.at);
    return out;
  }

  // Runs each time the control waits, before the time moves (a test lets its
  // windows paint here, as the application's clock does).
  std::function<void()> whileWaiting;

  // Lets `ms` pass while the control works rather than waits: what the
  // terminal answers meanwhile is on the line when the control next reads it.
  void Elapse(int64_t ms) {
    const int64_t until = now_ + ms;
    DeliverUntil(until);
    now_ = std::max(now_, until);
  }

 private:
  struct Due {
    int64_t at;
    std::string bytes;
  };

  class TimedLine : public link::SerialLine {
   public:
    TimedLine(ClockedTerminal& t, std::unique_ptr<link::SerialLine> real)
        : t_(t), real_(std::move(real)) {}
    bool Open(const std::string& device, const link::LineSettings& s, std::string& error) override {
      if (!real_->Open(device, s, error)) return false;
      t_.line_ = device == t_.pty_.device ? real_.get() : nullptr;
      return true;
    }
    bool IsOpen() const override { return real_->IsOpen(); }
    void Close() override {
      real_->Close();
      t_.line_ = nullptr;
      t_.arrived_.clear();
    }
    bool Write(const std::string& bytes, int timeoutMs) override {
      if (!real_->Write(bytes, timeoutMs)) return false;
      if (t_.line_) t_.Take(bytes.size());
      return true;
    }
    std::string Read(int) override {
      t_.DeliverUntil(t_.now_);
      return std::exchange(t_.arrived_, {});
    }
    void DiscardInput() override {
      t_.DeliverUntil(t_.now_);
      t_.arrived_.clear();
      real_->DiscardInput();
    }

   private:
    ClockedTerminal& t_;
    std::unique_ptr<link::SerialLine> real_;
  };

  class TestClock : public link::LinkClock {
   public:
    explicit TestClock(ClockedTerminal& t) : t_(t) {}
    int64_t NowMs() override { return t_.now_; }
    std::string ReadUntil(link::SerialLine&, int64_t deadline) override {
      if (t_.whileWaiting) t_.whileWaiting();
      for (;;) {
        if (!t_.arrived_.empty()) return std::exchange(t_.arrived_, {});
        if (t_.due_.empty() || t_.due_.front().at > deadline) {
          t_.now_ = std::max(t_.now_, deadline);
          return "";
        }
        t_.DeliverUntil(t_.due_.front().at);
      }
    }
    void WaitUntil(int64_t deadline) override {
      if (t_.whileWaiting) t_.whileWaiting();
      t_.DeliverUntil(deadline);
      t_.now_ = std::max(t_.now_, deadline);
    }

   private:
    ClockedTerminal& t_;
  };

  // Reads the `count` bytes just written from the master and answers every
  // message they complete; they all arrived now.
  void Take(size_t count) {
    char chunk[4096];
    while (count > 0) {
      pollfd p{pty_.master, POLLIN, 0};
      if (poll(&p, 1, kStallMs) <= 0) throw std::runtime_error("the terminal got nothing");
      ssize_t n = read(pty_.master, chunk, std::min(sizeof chunk, count));
      if (n <= 0) throw std::runtime_error("the terminal cannot read");
      buffer_.append(chunk, static_cast<size_t>(n));
      count -= static_cast<size_t>(n);
    }
    for (size_t length; (length = SimulatedTerminal::MessageLength(buffer_)) > 0;) {
      Message m{now_, buffer_.substr(0, length)};
      buffer_.erase(0, length);
      messages_.push_back(m);
      const Answer answer = script_ ? script_(index_++, m.bytes) : Answer::Ack();
      if (answer.writes.empty()) continue;
      int64_t at = std::max(now_, busyUntil_);
      for (const auto& [pause, bytes] : answer.writes) {
        at += pause;
        due_.push_back({at, bytes});
      }
      busyUntil_ = at;
    }
  }

  // Writes every answer due by `until`, the clock moving to each, and takes
  // the bytes back out of the control's line. An answer due while the port
  // is closed is lost, as the line would lose it.
  void DeliverUntil(int64_t until) {
    while (!due_.empty() && due_.front().at <= until) {
      Due d = std::move(due_.front());
      due_.pop_front();
      now_ = std::max(now_, d.at);
      if (!line_) continue;
      if (write(pty_.master, d.bytes.data(), d.bytes.size()) != static_cast<ssize_t>(d.bytes.size()))
        throw std::runtime_error("the terminal cannot answer");
      for (size_t got = 0; got < d.bytes.size();) {
        std::string part = line_->Read(kStallMs);
        if (part.empty()) throw std::runtime_error("an answer did not come through the line");
        got += part.size();
        arrived_ += part;
      }
    }
  }

  // How long a byte may take through the pair before the test fails: only a
  // stalled machine comes near it, and no outcome depends on it.
  static constexpr int kStallMs = 20000;

  PseudoTerminal pty_;
  Script script_;
  int index_ = 0;
  int64_t now_ = 0;
  int64_t busyUntil_ = 0;
  std::string buffer_;
  std::vector<Message> messages_;
  std::deque<Due> due_;
  std::string arrived_;
  // The real line while it is open on this terminal's device.
  link::SerialLine* line_ = nullptr;
};

}  // namespace kelvrin::testing
