#include "link/quadrel.h"

#include <algorithm>

#include "link/frames.h"
#include "link/hex_file.h"

namespace kelvrin::link {
namespace {

// A reply longer than this is no answer of a terminal; reading stops there.
constexpr size_t kMaxReply = 4096;
// The transmission mode is meant as "50" or "0"; anything larger is held to
// a second so that a stray value cannot stall every command.
constexpr int kMaxReadDelayMs = 1000;

}  // namespace

Quadrel::Quadrel(std::unique_ptr<SerialLine> line, PortDevices devices,
                 ReadDelaySource readDelay, LineSettings settings,
                 std::unique_ptr<LinkClock> clock)
    : line_(std::move(line)),
      clock_(clock ? std::move(clock) : std::make_unique<SteadyLinkClock>()),
      devices_(std::move(devices)),
      readDelaySource_(std::move(readDelay)),
      settings_(settings) {}

Quadrel::~Quadrel() { Release(); }

void Quadrel::SetPort(int16_t position) {
  if (line_->IsOpen() && position != port_) Release();
  port_ = position;
  readDelayMs_ = readDelaySource_ ? std::clamp(readDelaySource_(), 0, kMaxReadDelayMs) : 0;
}

bool Quadrel::OpenPort() {
  std::string device = PortDevice();
  if (line_->IsOpen()) {
    if (device == openDevice_) return true;
    Release();
  }
  portError_.clear();
  if (device.empty()) {
    portError_ = "no device is set for port " + std::to_string(port_ + 1);
    return false;
  }
  std::string error;
  if (!line_->Open(device, settings_, error)) {
    portError_ = device + ": " + error;
    return false;
  }
  openDevice_ = device;
  return true;
}

int32_t Quadrel::PortStatus() {
  if (OpenPort()) return kLinkOk;
  return PortDevice().empty() ? kLinkNoDevice : kLinkPortUnavailable;
}

int32_t Quadrel::DirectIO(const std::string& command) {
  reply_.clear();
  if (!OpenPort()) return PortDevice().empty() ? kLinkNoDevice : kLinkPortUnavailable;
  DropLateAnswer();
  line_->DiscardInput();
  if (!line_->Write(command, ReplyTimeoutMs)) return kLinkWriteFailed;
  std::string got = ReadReply(clock_->NowMs() + ReplyTimeoutMs);
  if (got.empty()) {
    // The terminal may still answer this command: that answer is its own.
    lateUntil_ = clock_->NowMs() + ReplyTimeoutMs;
    return kLinkTimeout;
  }
  reply_ = std::move(got);
  return kLinkOk;
}

std::string Quadrel::ReadReply(int64_t deadline) {
  std::string got = clock_->ReadUntil(*line_, deadline);
  if (got.empty()) return got;
  // A reply that has begun is read whole, even past the deadline.
  while (got.size() < kMaxReply && got.find('>') == std::string::npos) {
    std::string more = clock_->ReadUntil(*line_, clock_->NowMs() + ReplyGapMs);
    if (more.empty()) break;
    got += more;
  }
  if (readDelayMs_ > 0) {
    const int64_t settle = clock_->NowMs() + readDelayMs_;
    while (got.size() < kMaxReply && clock_->NowMs() < settle) got += clock_->ReadUntil(*line_, settle);
  }
  if (got.size() > kMaxReply) got.resize(kMaxReply);
  return got;
}

void Quadrel::DropLateAnswer() {
  if (lateUntil_ < 0) return;
  const int64_t until = lateUntil_;
  lateUntil_ = -1;
  if (clock_->NowMs() < until) ReadReply(until);
}

void Quadrel::Release() {
  if (line_->IsOpen()) line_->Close();
  openDevice_.clear();
  // A closed port hears nothing more of the commands sent through it.
  lateUntil_ = -1;
}

void Quadrel::Pause(int ms) { clock_->WaitUntil(clock_->NowMs() + std::max(0, ms)); }

int32_t Quadrel::SendFile(const std::string& path, bool endless) {
  fileError_.clear();
  HexFile file = ReadHexFile(path, endless);
  if (!file.ok()) {
    fileError_ = file.Problem();
    return file.readable ? kLinkFileMalformed : kLinkFileUnreadable;
  }
  bool openedHere = !line_->IsOpen();
  int32_t result = kLinkOk;
  for (const std::string& record : file.records) {
    int sends = 0;
    for (;;) {
      int32_t s = DirectIO(record + "\r\n");
      if (s == kLinkOk) {
        if (reply_ != kAck) result = kLinkRecordRefused;
        break;
      }
      if (s != kLinkTimeout || ++sends >= RecordSends) {
        result = s;
        break;
      }
      Pause(RecordRetryPauseMs);
    }
    if (result != kLinkOk) break;
    if (OnRecordSent) OnRecordSent();
  }
  if (openedHere) Release();
  return result;
}

}  // namespace kelvrin::link
