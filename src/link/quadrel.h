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
// A terminal answers what it receives in order, one answer to each message,
// but may answer late or not at all (a message lost on the line). The control
// counts the answers against what it sent, over the whole exchange from the
// port's opening to its release, so that no answer is taken for a command it
// was not sent for:
// - while a send is owed its answer, nothing else goes out: after its reply
//   time-out its answer is listened for as long again, and one that comes
//   then is still its own (a resend of that command takes it in place of
//   going out again);
// - a send whose answer has not come by then is given up as lost, and only
//   then does the line carry anything else;
// - an answer that comes when no send is owed one is one too many: the
//   terminal answered a command twice, or an answer given up as lost came
//   after all, and from then on no answer can be trusted to be paired with
//   its command. The exchange then fails, whatever comes next;
// - an answer too many that comes while the next send is owed its answer
//   cannot be told from that answer: it is taken for it, each answer after
//   it for the send after its own, and the one too many is still to come
//   after the last command.
// After the last command the caller settles the exchange (SettleAnswers):
// the line is listened out as long as the terminal's own pace needs to show
// an answer still to come. The terminal answers in order, so such an answer
// is one too many, whatever it says: a refusal of the last command that came
// behind an answer taken for it, or an answer twice. The pace is the slowest
// of the terminal's recent answers (see LastAnswersWaitMs), so that a
// terminal that answers at once costs the least listen and no more.
// One answer too many can sometimes be told by its time: it came far sooner
// after the send it was taken for than the terminal's answers usually take
// (AnswersLookShifted). An exchange without a last command of its own (an
// interpreter file) then listens longer for the answer still to come.
#include <array>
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
  kLinkSurplusAnswer = 23,  // an answer came that no send was owed
  kLinkTimeout = 112,       // no reply in time
};

// Whether DirectIO sends a new command or the last one once more.
enum class Sending {
  First,  // a command, the first time
  Again,  // the same command after its last send timed out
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
  // within the time-out, other values a LinkStatus failure. Again, after a
  // time-out: when the answer to the command's last send comes before it
  // would go out again, that answer is the reply and nothing is sent.
  int32_t DirectIO(const std::string& command, Sending sending = Sending::First);
  // The reply to the last DirectIO ("" when none arrived).
  const std::string& DirectIOText() const { return reply_; }
  // Closes the port.
  void Release();
  // After the last command: the answers are settled. An answer still owed
  // is waited for in its late time; then the line is listened out for
  // LastAnswersWaitMs, or `atLeastMs` when that is longer (a pause the caller
  // gives the terminal anyway), OnAwaitingLastAnswers called first when
  // LastAnswersWaitMs is more than the least. 0 when no answer came that no
  // send was owed, else kLinkSurplusAnswer (as for any such answer heard
  // earlier in the exchange).
  int32_t SettleAnswers(int64_t atLeastMs = 0);
  // Sends the exchange's last command, after SettleAnswers, and reads its
  // answer, which is not examined. But the command must go: a fault that
  // stops it (an answer too many heard just before it, the line lost) is
  // returned as it is. And the terminal answers in order: when the reply is
  // other than "<ACK>" it may be an earlier command's, later than the
  // listen, so the line is listened out for the command's own answer as long
  // as any command is granted its answer (its reply time-out and as long
  // again for a late answer, counted from the reply taken; or
  // LastAnswersWaitMs when that is longer), OnAwaitingLastAnswers called
  // first; an answer heard then makes that reply the exchange's answer too
  // many (SurplusReply). Only a reply other than "<ACK>" pays that listen.
  // 0, or the LinkStatus that failed it.
  int32_t SendLastCommand(const std::string& command);
  // Whether an answer since the port opened came too soon after its send to
  // be that send's own: the terminal took less than half its usual time to
  // answer it (the median of its answers that came without a send given
  // up, each less the time its command takes on the line at the line's
  // speed), and kQuickAnswerMarginMs less at the least, more than the
  // latency of a serial adapter can explain. Such an answer is most likely
  // one too many, taken for the next send's, every later answer one send
  // early, and the last send's own still to come. A terminal whose answers
  // all take about as long (one that answers at once, on a line without a
  // speed of its own, among them) never looks so; one that takes longer
  // over a few commands than over the rest does not either.
  bool AnswersLookShifted() const;
  static constexpr int64_t kQuickAnswerMarginMs = 20;
  // Answers the median is taken over before any of them is judged quick.
  static constexpr uint32_t kLeastJudgedAnswers = 4;
  // How long SettleAnswers listens for an answer no send is owed: twice the
  // terminal's recent pace, at least kLeastLastListenMs. The pace is the
  // longest it took for one of its last kRecentAnswers answers after the
  // previous one, counted from the first send after that: a slow answer
  // long before the end is no pace of the end's. The silence before the
  // first answer never counts, nor an outage that ended: a turn in which a
  // send was given up counts only while no turn without one has followed it
  // (a terminal that lags more than twice the time-out behind loses a send
  // in every turn, and its answer still owed comes at that pace).
  // While every recent answer came within the reply time-out the listen is
  // at most the time-out; after a late answer or a lost send, at most as
  // long as one command is waited for in all (RecordSends sends, each with
  // its time-out and its late time).
  int64_t LastAnswersWaitMs() const;
  static constexpr int64_t kLeastLastListenMs = 100;
  static constexpr size_t kRecentAnswers = 16;
  // Called when SettleAnswers is about to listen for longer than the least,
  // so that the windows can say that the program waits for the terminal (a
  // listen of the least time is over before a notice could be read).
  std::function<void()> OnAwaitingLastAnswers;
  // Since the port was last opened: whether an answer came after the reply
  // time-out of the send it answered, and whether one came that no send was
  // owed.
  bool AnswersCameLate() const { return lateAnswers_; }
  bool SurplusAnswer() const { return fault_ == kLinkSurplusAnswer; }
  // The first answer that came when no send was owed one ("" when none).
  const std::string& SurplusReply() const { return surplusReply_; }
  // Lets `ms` milliseconds pass on the control's clock (the window events
  // run meanwhile in the application).
  void Pause(int ms);

