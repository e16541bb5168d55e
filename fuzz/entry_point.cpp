// The library's entry point, reached as a host reaches it: a fresh simulated machine with DOS,
// the native library loaded by the sample host, then one request with arbitrary code and
// registers over an arbitrary argument stack and arbitrary bytes anywhere in the host's data
// segment. The request's layout and checks: fuzz/entry_request.hpp.

#include <cstddef>
#include <cstdint>

#include "fuzz/entry_request.hpp"
#include "host/library.hpp"
#include "platform/simulated_machine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace decreal;
    static host::Library library;
    static fuzz::World<platform::SimulatedMachine> world(library);
    fuzz::Fields in(data, size);
    const fuzz::EntryRequest r = fuzz::PlaceRequest(world, in);
    const fuzz::Before before = fuzz::Remember(world);
    const platform::Registers out = world.Host().Request(r.Code, r.BX, r.CX, r.DX, r.Unused);
    fuzz::CheckRequest(world, r, before, out);
    return 0;
}
