#pragma once
#include "instructions/capture/text_number_input.h"

namespace kelvrin {

// Keys in a number: digits, one decimal comma, a leading minus.
class FunctionNumber : public TextNumberInput {
 public:
  FunctionNumber() : TextNumberInput(kNumber, '[', 4) {}
};

}  // namespace kelvrin
