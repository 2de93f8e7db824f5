#include "link/quadrel.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "link/frames.h"
#include "link/hex_file.h"

namespace kelvrin::link {
namespace {

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<int64_t>(0, left.count()));
}

// A reply longer than this is no answer of a terminal; reading stops there.
constexpr size_t kMaxReply = 4096;
// The transmission mode is meant as "50" or "0"; anything larger is held to
// a second so that a stray value cannot stall every command.
constexpr int kMaxReadDelayMs = 1000;

}  // namespace

Quadrel::Quadrel(std::unique_ptr<SerialLine> line, PortDevices devices,
                 ReadDelaySource readDelay, LineSettings settings)
    : line_(std::move(line)),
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
    line_->Close();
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
  line_->DiscardInput();
  if (!line_->Write(command, ReplyTimeoutMs)) return kLinkWriteFailed;

  auto deadline = Clock::now() + std::chrono::milliseconds(ReplyTimeoutMs);
  std::string got;
  while (got.size() < kMaxReply) {
    int wait = got.empty() ? MsUntil(deadline) : std::min(ReplyGapMs, MsUntil(deadline));
    std::string chunk = line_->Read(wait);
    if (chunk.empty()) {
      if (got.empty() && MsUntil(deadline) > 0) continue;
      break;
    }
    got += chunk;
    if (got.find('>') != std::string::npos) break;
  }
  if (got.empty()) return kLinkTimeout;
  if (readDelayMs_ > 0) {
    auto settle = Clock::now() + std::chrono::milliseconds(readDelayMs_);
    while (got.size() < kMaxReply) {
      int wait = MsUntil(settle);
      if (wait <= 0) break;
      got += line_->Read(wait);
    }
  }
  reply_ = got.substr(0, kMaxReply);
  return kLinkOk;
}

void Quadrel::Release() {
  if (line_->IsOpen()) line_->Close();
  openDevice_.clear();
}

int32_t Quadrel::SendFile(const std::string& path) {
  fileError_.clear();
  HexFile file = ReadHexFile(path);
  if (!file.ok()) {
    fileError_ = file.errorLine > 0 ? "line " + std::to_string(file.errorLine) + ": " + file.error
                                    : file.error;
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
      std::this_thread::sleep_for(std::chrono::milliseconds(RecordRetryPauseMs));
    }
    if (result != kLinkOk) break;
    if (OnRecordSent) OnRecordSent();
  }
  if (openedHere) Release();
  return result;
}

}  // namespace kelvrin::link
