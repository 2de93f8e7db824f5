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
  if (replyTimeoutSource) ReplyTimeoutMs = replyTimeoutSource();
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
  // A new exchange: nothing is owed, and nothing from before counts.
  line_->DiscardInput();
  inbox_.clear();
  owed_ = false;
  lateUntil_ = -1;
  fault_ = kLinkOk;
  surplusReply_.clear();
  lateAnswers_ = presumedLost_ = false;
  answeredOnce_ = lostInTurn_ = false;
  turnFrom_ = -1;
  turns_ = 0;
  stalledTurnMs_ = 0;
  reactionsMs_.fill(0);
  reactions_ = 0;
  return true;
}

int32_t Quadrel::PortStatus() {
  if (OpenPort()) return kLinkOk;
  return PortDevice().empty() ? kLinkNoDevice : kLinkPortUnavailable;
}

int32_t Quadrel::DirectIO(const std::string& command, Sending sending) {
  reply_.clear();
  if (!OpenPort()) return PortDevice().empty() ? kLinkNoDevice : kLinkPortUnavailable;
  if (owed_) {
    std::string late = SettleOwed();
    if (!late.empty() && sending == Sending::Again && fault_ == kLinkOk) {
      // The command's own answer, late: it needs no second send.
      reply_ = std::move(late);
      return kLinkOk;
    }
  }
  ListenUnowed(clock_->NowMs());
  if (fault_ != kLinkOk) return fault_;
  const int64_t writing = clock_->NowMs();
  if (!line_->Write(command, ReplyTimeoutMs)) return kLinkWriteFailed;
  Sent(writing, command.size());
  std::string got = ReadAnswer(clock_->NowMs() + ReplyTimeoutMs);
  if (got.empty()) {
    // The terminal may still answer this send: that answer is its own.
    lateUntil_ = clock_->NowMs() + ReplyTimeoutMs;
    return kLinkTimeout;
  }
  Answered();
  reply_ = std::move(got);
  return kLinkOk;
}

void Quadrel::Sent(int64_t at, size_t bytes) {
  owed_ = true;
  lateUntil_ = -1;
  if (turnFrom_ < 0) {
    turnFrom_ = at;
    turnBytes_ = bytes;
  }
}

int64_t Quadrel::LineTimeMs(size_t bytes) const {
  // A start bit, the data bits, a parity bit when there is one, the stop
  // bits.
  const int64_t bits =
      1 + settings_.dataBits + (settings_.parity == 'N' ? 0 : 1) + settings_.stopBits;
  return settings_.baudRate > 0 ? static_cast<int64_t>(bytes) * bits * 1000 / settings_.baudRate
                                : 0;
}

void Quadrel::Answered() {
  owed_ = false;
  if (answeredOnce_) {
    const int64_t turn = clock_->NowMs() - turnFrom_;
    if (lostInTurn_) {
      stalledTurnMs_ = std::max(stalledTurnMs_, turn);
    } else {
      // The terminal keeps its pace again: an outage before is over.
      recentTurnsMs_[turns_++ % kRecentAnswers] = turn;
      stalledTurnMs_ = 0;
    }
  }
  if (!lostInTurn_ && turnFrom_ >= 0) {
    const int64_t reaction =
        std::max<int64_t>(0, answerAt_ - turnFrom_ - LineTimeMs(turnBytes_));
    ++reactionsMs_[static_cast<size_t>(std::min<int64_t>(reaction, kReactionSlots - 1))];
    quickestReactionMs_ = reactions_++ == 0 ? reaction : std::min(quickestReactionMs_, reaction);
  }
  answeredOnce_ = true;
  lostInTurn_ = false;
  turnFrom_ = -1;
}

bool Quadrel::GatherAnswer(int64_t deadline) {
  if (inbox_.empty()) inbox_ = clock_->ReadUntil(*line_, deadline);
  if (inbox_.empty()) return false;
  // An answer that has begun is read whole, even past the deadline.
  while (inbox_.size() < kMaxReply && inbox_.find('>') == std::string::npos) {
    std::string more = clock_->ReadUntil(*line_, clock_->NowMs() + ReplyGapMs);
    if (more.empty()) break;
    inbox_ += more;
  }
  return true;
}

std::string Quadrel::ReadAnswer(int64_t deadline) {
  if (!GatherAnswer(deadline)) return "";
  answerAt_ = clock_->NowMs();
  size_t end = inbox_.find('>');
  end = end == std::string::npos ? inbox_.size() : end + 1;
  if (readDelayMs_ > 0) {
    const int64_t settle = clock_->NowMs() + readDelayMs_;
    while (inbox_.size() < kMaxReply && inbox_.find('<', end) == std::string::npos &&
           clock_->NowMs() < settle)
      inbox_ += clock_->ReadUntil(*line_, settle);
  }
  end = std::min(inbox_.find('<', end), inbox_.size());
  std::string answer = inbox_.substr(0, std::min(end, kMaxReply));
  inbox_.erase(0, end);
  return answer;
}

std::string Quadrel::SettleOwed() {
  // Nothing else went out since the send, so whatever comes first is its
  // answer, however late; it is waited for only until its late time ends.
  std::string late = ReadAnswer(std::max(lateUntil_, clock_->NowMs()));
  if (late.empty()) {
    owed_ = false;
    presumedLost_ = lostInTurn_ = true;
  } else {
    Answered();
    lateAnswers_ = true;
  }
  lateUntil_ = -1;
  return late;
}

