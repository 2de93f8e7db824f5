#pragma once
// The slots of the main window's floating-window timer, in the order the
// timer visits them: the terminal display's first, then one per instruction
// type in type order (slot n is the dialog of type n), so that the slots
// follow the type registry and a new type's dialog has its slot once it is
// registered; a type without a window (the clear) leaves its slot empty.
// Each slot points at the open flag of its window (the shared state's for the
// display, the dialog registry's for a dialog) and says how to reach the
// window (null while it is not loaded).
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "model/instruction.h"

namespace kelvrin::ui {

// A slot: the display's, or the dialog slot of an instruction type.
enum class FloatingSlot : int16_t { Display = 0 };
constexpr FloatingSlot DialogSlot(int16_t fncType) { return static_cast<FloatingSlot>(fncType); }
// The display and one slot per instruction type.
inline constexpr int kFloatingSlotCount = kInstructionTypeCount + 1;

class FloatingSlots {
 public:
  struct Entry {
    const bool* flag = nullptr;
    std::function<QWidget*()> window;
    // The window is loaded (its slot filled and its flag set).
    bool Open() const { return flag && *flag; }
  };
  // Throws std::out_of_range naming the slot when it is neither the
  // display's nor a type's of the registry.
  void Fill(FloatingSlot slot, const bool* flag, std::function<QWidget*()> window) {
    entries_[Index(slot)] = Entry{flag, std::move(window)};
  }
  const Entry& At(FloatingSlot slot) const { return entries_[Index(slot)]; }
  const std::array<Entry, kFloatingSlotCount>& Entries() const { return entries_; }

 private:
  static size_t Index(FloatingSlot slot) {
    const int n = static_cast<int>(slot);
    if (n < 0 || n >= kFloatingSlotCount)
      throw std::out_of_range("floating window slot " + std::to_string(n) +
                              ": no instruction type of that number in the registry (1 to " +
                              std::to_string(kInstructionTypeCount) + ")");
    return static_cast<size_t>(n);
  }

  std::array<Entry, kFloatingSlotCount> entries_;
};

}  // namespace kelvrin::ui
