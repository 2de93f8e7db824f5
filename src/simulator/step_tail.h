#pragma once
// The prologue and epilogue every instruction's OnStep shares, and the guard
// of its statements: a statement that fails is skipped and the step goes on.
#include <exception>
#include <stdexcept>

namespace kelvrin {

struct Context;
struct RunContext;
class Program;

// A failure that must not be passed over: what the statement was to keep
// (a value the user typed) would be lost without a word. It stops the step,
// and the run reports it with the line's label and ends.
class StepFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A step runs each statement on its own: one that fails is skipped and the
// step goes on with the next. A StepFailure goes on to the run.
template <typename F>
void SkipOnFailure(F&& statement) {
  try {
    statement();
  } catch (const StepFailure&) {
    throw;
  } catch (const std::exception&) {
  }
}

// The start of every step: pending window events run (this is what lets the
// Run menu's End stop a run that needs no input).
void StepStart(Context& ctx);
// The end of every step: the common step tail, a failure in it skipped.
void StepEnd(RunContext& ctx);
// The same, for a step that holds its program already.
void StepEnd(RunContext& ctx, Program& program);

// In step mode: the step window, modal. Otherwise, while the run goes on: a
// step past the last line ends the run, any other becomes the grid's line.
void StepTail(RunContext& ctx);
void StepTail(RunContext& ctx, Program& program);

// Register 1 (the status register) takes a whole number; a program without
// registers keeps none.
void SetStatusRegister(Context& ctx, int code);

}  // namespace kelvrin
