#pragma once
// Intel's BID64 decimal library, the yardstick the benchmarks compare against: arguments by
// value, the rounding mode and the status flags passed to every call.

#include <bid_conf.h>
#include <bid_functions.h>

namespace decreal::bench {

using Bid64 = BID_UINT64;
inline constexpr _IDEC_round BidRounding = BID_ROUNDING_TO_NEAREST;

}  // namespace decreal::bench
