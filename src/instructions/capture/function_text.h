#pragma once
#include "instructions/capture/text_number_input.h"

namespace kelvrin {

// Keys in any characters.
class FunctionText : public TextNumberInput {
 public:
  FunctionText() : TextNumberInput(kText, 'Y', 0) {}
};

}  // namespace kelvrin
