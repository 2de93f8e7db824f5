/*
 * Implements the date and time captures. loadKind_ selects the clock-load micro-instruction in
 * OnCommand, followed by the destination store. It also selects the format of ClockText, which
 * OnStep applies to the simulator clock before a validated table store or a register store.
 * OnPrint lists only the destination.
 */
#include "instructions/capture/clock_capture.h"

#include <cstdio>
#include <ctime>

#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"

namespace kelvrin {

template <>
const BlockKeyTable<ClockCapture>& BlockKeysOf<ClockCapture>() {
  // The key table is built once and holds only the destination keys.
  static const BlockKeyTable<ClockCapture> keys([] {
    std::vector<BlockKey<ClockCapture>> keys;
    AddDestinationKeys(keys);
    return keys;
  }());
  return keys;
}

void ClockCapture::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void ClockCapture::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

std::string ClockCapture::OnCommand(Context& ctx, int16_t) const {
  std::string out = MicroLoad(loadKind_);
  AppendStoreCommand(ctx, out);
  return out;
}

std::string ClockCapture::ClockText(const std::tm& now) const {
  auto two = [](int n) {
    char buf[8];
    // Only the last two digits are kept, made non-negative: tm_year 124 gives "24" and -1 gives
    // "99".
    std::snprintf(buf, sizeof buf, "%02d", ((n % 100) + 100) % 100);
    return std::string(buf);
  };
  // tm_mon counts from 0, hence the +1. Any kind other than '4' formats the time.
  if (loadKind_ == '4')
    return two(now.tm_mday) + "-" + two(now.tm_mon + 1) + "-" + two(now.tm_year);
  return two(now.tm_hour) + ":" + two(now.tm_min) + ":" + two(now.tm_sec);
}

void ClockCapture::OnStep(RunContext& ctx) {
  StepStart(ctx);
  // Read afresh at every step: a date and a time line never share a reading.
  const std::string value = ClockText(ctx.ui.Now());
  if (Flag == 1)
    ValidatedTableStore(ctx, Table, Field, value);
  else if (Flag == 2)
    StoreRegister(ctx, value);
  // The step advances even when the table store refused the value.
  ctx.run().step += 1;
  StepEnd(ctx);
}

void ClockCapture::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintDestination(ctx, nLine);
  PrintLine(ctx, nLine, "");
}

}  // namespace kelvrin
