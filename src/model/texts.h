#pragma once
// The UI texts, named in the code as Text::Name. The tables of resources/texts/*.tsv are built into the
// program; the texts are single-byte strings (Windows-1252). Each text has a
// name too: Text::ProgramHasNoInstructions is the number of that text, from
// the header the build generates out of the same tables.
#include <string>

#include "generated/text_names.h"

namespace kelvrin {

// Text n; the empty text when there is none.
std::string LoadStringResource(int n);

}  // namespace kelvrin
