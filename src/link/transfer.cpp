#include "model/ansi.h"
#include "link/transfer.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "link/frames.h"
#include "link/hex_file.h"
#include "model/files/settings_file.h"
#include "model/texts.h"

namespace kelvrin::link {
namespace fs = std::filesystem;
namespace {

// A transfer's length: the transfer flag set, and the program window
// disabled as a run disables it. The windows answer while the link waits;
// the program the text is being built from must not change meanwhile, nor
// the file saved then hold what the terminal did not get.
class TransferGuard {
 public:
  explicit TransferGuard(Context& ctx) : ctx_(ctx) {
    ctx_.window.EnabledProgram(false);
    ctx_.state.bTransferRunning = true;
  }
  ~TransferGuard() {
    ctx_.state.bTransferRunning = false;
    try {
      ctx_.window.EnabledProgram(true);
    } catch (...) {
    }
  }
  TransferGuard(const TransferGuard&) = delete;
  TransferGuard& operator=(const TransferGuard&) = delete;

 private:
  Context& ctx_;
};

// Runs the end steps of a transfer on every path.
class EndSteps {
 public:
  EndSteps(Context& ctx, Quadrel* control) : ctx_(ctx), control_(control) {}
  ~EndSteps() {
    if (control_) control_->Release();
    ctx_.ui.UpdateStatusBar("");
    ctx_.ui.SetHourglass(false);
  }
  EndSteps(const EndSteps&) = delete;
  EndSteps& operator=(const EndSteps&) = delete;

 private:
  Context& ctx_;
  Quadrel* control_;
};

// While the control listens out the line after the last command, the status
// bar and the progress window, while it shows, say that the program waits
// for the terminal's last answers.
class LastAnswersNotice {
 public:
  LastAnswersNotice(Context& ctx, Quadrel& control) : control_(control) {
    control_.OnAwaitingLastAnswers = [this, &ctx] {
      const std::string text = LoadStringResource(Text::AwaitingLastAnswers);
      ctx.ui.UpdateStatusBar(text);
      if (progress) progress->ShowWaiting(text);
    };
  }
  ~LastAnswersNotice() { control_.OnAwaitingLastAnswers = nullptr; }
  LastAnswersNotice(const LastAnswersNotice&) = delete;
  LastAnswersNotice& operator=(const LastAnswersNotice&) = delete;

  ProgressView* progress = nullptr;

