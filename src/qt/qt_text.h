#pragma once
// The window layer's side of the text boundary: the core speaks single-byte
// Windows-1252, Qt speaks QString. Every text crosses here and nowhere else.
#include <QString>
#include <string>
#include <string_view>

#include "model/ansi.h"
#include "model/texts.h"

namespace kelvrin::ui {

inline QString FromAnsi(std::string_view ansi) {
  return QString::fromStdString(AnsiToUtf8(ansi));
}

inline std::string ToAnsi(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

// UI text n as a QString.
inline QString UiText(int n) { return FromAnsi(LoadStringResource(n)); }

}  // namespace kelvrin::ui
