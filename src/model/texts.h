#pragma once
// UI texts by number. The table is built into the program from
// resources/ui-texts.tsv; the texts are single-byte strings.
#include <string>

namespace kelvrin {

// Text n; the empty text when there is none.
std::string LoadStringResource(int n);

}  // namespace kelvrin
