// `decreal call` on the simulated machine: the library loaded by the sample host, the arguments
// pushed as its descriptors.

#include "tools/decreal/call_request.hpp"

namespace decreal::tool::call {

namespace {

using platform::SampleHost;

// Stops at the first argument that does not fit. Those already pushed need no undoing, as the
// caller gives up the session.
bool PushArguments(const Invocation& call, SampleHost& host) {
    for (const Arg& a : call.Args) {
        if (!host.Push(HostArgumentOf(a))) return Fail("the arguments do not fit the sample host's argument stack");
    }
    return true;
}

}  // namespace

int RunSimulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area) {
    // A new session for each call keeps Run's two passes from seeing each other's memory.
    LibrarySession session;
    if (!session.Loaded()) {
        Fail("the library did not hand over to the sample host");
        return kMachineFailed;
    }
    SampleHost& host = session.Host();
    // A given count may differ from the number of arguments pushed; direct mode does not pass it
    // on.
    const auto count = static_cast<std::uint16_t>(call.Count.value_or(static_cast<int>(call.Args.size())));
    const bool direct = IsDirect(call);
    const std::uint16_t data = host.Layout().DataSegment;
    if (direct) {
        std::uint16_t dx = 0;
        std::uint16_t bx = 0;
        // The arguments must be in memory before the call below, which receives their addresses. A
        // failure has already been reported.
        if (!DirectRegisters(call, session.Memory(), data, dx, bx)) return kBadCommandLine;
        out.Returned = session.Direct(Code(call), dx, bx, fill);
        area.resize(LibrarySession::SlotSize);
        session.Memory().Read(data, LibrarySession::ResultArea, area);
    } else {
        if (!PushArguments(call, host)) return kBadCommandLine;
        // A name takes precedence over a code in this branch.
        out.Returned = call.Name ? session.ByName(NameBytes(*call.Name), count) : session.Stack(Code(call), count);
    }
    out.Delivered = session.Delivered();
    // Copied out because the session ends with this function.
    out.Services.assign(host.Services().begin(), host.Services().end());
    return kRan;
}

}  // namespace decreal::tool::call
