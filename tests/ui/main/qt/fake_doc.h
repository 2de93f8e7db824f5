#pragma once
// A program window that records what the main window asks of it and answers
// the close question as told (Yes, No or Cancel).
#include <QFile>
#include <QString>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/program.h"
#include "support/fakes.h"
#include "ui/editor/program_document.h"

namespace kelvrin::testing {

class DocWindow : public FakeWindow {
 public:
  void FormActivate() override { ++activations; }
  void PutCurrentLineAway() override { ++putAways; }
  int activations = 0, putAways = 0;
};

// Answers the close question as the test says (Yes, No or Cancel).
class FakeDoc : public ProgramDocument {
 public:
  FakeDoc(SharedState& state, std::deque<MsgResult>& answers) : state_(state), answers_(answers) {}
  ProgramWindow& Window() override { return window; }
  Context MakeContext() override { return Context{window, ui, state_, &display}; }
  std::string Caption() const override { return window.caption; }
  std::string SizeText() const override { return size; }
  bool NeedNewName() const override { return needNewName; }
  void SetNeedNewName(bool v) override { needNewName = v; }
  bool FirstTimeQueryUnloadForProgramForm() const override { return firstTime; }
  void SetFirstTimeQueryUnloadForProgramForm(bool v) override { firstTime = v; }
  void OnAddFunction(int16_t t) override {
    // The entry ends in " marked" when the program is already modified at the time of the call.
    log.push_back("OnAddFunction " + std::to_string(t) + (window.program.bModified ? " marked" : ""));
  }
  void OnCopy() override { log.push_back("OnCopy"); }
  void OnCut() override { log.push_back("OnCut"); }
  void OnPaste() override { log.push_back("OnPaste"); }
  void OnDelete() override {
    log.push_back("OnDelete");
    // Removes the last line, if there is one, and then sets the size text to 64 bytes per
    // remaining line; for example, 3 lines left gives "192 bytes".
    if (window.program.LineCount() > 0) window.program.RemoveLine(window.program.LineCount());
    size = std::to_string(window.program.LineCount() * 64) + " bytes";
  }
  void OnSelect() override { log.push_back("OnSelect"); }
  bool OnSave(const std::string& name, bool exportText) override {
    log.push_back("OnSave " + name + (exportText ? " export" : ""));
    window.program.bModified = false;
    return true;
  }
  // Always returns false, so a caller sees Save As as not done.
  bool OnSaveAs(bool exportText) override {
    log.push_back(exportText ? "OnSaveAs export" : "OnSaveAs");
    return false;
  }
  bool OnLoad(const std::string& name) override {
    log.push_back("OnLoad " + name);
    window.caption = name;
    return QFile::exists(QString::fromStdString(name));
  }
  void OnExport(const std::string& name, const std::string& path) override {
    log.push_back("OnExport " + name + " " + path);
  }
  void OnPrint() override { log.push_back("OnPrint"); }
  void OnSend(link::TerminalLink&, const std::string& file) override { log.push_back("OnSend " + file); }
  void OnCompile(const std::string& title) override { log.push_back("OnCompile " + title); }
  void OnRun() override { log.push_back(state_.bStepMode ? "OnRun step" : "OnRun"); }
  void OnEnd() override { log.push_back("OnEnd"); }
  bool QueryClose() override {
    if (!firstTime) return true;
    if (!window.program.bModified) return true;
    // Cleared before the answer is taken, so a later call closes without asking, even after a
    // Cancel.
    firstTime = false;
    MsgResult answer = answers_.empty() ? MsgResult::Cancel : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    log.push_back("asked");
    if (answer == MsgResult::Yes) OnSave(window.caption, false);
    return answer != MsgResult::Cancel;
  }

  // Each appended Beep line is named by its 1-based position; for example, two lines added to an
  // empty program become Beep1 and Beep2.
  void AddLines(int n) {
    for (int i = 0; i < n; ++i)
      window.program.AppendLine(std::make_unique<BaseFunction>(
          "Beep" + std::to_string(window.program.LineCount() + 1), CreateInstruction(3)));
  }

  DocWindow window;
  FakeUi ui;
  FakeDisplay display;
  std::vector<std::string> log;
  std::string size = "0 bytes";
  bool needNewName = false;
  bool firstTime = true;

 private:
  SharedState& state_;
  std::deque<MsgResult>& answers_;
};

}  // namespace kelvrin::testing
