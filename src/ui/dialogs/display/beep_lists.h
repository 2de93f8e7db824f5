#pragma once
// The three beep code lists, in list order: each entry's UI text and the
// character code stored for it. The beep dialog and the options editor's
// beep settings offer the same lists.
#include <array>

namespace kelvrin {

struct BeepEntry {
  int text;
  int code;
};

inline constexpr std::array<BeepEntry, 4> kBeepIntensities{{{109, 48}, {110, 51}, {111, 64}, {112, 144}}};

inline constexpr std::array<BeepEntry, 16> kBeepNotes{{{113, 52},
                                                       {114, 56},
                                                       {115, 60},
                                                       {116, 64},
                                                       {117, 68},
                                                       {118, 72},
                                                       {119, 76},
                                                       {120, 80},
                                                       {121, 84},
                                                       {122, 88},
                                                       {123, 92},
                                                       {124, 96},
                                                       {125, 100},
                                                       {126, 104},
                                                       {127, 108},
                                                       {128, 112}}};

inline constexpr std::array<BeepEntry, 5> kBeepPeriods{{{129, 49}, {130, 50}, {131, 52}, {132, 56}, {133, 64}}};

}  // namespace kelvrin