void Quadrel::ListenUnowed(int64_t until) {
  while (fault_ == kLinkOk) {
    if (!GatherAnswer(until)) return;
    if (inbox_.find('>') == std::string::npos) {
      inbox_.clear();
      if (clock_->NowMs() >= until) return;
      continue;
    }
    fault_ = kLinkSurplusAnswer;
    surplusReply_ = inbox_.substr(0, std::min(inbox_.find('>') + 1, kMaxReply));
    // Most likely the answer to a send given up as lost.
    if (presumedLost_) lateAnswers_ = true;
  }
}

int64_t Quadrel::LastAnswersWaitMs() const {
  int64_t pace = stalledTurnMs_;
  for (size_t i = 0; i < std::min(turns_, kRecentAnswers); ++i)
    pace = std::max(pace, recentTurnsMs_[i]);
  // Each send of a command has its time-out and as long again for a late
  // answer (the pause before a resend runs within that).
  const int64_t longest =
      pace > ReplyTimeoutMs ? int64_t{RecordSends} * 2 * ReplyTimeoutMs : int64_t{ReplyTimeoutMs};
  return std::clamp(2 * pace, kLeastLastListenMs, std::max(kLeastLastListenMs, longest));
}

bool Quadrel::AnswersLookShifted() const {
  if (reactions_ < kLeastJudgedAnswers) return false;
  // The median: the slot that holds the middle answer.
  size_t slot = 0;
  for (uint32_t seen = reactionsMs_[0]; seen <= reactions_ / 2;) seen += reactionsMs_[++slot];
  const auto median = static_cast<int64_t>(slot);
  return 2 * quickestReactionMs_ < median && median - quickestReactionMs_ >= kQuickAnswerMarginMs;
}

int32_t Quadrel::SettleAnswers(int64_t atLeastMs) {
  if (!line_->IsOpen()) return fault_;
  if (owed_) SettleOwed();
  listenFromMs_ = clock_->NowMs();
  const int64_t wait = LastAnswersWaitMs();
  if (wait > kLeastLastListenMs && OnAwaitingLastAnswers) OnAwaitingLastAnswers();
  ListenUnowed(listenFromMs_ + std::max(wait, atLeastMs));
  return fault_;
}

int32_t Quadrel::SendLastCommand(const std::string& command) {
  const int32_t s = DirectIO(command);
  // A time-out is the one outcome besides a reply in which the command went.
  if (s == kLinkTimeout) return kLinkOk;
  if (s != kLinkOk) return s;
  if (reply_ == kAck) return kLinkOk;
  // Its own answer, when the reply was not it, follows within the time any
  // command is given to answer: its time-out and its late time. Only a
  // reply other than "<ACK>" pays it.
  const std::string taken = reply_;
  if (OnAwaitingLastAnswers) OnAwaitingLastAnswers();
  const int64_t granted = 2 * int64_t{ReplyTimeoutMs};
  ListenUnowed(clock_->NowMs() + std::max(granted, LastAnswersWaitMs()));
  if (fault_ == kLinkOk) return kLinkOk;
  surplusReply_ = taken;
  return fault_;
}

void Quadrel::Release() {
  if (line_->IsOpen()) line_->Close();
  openDevice_.clear();
  // A closed port hears nothing more of the commands sent through it; what
  // the exchange found stays readable until the port opens again.
  owed_ = false;
  lateUntil_ = -1;
  inbox_.clear();
}

void Quadrel::Pause(int ms) { clock_->WaitUntil(clock_->NowMs() + std::max(0, ms)); }

int32_t Quadrel::SendFile(const std::string& path, bool endless, int pauseAfterMs) {
  fileError_.clear();
  const auto pauseFrom = [&](int64_t from) { clock_->WaitUntil(from + std::max(0, pauseAfterMs)); };
  HexFile file = ReadHexFile(path, endless);
  if (!file.ok()) {
    fileError_ = file.Problem();
    pauseFrom(clock_->NowMs());
    return file.readable ? kLinkFileMalformed : kLinkFileUnreadable;
  }
  int32_t result = kLinkOk;
  for (const std::string& record : file.records) {
    int sends = 0;
    for (;;) {
      int32_t s = DirectIO(record + "\r\n", sends == 0 ? Sending::First : Sending::Again);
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
  // A part that another follows leaves the exchange open for it: what the
  // terminal says meanwhile is heard before the next part's first record.
  if (result == kLinkOk && endless) {
    pauseFrom(clock_->NowMs());
    return result;
  }
  if (result != kLinkOk) {
    Release();
    pauseFrom(clock_->NowMs());
    return result;
  }
  // The pause counts from the file's last answer, and the line is listened
  // out through it: a terminal may refuse its end record late, after an
  // answer too many was taken for the end record's own. When an answer
  // showed by its time that the answers were shifted, the end record's own
  // is listened for as long as a reply is waited for.
  int64_t listen = pauseAfterMs;
  if (AnswersLookShifted()) listen = std::max<int64_t>(listen, ReplyTimeoutMs);
  result = SettleAnswers(listen);
  const int64_t from = listenFromMs_;
  Release();
  pauseFrom(from);
  return result;
}

}  // namespace kelvrin::link
