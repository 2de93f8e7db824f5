#pragma once
// The window layer's side of the text boundary: the core speaks single-byte
// Windows-1252, Qt speaks QString. Every text crosses here and nowhere else.
//
// Paths are the file system's own bytes in the core. They cross as a QString
// that keeps every byte: what is UTF-8 is read as such, and each byte that is
// not (a name written by another system) becomes one code unit of its own
// (U+DC80 to U+DCFF, which no UTF-8 text can yield), so ToPath gives the very
// bytes back. Qt's own conversion would turn them into U+FFFD and the file
// could no longer be reached.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "model/ansi.h"

namespace kelvrin::ui {

inline QString FromAnsi(std::string_view ansi) {
  return QString::fromStdString(AnsiToUtf8(ansi));
}

inline std::string ToAnsi(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

// UI text n (Text::Name, from model/texts.h) as a QString.
QString UiText(int n);

// A path's bytes as a QString and back, losing nothing.
QString FromPath(std::string_view path);
std::string ToPath(const QString& path);

// A path as the user reads it (captions, lists, messages): bytes that are not
// UTF-8 show as the Windows-1252 characters they most likely were, never as
// "?" or a replacement mark. Only for showing: it does not convert back.
QString ShownPath(std::string_view path);
inline QString ShownPath(const QString& path) { return ShownPath(ToPath(path)); }

// The command line's arguments, each converted with FromPath (Qt's own list
// has already lost the bytes that are not UTF-8).
QStringList PathArguments(int argc, const char* const* argv);

// True when the text holds a line end, a tab or another control character:
// no name of a file this program makes may hold one.
bool HoldsControlCharacter(const QString& text);

}  // namespace kelvrin::ui
