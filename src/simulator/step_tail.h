#pragma once
// The common step tail that ends every instruction's OnStep.
namespace kelvrin {

struct Context;

// In step mode: the step window, modal. Otherwise, while the run goes on: a
// step past the last line ends the run, any other becomes the grid's line.
void StepTail(Context& ctx);

}  // namespace kelvrin