 private:
  Quadrel& control_;
};

// What a terminal is given after each interpreter file, counted from the
// file's last answer.
constexpr int kPauseAfterFileMs = 1000;

std::string WithDetail(const std::string& text, const std::string& detail) {
  return detail.empty() ? text : text + "\n\n" + detail;
}

// What the count of the terminal's answers found, for the message of a failed
// transfer: an answer too many, and answers later than the reply time-out
// with the setting that would let the program wait longer.
std::string AnswersDetail(const Quadrel& control, const Settings& settings) {
  std::string detail;
  if (control.SurplusAnswer())
    detail = LoadStringResource(Text::SurplusAnswerFromTerminal) + "\n" +
             LoadStringResource(Text::SurplusAnswerWas) + PrintableReply(control.SurplusReply());
  if (control.AnswersCameLate()) {
    if (!detail.empty()) detail += "\n";
    detail += LoadStringResource(Text::AnswersCameLate) + std::to_string(control.ReplyTimeoutMs) +
              "\n" + LoadStringResource(Text::SettingsFileIs) + settings.FilePath;
  }
  return detail;
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

bool SendTerminalCommand(Context& ctx, Quadrel& control, const std::string& command,
                         ProgressView* progress) {
  try {
    for (int t = 0;;) {
      int32_t s = control.DirectIO(command, t == 0 ? Sending::First : Sending::Again);
      if (s == kLinkOk) {
        if (control.DirectIOText() == kAck) return true;
        if (progress) progress->DeactivateProgress();
        ctx.ui.MessageBox(LoadStringResource(Text::TerminalRefusedCommand) + "\r\n" +
                              LoadStringResource(Text::CheckTerminalReady) + "\r\n" +
                              LoadStringResource(Text::CheckCable) + "\r\n" +
                              LoadStringResource(Text::CheckPortSettings),
                          MsgIcon::Critical);
        ctx.ui.UpdateStatusBar("*** ERROR DirectIOText *** -> " +
                               PrintableReply(control.DirectIOText()));
        return false;
      }
      if (s != kLinkTimeout) {
        ctx.ui.UpdateStatusBar("*** ERROR DirectIO *** -> " + std::to_string(s));
        return false;
      }
      ctx.ui.UpdateStatusBar("*** ERROR TIMEOUT *** -> " + std::to_string(t));
      // A late answer to this send is dropped when the command goes again.
      control.Pause(100);
      if (++t > 10) return false;
    }
  } catch (const std::exception&) {
    return false;
  }
}

bool TextCommands::Prepare(int32_t& frames) {
  frames = CountFrames(text_);
  return !text_.empty();
}

bool TextCommands::Frames(const std::function<bool(std::string_view frame)>& send) {
  for (std::string_view rest = text_; !rest.empty();) {
    const size_t length = FrameLength(rest);
    if (!send(rest.substr(0, length))) return false;
    rest.remove_prefix(length);
  }
  return true;
}

LinkOutcome SendCompiledProgram(Context& ctx, TerminalLink& link, const std::string& FileName,
                                const std::function<std::string()>& compile) {
  // Built when the commands are prepared, as the program's own are.
  class Compiled : public CommandSource {
   public:
    explicit Compiled(const std::function<std::string()>& compile) : compile_(compile) {}
    bool Prepare(int32_t& frames) override {
      text_ = std::make_unique<TextCommands>(compile_());
      return text_->Prepare(frames);
    }
    bool Frames(const std::function<bool(std::string_view)>& send) override {
      return text_->Frames(send);
    }

   private:
    const std::function<std::string()>& compile_;
    std::unique_ptr<TextCommands> text_;
  } commands(compile);
  return SendCompiledProgram(ctx, link, FileName, commands);
}

LinkOutcome SendCompiledProgram(Context& ctx, TerminalLink& link, const std::string& FileName,
                                CommandSource& commands) {
  if (ctx.state.bTransferRunning) return LinkOutcome::Busy;
  if (!link.windows.ChoosePort(link.control, link.settings.CommPort)) return LinkOutcome::Cancelled;

  TransferGuard running(ctx);
  Quadrel& control = link.control;
  EndSteps end(ctx, &control);
  LastAnswersNotice notice(ctx, control);
  ctx.ui.SetHourglass(true);

  if (control.ChannelCount() == 0) {
    control.AddChannel();
    control.LinkSetting1 = 6;
    control.LinkSetting3 = 3;
    control.LinkSetting2 = 1;
    control.Setup = control.Setup - 1;
  }
  control.SetPort(link.settings.CommPort);
  ctx.ui.DoEvents();

  if (control.PortStatus() != kLinkOk) {
    ctx.ui.MessageBox(WithDetail(LoadStringResource(Text::SerialPortNotOpened),
                                 SystemTextToMessage(control.PortError())),
                      MsgIcon::Critical);
    return LinkOutcome::PortUnavailable;
  }

  // The program is checked and its whole text built once before anything
  // goes out: a refused program leaves the terminal untouched.
  int32_t frames = 0;
  try {
    if (!commands.Prepare(frames)) return LinkOutcome::ProgramRefused;
  } catch (const std::exception& e) {
    ctx.ui.MessageBox(WithDetail(LoadStringResource(Text::ProgramNotSent), e.what()),
                      MsgIcon::Critical);
    return LinkOutcome::ProgramRefused;
  }

  // Until the terminal first answers, the status bar says that the program
  // waits for it, not how far the data files were read.
  ctx.ui.UpdateStatusBar(LoadStringResource(Text::AwaitingTerminal));
  bool awaiting = control.DirectIO(ClockCommand(ctx.ui.Now())) != kLinkOk;

  std::unique_ptr<ProgressView> progress = link.windows.NewProgress();
  progress->SetTitle(LoadStringResource(Text::SendingProgram));
  progress->setParProgress("File:\r\n" + FileTitle(FileName), frames, 1, false);
  progress->ActivateProgress();
  notice.progress = progress.get();
  if (!awaiting) ctx.ui.UpdateStatusBar(LoadStringResource(Text::SendingProgram));

  // The progress window goes before any message box, which it would cover.
  std::string failure;
  bool sent = false;
  // Exactly the frames counted go: a text longer or shorter than the count
  // is not the one prepared, and the bar never passes its end.
  int64_t sentFrames = 0;
  try {
    sent = commands.Frames([&](std::string_view frame) {
      if (sentFrames >= frames) return false;
      if (!SendTerminalCommand(ctx, control, std::string(frame), progress.get())) return false;
      if (std::exchange(awaiting, false))
        ctx.ui.UpdateStatusBar(LoadStringResource(Text::SendingProgram));
      ++sentFrames;
      progress->StepIt();
      ctx.ui.DoEvents();
      return true;
    });
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The closing command goes only once the line, listened out at the
  // terminal's pace, brought no answer that no frame was owed: a late
  // refusal, an error or an answer too many fails the transfer.
  int32_t status = sent ? control.SettleAnswers() : kLinkOk;
  progress->DeactivateProgress();
  notice.progress = nullptr;
  if (status == kLinkOk && sent && sentFrames == frames) {
    // Its answer is not examined, unless a frame's late answer took its
    // place; but the transfer is done only once it went.
    status = control.SendLastCommand(kClosingCommand);
    if (status == kLinkOk) return LinkOutcome::Done;
  }
  if (status != kLinkOk)
    ctx.ui.UpdateStatusBar("*** ERROR DirectIO *** -> " + std::to_string(status));
  const std::string answers = AnswersDetail(control, link.settings);
  if (!answers.empty()) failure += (failure.empty() ? "" : "\n") + answers;
  ctx.ui.MessageBox(WithDetail(LoadStringResource(Text::ProgramNotSent), failure),
                    MsgIcon::Critical);
  return LinkOutcome::Failed;
}

std::string FindFileNoCase(const std::string& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return path;
  fs::path p(path);
  fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::string name = p.filename().string();
  for (fs::directory_iterator it(folder, ec), endIt; !ec && it != endIt; it.increment(ec)) {
    if (SameNameNoCase(it->path().filename().string(), name) && it->is_regular_file(ec))
      return it->path().string();
  }
  return "";
}

std::string FirstPartOf(const std::string& name, bool& isSet) {
  isSet = false;
  size_t n = name.size();
  if (n < 3 || std::toupper(static_cast<unsigned char>(name[n - 3])) != 'H' || name[n - 2] != '0')
    return name;
  std::string first = FindFileNoCase(name.substr(0, n - 3) + "H00");
  isSet = !first.empty();
  return first;
}

LinkOutcome InitialiseTerminal(Context& ctx, TerminalLink& link) {
  if (ctx.state.bTransferRunning) return LinkOutcome::Busy;
  if (!link.windows.ChoosePort(link.control, link.settings.CommPort)) return LinkOutcome::Cancelled;

  std::string name = link.windows.ChooseInterpreterFile(link.settings.WorkPath(".hex"));
  if (name.empty()) return LinkOutcome::Cancelled;
  bool setMode = false;
  name = FirstPartOf(name, setMode);
  if (name.empty()) return LinkOutcome::Cancelled;

  link.settings.RememberWorkPath(name, ".hex");
  ctx.ui.DoEvents();

  // The parts of a set, up to the first missing number.
  std::vector<std::string> parts{name};
  for (char counter = '1'; setMode && counter <= '9'; ++counter) {
    std::string part = FindFileNoCase(name.substr(0, name.size() - 1) + counter);
    if (part.empty()) break;
    parts.push_back(part);
  }

  TransferGuard running(ctx);
  Quadrel& control = link.control;
  int32_t r = 111;
  std::string failedPart, problem;
  {
    // The parts of a set share the port; it is closed here whatever happens.
    EndSteps end(ctx, &control);
    LastAnswersNotice notice(ctx, control);
    ctx.ui.SetHourglass(true);
    ctx.ui.UpdateStatusBar(LoadStringResource(Text::InitialisingTerminal));
    control.SetPort(link.settings.CommPort);
    ctx.ui.DoEvents();

    // A set may be one interpreter cut into parts, of which only the last
    // ends with the end record. Every part is checked before the first goes
    // out: a terminal must not be left with part of its software.
    if (parts.size() > 1) {
      for (size_t i = 0; i < parts.size() && failedPart.empty(); ++i) {
        HexFile file = ReadHexFile(parts[i], /*endless=*/i + 1 < parts.size());
        if (file.ok()) continue;
        r = file.readable ? kLinkFileMalformed : kLinkFileUnreadable;
        failedPart = parts[i];
        problem = file.Problem();
      }
    }

    if (failedPart.empty()) {
      std::unique_ptr<AnimationView> animation = link.windows.NewAnimation();
      animation->ActivateAvi(link.settings.AppPath + "/sending.kra",
                             LoadStringResource(Text::InitialisingTerminal),
                             LoadStringResource(Text::MayTakeMinutes));
      ctx.ui.DoEvents();

      // The animation keeps moving while the records go out.
      control.OnRecordSent = [&ctx] { ctx.ui.DoEvents(); };
      // Part after part, stopping at the first the terminal did not take.
      for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
          control.Pause(2000);
          ctx.ui.DoEvents();
        }
        r = 111;
        try {
          // The second after the file is listened through after the last
          // part: a refusal in it fails the initialisation.
          r = control.SendFile(parts[i], /*endless=*/i + 1 < parts.size(), kPauseAfterFileMs);
        } catch (const std::exception&) {
        }
        if (r != 0) {
          failedPart = parts[i];
          problem = control.FileError();
          break;
        }
      }
      control.OnRecordSent = nullptr;
      animation->DeActivateAvi();
    }
  }

  if (r != 0) {
    std::string detail = SystemTextToMessage(problem);
    if (r == kLinkNoDevice || r == kLinkPortUnavailable) detail = SystemTextToMessage(control.PortError());
    if (!detail.empty() || setMode) detail = FileTitle(failedPart) + (detail.empty() ? "" : ": " + detail);
    const std::string answers = AnswersDetail(control, link.settings);
    if (!answers.empty()) detail += (detail.empty() ? "" : "\n") + answers;
    ctx.ui.MessageBox(
        WithDetail(LoadStringResource(Text::TerminalNotInitialised) + std::to_string(r), detail),
        MsgIcon::Critical);
    return LinkOutcome::Failed;
  }
  ctx.ui.MessageBox(LoadStringResource(Text::TerminalInitialised), MsgIcon::Information);
  return LinkOutcome::Done;
}

}  // namespace kelvrin::link
