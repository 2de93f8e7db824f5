#pragma once
// UI texts by number. The tables of resources/texts/*.tsv are built into the
// program; the texts are single-byte strings (Windows-1252).
#include <string>

namespace kelvrin {

// Text n; the empty text when there is none.
std::string LoadStringResource(int n);

}  // namespace kelvrin
