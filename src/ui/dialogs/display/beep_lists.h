/*
 * Keeps the three beep tables as constexpr arrays of text and code pairs, so that every list built
 * from them offers the same entries in the same order.
 */
#pragma once
// The three beep code lists, in list order: each entry's UI text and the
// character code stored for it. The beep dialog and the options editor's
// beep settings offer the same lists.
#include <array>

#include "model/texts.h"

namespace kelvrin {

struct BeepEntry {
  // A Text id; CodedList::Load turns it into the shown text.
  int text;
  // Stored in the line as a uint8_t, so every code here lies within 0 to 255.
  int code;
};

// Array order is list order, and the codes within each array are distinct, so CodedList::Show
// finds at most one entry per code.
inline constexpr std::array<BeepEntry, 4> kBeepIntensities{{{Text::VolumeOff, 48},
                                                            {Text::VolumeLow, 51},
                                                            {Text::VolumeMedium, 64},
                                                            {Text::VolumeHigh, 144}}};

// Sixteen notes whose codes rise by 4, from 52 to 112.
inline constexpr std::array<BeepEntry, 16> kBeepNotes{{{Text::Pitch1, 52},
                                                       {Text::Pitch2, 56},
                                                       {Text::Pitch3, 60},
                                                       {Text::Pitch4, 64},
                                                       {Text::Pitch5, 68},
                                                       {Text::Pitch6, 72},
                                                       {Text::Pitch7, 76},
                                                       {Text::Pitch8, 80},
                                                       {Text::Pitch9, 84},
                                                       {Text::Pitch10, 88},
                                                       {Text::Pitch11, 92},
                                                       {Text::Pitch12, 96},
                                                       {Text::Pitch13, 100},
                                                       {Text::Pitch14, 104},
                                                       {Text::Pitch15, 108},
                                                       {Text::Pitch16, 112}}};

// Five durations, their codes rising with the list.
inline constexpr std::array<BeepEntry, 5> kBeepPeriods{{{Text::DurationVeryShort, 49},
                                                        {Text::DurationShort, 50},
                                                        {Text::DurationMedium, 52},
                                                        {Text::DurationLong, 56},
                                                        {Text::DurationVeryLong, 64}}};

}  // namespace kelvrin
