#pragma once
// The slots of the main window's floating-window timer, in the order the
// timer visits them. Each slot points at the open flag of its window (the
// shared state's for the display, the dialog registry's for a dialog) and
// says how to reach the window (null while it is not loaded); the terminal
// display and each family of dialogs fill their own slots.
#include <QWidget>
#include <array>
#include <functional>

namespace kelvrin::ui {

enum class FloatingSlot {
  Display, Remark, Message, Beep, Barcode, Text, Number, Date, Time, Menu, Loop, If, Goto,
  Operation, Find
};
// The display and the dialogs that have a window (Find is the last slot).
inline constexpr int kFloatingSlotCount = static_cast<int>(FloatingSlot::Find) + 1;

class FloatingSlots {
 public:
  struct Entry {
    const bool* flag = nullptr;
    std::function<QWidget*()> window;
    // The window is loaded (its slot filled and its flag set).
    bool Open() const { return flag && *flag; }
  };
  void Fill(FloatingSlot slot, const bool* flag, std::function<QWidget*()> window) {
    entries_[static_cast<int>(slot)] = Entry{flag, std::move(window)};
  }
  const Entry& At(FloatingSlot slot) const { return entries_[static_cast<int>(slot)]; }
  const std::array<Entry, kFloatingSlotCount>& Entries() const { return entries_; }

 private:
  std::array<Entry, kFloatingSlotCount> entries_;
};

}  // namespace kelvrin::ui
