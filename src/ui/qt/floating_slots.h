#pragma once
// The slots of the main window's floating-window timer, in the order the
// timer visits them. Each slot names the open flag of its window and how to
// reach the window (null while it is not loaded); the terminal display and
// each family of dialogs fill their own slots.
#include <QWidget>
#include <array>
#include <functional>

#include "model/shared_state.h"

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
    bool SharedState::*flag = nullptr;
    std::function<QWidget*()> window;
  };
  void Fill(FloatingSlot slot, bool SharedState::*flag, std::function<QWidget*()> window) {
    entries_[static_cast<int>(slot)] = Entry{flag, std::move(window)};
  }
  const Entry& At(FloatingSlot slot) const { return entries_[static_cast<int>(slot)]; }
  const std::array<Entry, kFloatingSlotCount>& Entries() const { return entries_; }

 private:
  std::array<Entry, kFloatingSlotCount> entries_;
};

}  // namespace kelvrin::ui
