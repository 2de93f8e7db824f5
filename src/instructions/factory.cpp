// Creates the instruction object of a type with its defaults.
#include <memory>

#include "model/instruction.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/capture/function_time.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_clear.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_message.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"

namespace kelvrin {

// Returns a new instruction of the given type number, built by that class's default constructor,
// and the caller owns it.
std::unique_ptr<Instruction> CreateInstruction(int16_t fncType) {
  // No default: a type added to FncTypes without a case here fails the build
  // (-Werror=switch), and InstructionTypes.EveryTypeIsComplete fails.
  switch (static_cast<FncTypes>(fncType)) {
    case kRemark: return std::make_unique<FunctionRemark>();
    case kMessage: return std::make_unique<FunctionMessage>();
    case kBeep: return std::make_unique<FunctionBeep>();
    case kClear: return std::make_unique<FunctionClear>();
    case kBarcode: return std::make_unique<FunctionBarcode>();
    case kText: return std::make_unique<FunctionText>();
    case kNumber: return std::make_unique<FunctionNumber>();
    case kDate: return std::make_unique<FunctionDate>();
    case kTime: return std::make_unique<FunctionTime>();
    // The menu starts with the rows of a four-row model; FitUngivenToModel later moves the rows
    // that no block gave.
    case kMenu: return std::make_unique<FunctionMenu>();
    case kLoop: return std::make_unique<FunctionLoop>();
    case kIfThen: return std::make_unique<FunctionIfThen>();
    case kGoTo: return std::make_unique<FunctionGoTo>();
    case kOperation: return std::make_unique<FunctionOperation>();
    case kFind: return std::make_unique<FunctionFind>();
  }
  // The cast to FncTypes does not check its input, so a number outside the enumerators reaches
  // this line, and every caller must test for nullptr.
  return nullptr;  // a number that names no type
}

}  // namespace kelvrin
