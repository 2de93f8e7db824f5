#pragma once
// The five data-capture line dialogs: each fills its form from a line
// (OnDraw), reads it back (OnUpdate) and puts it away (OnClose), and reaches
// its window only through the dialog frame's view (DialogView).
#include <memory>

#include "model/program.h"
#include "ui/dialogs/capture/barcode_form.h"
#include "ui/dialogs/capture/capture_form.h"
#include "ui/dialogs/dialog_view.h"
#include "ui/dialogs/line_dialogs.h"

namespace kelvrin::capture {

// The further-symbologies window.
class OtherBarcodeView {
 public:
  virtual ~OtherBarcodeView() = default;
  virtual bool IsLoaded() const = 0;
  // Creates it hidden and centred.
  virtual void Load() = 0;
  virtual void Refresh() = 0;
  // Returns when the window is hidden again (OK, Esc or its close box).
  virtual void ShowModal() = 0;
  virtual void Unload() = 0;
};

// Shared by the text, number, date and time dialogs.
class CaptureLineDialog : public LineDialog {
 public:
  CaptureLineDialog(CaptureKind kind, SharedState& state, std::unique_ptr<DialogView> view);
  CaptureForm& form() { return form_; }
  DialogView& view() { return *view_; }
  void OnClose(Context& ctx, BaseFunction& line) override;
  void Unload() override;
  // The dialog's loading: open flag, place, captions, lists, shown.
  void Form_Load(Context& ctx);
  // The line last filled by OnDraw (null when forgotten).
  const Instruction* FilledFrom() const { return filledFrom_; }

 protected:
  bool CanRead(const BaseFunction& line) const;
  CaptureForm form_;
  SharedState& state_;
  std::unique_ptr<DialogView> view_;
  const Instruction* filledFrom_ = nullptr;
  // Put away by OnClose, put-away or unload since it was last drawn. A box's
  // focus-out arrives after the window was hidden; its rules must not show
  // the window again.
  bool putAway_ = true;
};

// Text and number inputs.
class TextNumberDialog : public CaptureLineDialog {
 public:
  TextNumberDialog(CaptureKind kind, SharedState& state, std::unique_ptr<DialogView> view);
  void OnDraw(Context& ctx, BaseFunction& line) override;
  void OnUpdate(Context& ctx, BaseFunction& line) override;
  // Sets the window's visibility (loading it first), then the preview.
  void OnTerminalDisplay(Context& ctx, bool HideWnd);
  // The number dialog put away for a line without a prompt: reset as a fresh
  // loading leaves it, hidden, still loaded.
  void PutAway(Context& ctx);
};

// Date and time captures.
class ClockDialog : public CaptureLineDialog {
 public:
  ClockDialog(CaptureKind kind, SharedState& state, LineDialogs& dialogs,
              std::unique_ptr<DialogView> view);
  void OnDraw(Context& ctx, BaseFunction& line) override;
  void OnUpdate(Context& ctx, BaseFunction& line) override;

 private:
  LineDialogs& dialogs_;
};

class BarcodeLineDialog : public CaptureLineDialog {
 public:
  BarcodeLineDialog(SharedState& state, std::unique_ptr<DialogView> view,
                    std::unique_ptr<OtherBarcodeView> otherView);
  BarcodeForm& rows() { return rows_; }
  OtherBarcodeView& otherView() { return *other_; }
  void OnDraw(Context& ctx, BaseFunction& line) override;
  void OnUpdate(Context& ctx, BaseFunction& line) override;
  // Unloads the further dialog first (its rows are discarded).
  void Unload() override;
  // cmdOther: the further symbologies, modal.
  void cmdOther_Click(Context& ctx);

 private:
  BarcodeForm rows_;
  std::unique_ptr<OtherBarcodeView> other_;
};

// Puts the number dialog away for a date, time or loop line: the dialog
// reset and hidden (never shown), the timer asked to hide it once more, the
// terminal display hidden with its text kept.
void PutNumberDialogAway(Context& ctx, LineDialogs& dialogs);

}  // namespace kelvrin::capture
