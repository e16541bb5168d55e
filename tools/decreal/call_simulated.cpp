// `decreal call` on the simulated machine: the library loaded by the sample host, the arguments
// pushed as its descriptors.

#include "tools/decreal/call_request.hpp"

namespace decreal::tool::call {

namespace {

using platform::SampleHost;

// The descriptor for `a` stored outside the argument stack; its host address.
std::optional<std::uint16_t> StoreDescriptor(SampleHost& host, const Arg& a);

// The type byte, value field and host word of the descriptor for `a`.
bool Describe(SampleHost& host, const Arg& a, std::uint8_t& type, std::uint16_t& value, std::uint16_t& word) {
    using Kind = Arg::Kind;
    value = a.Value;
    word = 2;
    switch (a.What) {
        case Kind::Real: {
            const auto at = host.StoreBytes(a.Real.Bytes);
            type = 1;
            word = 8;
            if (!at) return false;
            value = *at;
            return true;
        }
        case Kind::Text: {
            std::vector<std::uint8_t> bytes(a.Text.begin(), a.Text.end());
            bytes.push_back(0);
            const auto at = host.StoreBytes(bytes);
            type = 4;
            word = static_cast<std::uint16_t>(a.Text.size());
            if (!at) return false;
            value = *at;
            return true;
        }
        case Kind::Integer: type = 3; return true;
        case Kind::Word: type = 2; return true;
        case Kind::Empty: type = 0; word = 0; return true;
        case Kind::Raw: type = a.TypeByte; return true;
        case Kind::Reference: {
            const auto at = StoreDescriptor(host, a.Target.front());
            type = 7;
            if (!at) return false;
            value = static_cast<std::uint16_t>(*at + 2);
            return true;
        }
    }
    return false;
}

std::optional<std::uint16_t> StoreDescriptor(SampleHost& host, const Arg& a) {
    std::uint8_t type = 0;
    std::uint16_t value = 0;
    std::uint16_t word = 0;
    if (!Describe(host, a, type, value, word)) return std::nullopt;
    return host.StoreDescriptor(type, value, word);
}

bool PushArguments(const Invocation& call, SampleHost& host) {
    for (const Arg& a : call.Args) {
        std::uint8_t type = 0;
        std::uint16_t value = 0;
        std::uint16_t word = 0;
        if (!Describe(host, a, type, value, word) || !host.PushDescriptor(type, value, word)) {
            return Fail("the arguments do not fit the sample host's argument stack");
        }
    }
    return true;
}

}  // namespace

int RunSimulated(const Invocation& call, std::uint8_t fill, Outcome& out, std::vector<std::uint8_t>& area) {
    LibrarySession session;
    if (!session.Loaded()) {
        Fail("the library did not hand over to the sample host");
        return kMachineFailed;
    }
    SampleHost& host = session.Host();
    const auto count = static_cast<std::uint16_t>(call.Count.value_or(static_cast<int>(call.Args.size())));
    const bool direct = IsDirect(call);
    const std::uint16_t data = host.Layout().DataSegment;
    if (direct) {
        std::uint16_t dx = 0;
        std::uint16_t bx = 0;
        if (!DirectRegisters(call, session.Memory(), data, dx, bx)) return kBadCommandLine;
        out.Returned = session.Direct(Code(call), dx, bx, fill);
        area.resize(LibrarySession::SlotSize);
        session.Memory().Read(data, LibrarySession::ResultArea, area);
    } else {
        if (!PushArguments(call, host)) return kBadCommandLine;
        out.Returned = call.Name ? session.ByName(NameBytes(*call.Name), count) : session.Stack(Code(call), count);
    }
    out.Delivered = session.Delivered();
    out.Services.assign(host.Services().begin(), host.Services().end());
    return kRan;
}

}  // namespace decreal::tool::call
