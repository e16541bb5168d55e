// `decreal call` in a build without the emulated machine: --machine x86emu is refused.

#include "tools/decreal/call_request.hpp"

namespace decreal::tool::call {

int RunEmulated(const Invocation&, std::uint8_t, Outcome&, std::vector<std::uint8_t>&) {
    Fail("--machine x86emu: this decreal was built without libx86emu and nasm");
    return kBadCommandLine;
}

bool EmulatorBuilt() { return false; }

}  // namespace decreal::tool::call
