#pragma once
// Our terminal-communication control: the one object through which the
// program reaches a terminal. It offers the members the transfer, the port
// dialog and the initialisation use, and speaks to the terminal over a
// SerialLine.
//
// A command goes out whole; the reply is read until it is complete (it ends
// with ">", or the line falls quiet after it), and in the standard mode the
// control then listens `ReadDelay` milliseconds longer for bytes still on
// their way.
//
// A terminal answers what it receives in order, but may answer late. No
// answer is taken for a command it was not sent for: after a command found no
// reply in time, whatever arrives until one more reply time-out has passed is
// read and dropped before anything is sent again (the same command or the
// next), and input still pending is dropped before every command. Only an
// answer later than twice the reply time-out could still meet the next
// command.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/link_clock.h"
#include "link/serial_line.h"

namespace kelvrin::link {

// DirectIO and SendFile results besides 0 (done).
enum LinkStatus : int32_t {
  kLinkOk = 0,
  kLinkNoDevice = 2,        // no device is set for the chosen port
  kLinkPortUnavailable = 3, // the device could not be opened
  kLinkWriteFailed = 4,     // the command could not be written in time
  kLinkFileUnreadable = 20, // the interpreter file cannot be read
  kLinkFileMalformed = 21,  // the interpreter file holds a damaged record
  kLinkRecordRefused = 22,  // the terminal answered a record with other than "<ACK>"
  kLinkTimeout = 112,       // no reply in time
};

class Quadrel {
 public:
  // The device path for a 0-based port position ("" when none is set).
  using PortDevices = std::function<std::string(int16_t position)>;
  // The transmission mode: the read delay in milliseconds, read anew each
  // time a port is chosen.
  using ReadDelaySource = std::function<int()>;

  // Without a clock the control waits on the system's steady clock.
  Quadrel(std::unique_ptr<SerialLine> line, PortDevices devices, ReadDelaySource readDelay,
          LineSettings settings = {}, std::unique_ptr<LinkClock> clock = nullptr);
  ~Quadrel();
  Quadrel(const Quadrel&) = delete;
  Quadrel& operator=(const Quadrel&) = delete;

  // ---- Bookkeeping kept for the callers' first-use set-up ----
  int32_t ChannelCount() const { return channels_; }
  void AddChannel() { ++channels_; }
  int32_t LinkSetting1 = 0;
  int32_t LinkSetting2 = 0;
  int32_t LinkSetting3 = 0;
  // Setup of the first channel.
  int32_t Setup = 0;

  // ---- Port ----
  // Chooses the port by its 0-based position. Nothing is opened yet; an open
  // port of another position is closed.
  void SetPort(int16_t position);
  int16_t Port() const { return port_; }
  // 0 when the chosen port can be used (it is then open), else a LinkStatus.
  int32_t PortStatus();
  // What went wrong when the port last failed to open ("" otherwise).
  const std::string& PortError() const { return portError_; }
  // The device path of the chosen port, and of any position.
  std::string PortDevice() const { return DeviceFor(port_); }
  std::string DeviceFor(int16_t position) const {
    return devices_ ? devices_(position) : std::string();
  }

  // ---- Exchange on the first channel ----
  // Sends one command and reads the reply: 0 a reply arrived, 112 none came
  // within the time-out, other values a LinkStatus failure.
  int32_t DirectIO(const std::string& command);
  // The reply to the last DirectIO ("" when none arrived).
  const std::string& DirectIOText() const { return reply_; }
  // Closes the port.
  void Release();
  // Lets `ms` milliseconds pass on the control's clock (the windows paint
  // meanwhile in the application).
  void Pause(int ms);

  // ---- Interpreter files ----
  // Checks the whole file (every record well-formed, the last one the end
  // record), then sends it record by record, each acknowledged with "<ACK>"
  // and resent after a time-out like a command. Opens the port
  // for the time of the transfer when it is not open. 0 when every record was
  // acknowledged, else a LinkStatus; nothing is sent from a file that fails
  // the check.
  // A part of a numbered set that another part follows (`endless`) need not
  // end with the end record.
  int32_t SendFile(const std::string& path, bool endless = false);
  // Why the last SendFile refused its file ("" when it did not).
  const std::string& FileError() const { return fileError_; }

  // ---- Tuning ----
  // How long a reply may take to begin; a late one is listened for as long
  // again before anything else is sent.
  int ReplyTimeoutMs = 2000;
  // A reply without a closing ">" ends when the line stays quiet this long.
  int ReplyGapMs = 50;
  // Pause before a timed-out record is sent again.
  int RecordRetryPauseMs = 100;
  // Sends of one record before SendFile gives up.
  int RecordSends = 11;
  // Called after each record of a file, so that windows can repaint.
  std::function<void()> OnRecordSent;
  int ReadDelayMs() const { return readDelayMs_; }

 private:
  bool OpenPort();
  // One reply: its first byte until `deadline`, then what follows until it
  // ends with ">" or the line stays quiet ReplyGapMs, then, in the standard
  // mode, what comes within the read delay. Empty when nothing came.
  std::string ReadReply(int64_t deadline);
  // The answer still owed to a command that timed out, read and dropped
  // (or given up on) before the line carries anything else.
  void DropLateAnswer();

  std::unique_ptr<SerialLine> line_;
  std::unique_ptr<LinkClock> clock_;
  PortDevices devices_;
  ReadDelaySource readDelaySource_;
  LineSettings settings_;
  int32_t channels_ = 0;
  int16_t port_ = 0;
  int readDelayMs_ = 0;
  std::string openDevice_;
  std::string portError_;
  std::string reply_;
  std::string fileError_;
  // Until when a late answer to the last timed-out command is listened for;
  // -1 when none is owed.
  int64_t lateUntil_ = -1;
};

}  // namespace kelvrin::link
