#pragma once
// Decoding a request, selecting its row and running its adapter.

#include <cstdint>

#include "host/library_state.hpp"

namespace decreal::host {

// Serves one request: code 0 by name (bx the library address of the 9 name bytes, cx the host's
// argument count), 1 to 61 by number (odd: direct mode; the count is the row's arity), and
// codes 62 to 255 answer as an unknown name. UnknownName is returned without any service call or
// result; every other code follows the delivery of exactly one result.
ResultCode DispatchRequest(LibraryState& s, std::uint8_t code, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx);

}  // namespace decreal::host