  // ---- Interpreter files ----
  // Checks the whole file (every record well-formed, the last one the end
  // record), then sends it record by record, each acknowledged with "<ACK>"
  // and resent after a time-out like a command. Opens the port when it is
  // not open and releases it at the end. 0 when every record was
  // acknowledged and no answer came too many, else a LinkStatus; nothing is
  // sent from a file that fails the check.
  // A part of a numbered set that another part follows (`endless`) need not
  // end with the end record, and the port stays open after it, so that the
  // answers of the whole set are counted as one exchange; after the last
  // part the answers are settled as after a transfer (SettleAnswers); when
  // the answers look shifted (AnswersLookShifted) the end record's own
  // answer may still be to come, and the line is listened out for at least
  // the reply time-out after the file's last answer.
  // The terminal is then given `pauseAfterMs` before SendFile returns,
  // counted from the file's last answer: after the last part the line is
  // listened out through that pause (and longer, as long as the settling
  // needs), and the port released only when it is over, so that an answer
  // heard in it fails the file; after any other part, or a failure, it is
  // waited out.
  int32_t SendFile(const std::string& path, bool endless = false, int pauseAfterMs = 0);
  // Why the last SendFile refused its file ("" when it did not).
  const std::string& FileError() const { return fileError_; }

  // ---- Tuning ----
  // How long a reply may take to begin; a late one is listened for as long
  // again before anything else is sent.
  int ReplyTimeoutMs = 2000;
  // Where ReplyTimeoutMs comes from, read anew each time a port is chosen
  // (none: it keeps its value).
  std::function<int()> replyTimeoutSource;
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
  // Fills the inbox with an answer's bytes: the first until `deadline` (at
  // once when some have arrived), then what follows until ">" or until the
  // line stays quiet ReplyGapMs. False when nothing came.
  bool GatherAnswer(int64_t deadline);
  // One answer: its first byte until `deadline` (at once when some has
  // arrived), then what follows until ">" or until the line stays quiet
  // ReplyGapMs, then, in the standard mode, what comes within the read
  // delay; it ends before the "<" that begins the next answer. Empty when
  // nothing came.
  std::string ReadAnswer(int64_t deadline);
  // The answer owed to the last send, listened for until the end of its
  // late time (or taken when it is already here); given up as lost when
  // none came. What came, "" for none.
  std::string SettleOwed();
  // Listens until `until` for an answer while no send is owed one: such an
  // answer is one too many. Bytes without ">" are the tail of an answer
  // already taken, or noise, and are dropped.
  void ListenUnowed(int64_t until);
  // The bookkeeping of a send that began to go out at `at`, and of the
  // answer owed to it.
  void Sent(int64_t at, size_t bytes);
  void Answered();
  // How long `bytes` take on the line at its speed, in whole milliseconds.
  int64_t LineTimeMs(size_t bytes) const;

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
  // When the last SettleAnswers began to listen, every owed answer in.
  int64_t listenFromMs_ = -1;
  // ---- The count of answers, for the exchange since the port opened ----
  // Received and not yet cut into answers.
  std::string inbox_;
  // Whether the last send is still owed its answer, and until when that
  // answer is listened for (-1 while the send's own time-out runs).
  bool owed_ = false;
  int64_t lateUntil_ = -1;
  // kLinkSurplusAnswer once an answer came that no send was owed.
  int32_t fault_ = kLinkOk;
  bool lateAnswers_ = false;
  // Whether a send was given up as lost.
  bool presumedLost_ = false;
  // The first answer that came when no send was owed one.
  std::string surplusReply_;
  // The terminal's pace. A turn runs from the first send after an answer
  // to the next answer; the silence before the first answer is none.
  bool answeredOnce_ = false;
  int64_t turnFrom_ = -1;
  // The bytes of the send that began the turn, and when the answer that
  // ended it arrived (before the read delay).
  size_t turnBytes_ = 0;
  int64_t answerAt_ = -1;
  // How long the terminal took over each answer of a turn without a send
  // given up, less its command's time on the line: a count per millisecond
  // (the last counting everything longer), their number, and the shortest.
  static constexpr size_t kReactionSlots = 2048;
  std::array<uint32_t, kReactionSlots> reactionsMs_{};
  uint32_t reactions_ = 0;
  int64_t quickestReactionMs_ = 0;
  // Whether a send was given up as lost in the turn that runs now.
  bool lostInTurn_ = false;
  // The last kRecentAnswers turns in which no send was given up (a ring,
  // `turns_` counting every such turn of the exchange), and the longest of
  // the turns since the last such turn, each of which had one given up.
  std::array<int64_t, kRecentAnswers> recentTurnsMs_{};
  size_t turns_ = 0;
  int64_t stalledTurnMs_ = 0;
};

}  // namespace kelvrin::link
