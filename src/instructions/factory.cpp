// Creates the instruction object of a type. Each class is built in as soon as
// its header exists.
#include <memory>

#include "model/instruction.h"

#if __has_include("instructions/display/function_remark.h")
#include "instructions/display/function_remark.h"
#define KELVRIN_HAS_REMARK 1
#endif
#if __has_include("instructions/display/function_message.h")
#include "instructions/display/function_message.h"
#define KELVRIN_HAS_MESSAGE 1
#endif
#if __has_include("instructions/display/function_beep.h")
#include "instructions/display/function_beep.h"
#define KELVRIN_HAS_BEEP 1
#endif
#if __has_include("instructions/display/function_clear.h")
#include "instructions/display/function_clear.h"
#define KELVRIN_HAS_CLEAR 1
#endif
#if __has_include("instructions/capture/function_barcode.h")
#include "instructions/capture/function_barcode.h"
#define KELVRIN_HAS_BARCODE 1
#endif
#if __has_include("instructions/capture/function_text.h")
#include "instructions/capture/function_text.h"
#define KELVRIN_HAS_TEXT 1
#endif
#if __has_include("instructions/capture/function_number.h")
#include "instructions/capture/function_number.h"
#define KELVRIN_HAS_NUMBER 1
#endif
#if __has_include("instructions/capture/function_date.h")
#include "instructions/capture/function_date.h"
#define KELVRIN_HAS_DATE 1
#endif
#if __has_include("instructions/capture/function_time.h")
#include "instructions/capture/function_time.h"
#define KELVRIN_HAS_TIME 1
#endif
#if __has_include("instructions/display/function_menu.h")
#include "instructions/display/function_menu.h"
#define KELVRIN_HAS_MENU 1
#endif
#if __has_include("instructions/flow/function_loop.h")
#include "instructions/flow/function_loop.h"
#define KELVRIN_HAS_LOOP 1
#endif
#if __has_include("instructions/flow/function_if_then.h")
#include "instructions/flow/function_if_then.h"
#define KELVRIN_HAS_IFTHEN 1
#endif
#if __has_include("instructions/flow/function_go_to.h")
#include "instructions/flow/function_go_to.h"
#define KELVRIN_HAS_GOTO 1
#endif
#if __has_include("instructions/flow/function_operation.h")
#include "instructions/flow/function_operation.h"
#define KELVRIN_HAS_OPERATION 1
#endif
#if __has_include("instructions/flow/function_find.h")
#include "instructions/flow/function_find.h"
#define KELVRIN_HAS_FIND 1
#endif

namespace kelvrin {

std::unique_ptr<Instruction> CreateInstruction(int16_t fncType) {
  switch (fncType) {
#ifdef KELVRIN_HAS_REMARK
    case kRemark: return std::make_unique<FunctionRemark>();
#endif
#ifdef KELVRIN_HAS_MESSAGE
    case kMessage: return std::make_unique<FunctionMessage>();
#endif
#ifdef KELVRIN_HAS_BEEP
    case kBeep: return std::make_unique<FunctionBeep>();
#endif
#ifdef KELVRIN_HAS_CLEAR
    case kClear: return std::make_unique<FunctionClear>();
#endif
#ifdef KELVRIN_HAS_BARCODE
    case kBarcode: return std::make_unique<FunctionBarcode>();
#endif
#ifdef KELVRIN_HAS_TEXT
    case kText: return std::make_unique<FunctionText>();
#endif
#ifdef KELVRIN_HAS_NUMBER
    case kNumber: return std::make_unique<FunctionNumber>();
#endif
#ifdef KELVRIN_HAS_DATE
    case kDate: return std::make_unique<FunctionDate>();
#endif
#ifdef KELVRIN_HAS_TIME
    case kTime: return std::make_unique<FunctionTime>();
#endif
#ifdef KELVRIN_HAS_MENU
    case kMenu: return std::make_unique<FunctionMenu>();
#endif
#ifdef KELVRIN_HAS_LOOP
    case kLoop: return std::make_unique<FunctionLoop>();
#endif
#ifdef KELVRIN_HAS_IFTHEN
    case kIfThen: return std::make_unique<FunctionIfThen>();
#endif
#ifdef KELVRIN_HAS_GOTO
    case kGoTo: return std::make_unique<FunctionGoTo>();
#endif
#ifdef KELVRIN_HAS_OPERATION
    case kOperation: return std::make_unique<FunctionOperation>();
#endif
#ifdef KELVRIN_HAS_FIND
    case kFind: return std::make_unique<FunctionFind>();
#endif
    default: return nullptr;
  }
}

}  // namespace kelvrin
