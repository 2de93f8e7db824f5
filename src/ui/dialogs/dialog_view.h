#pragma once
// What a property dialog needs of its window. The Qt frame implements it;
// tests replace it with a fake.
namespace kelvrin {

struct SharedState;

class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual bool IsLoaded() const = 0;
  // Creates the window, hidden, when it does not exist.
  virtual void Load() = 0;
  // The shared dialog position and the fixed frame size.
  virtual void Layout(const SharedState& state) = 0;
  // Shows the window without activating it; skipped while a modal window
  // is open (the window then stays hidden, still filled).
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  // Top and left of the window's outer frame, in twips.
  virtual float Top() const = 0;
  virtual float Left() const = 0;
  // Shows the form's values in the widgets, without raising their events.
  virtual void Refresh() = 0;
  // Focus to the tab control; ignored when the window is not shown.
  virtual void FocusPanel() = 0;
  // Whether the user can change the controls: a window that takes no edits
  // shows its values greyed out.
  virtual void SetEditable(bool editable) { (void)editable; }
  // Brings the first tab to the front (the load routine and the drawing of
  // another line); a refresh never changes the tab the user chose.
  virtual void ShowFirstTab() {}
  // Destroys the window.
  virtual void Unload() = 0;
};

}  // namespace kelvrin
