#pragma once
// Test fixture: seeded random request lists over every row of the function table, in stack mode
// by number, by name and in direct mode, with the arguments a row takes, arguments it refuses,
// counts that differ, unknown names and values chosen to fail.

#include <cstdint>
#include <vector>

#include "tests/x86emu/two_hosts.hpp"

namespace decreal::test {

// `requests` requests from `seed`, cut into lists that fit the assembly host's areas. The same
// seed gives the same lists on every platform.
std::vector<Scenario> RandomScenarios(std::uint32_t seed, int requests);

}  // namespace decreal::test
