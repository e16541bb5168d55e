/*
 * Builds request lists together with the host memory they refer to, serves a list through either
 * of two hosts, and describes where the outcomes differ. ScenarioBuilder hands out scratch offsets
 * and records the requests that use them. Each Serve function loads a host, writes the scratch
 * pieces, runs the requests in order and reduces what it sees to the same Served form. Memory is
 * captured once, after the last request, so it shows the end state of the list. Differences then
 * compares two Served values, and an empty string means they agree.
 */
#include "tests/x86emu/two_hosts.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "convert/text_to_number.hpp"
#include "platform/hosted_program.hpp"
#include "platform/sample_host.hpp"
#include "platform/simulated_machine.hpp"
#include "tests/support/status.hpp"

namespace decreal::test {

namespace {

using platform::AssemblyHost;
using platform::HostArgument;
using platform::HostRequest;

constexpr std::uint16_t kArgumentsFrom = AssemblyHost::ArgumentStackOffset;
constexpr std::uint16_t kArgumentsTo = 0x4000;
// 288 bytes is a multiple of 16, so Put adds no padding after a result area.
constexpr std::uint16_t kResultArea = 0x120;

// The end offset is excluded, and from must not exceed to, or the size would wrap to a huge value.
std::vector<std::uint8_t> Snapshot(const platform::RealModeMemory& memory, std::uint16_t from, std::uint16_t to) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(to - from));
    memory.Read(AssemblyHost::DataSegment, from, bytes);
    return bytes;
}

void PlaceScratch(platform::RealModeMemory& memory, const Scenario& s) {
    for (const auto& [at, bytes] : s.Scratch) memory.Write(AssemblyHost::DataSegment, at, bytes);
}

// Values are printed in decimal through operator<<, so callers widen byte-sized values to int
// first; otherwise they could appear as characters.
template <class T>
void Compare(std::ostringstream& out, const char* what, const T& expected, const T& actual) {
    if (expected == actual) return;
    out << "  " << what << ": expected " << expected << ", got " << actual << "\n";
}

// Two digits per byte keep the boundaries readable: 0x0A, 0xFF becomes 0aff. The local stream
// keeps std::hex out of the caller's output.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::ostringstream out;
    out << std::hex;
    for (const std::uint8_t b : bytes) out << (b < 16 ? "0" : "") << static_cast<int>(b);
    return out.str();
}

// The order of the five values is set where the Serve functions fill Services: SI, AX, BX and CX
// on entry, then BX on return.
std::string Trace(const std::vector<ServiceTrace>& services) {
    std::ostringstream out;
    out << std::hex;
    for (const ServiceTrace& t : services)
        out << "[SI " << t[0] << " AX " << t[1] << " BX " << t[2] << " CX " << t[3] << " -> " << t[4] << "]";
    return out.str();
}

// The first offset where two snapshots differ, or -1.
long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Besides reporting a difference, this protects std::mismatch, which here takes no end for b
    // and would read past a shorter one.
    if (a.size() != b.size()) return 0;
    const auto at = std::mismatch(a.begin(), a.end(), b.begin());
    return at.first == a.end() ? -1 : at.first - a.begin();
}

}  // namespace

std::string Differences(const Scenario& s, const Served& expected, const Served& actual) {
    std::ostringstream out;
    // Requests are paired by index below, so unequal counts end the comparison before it could run
    // past the shorter list.
    if (expected.Requests.size() != actual.Requests.size()) {
        out << "requests served: expected " << expected.Requests.size() << ", got " << actual.Requests.size() << "\n";
        return out.str();
    }
    for (std::size_t k = 0; k < expected.Requests.size(); ++k) {
        const Observed& e = expected.Requests[k];
        const Observed& a = actual.Requests[k];
        if (e == a) continue;
        // The scenario must be the one both results came from, since its request k is quoted to
        // explain result k.
        const HostRequest& r = s.Requests[k];
        out << "request " << k << " (code " << int{r.Code} << ", BX " << r.BX << ", CX " << r.CX << ", DX " << r.DX << "):\n";
        Compare(out, "result code", e.Code, a.Code);
        Compare(out, "carry", e.Carry, a.Carry);
        Compare(out, "services", Trace(e.Services), Trace(a.Services));
        Compare(out, "delivered", e.Delivered, a.Delivered);
        Compare(out, "type", int{e.Type}, int{a.Type});
        Compare(out, "value", e.Value, a.Value);
        Compare(out, "size", e.Size, a.Size);
        Compare(out, "data", Hex(e.Data), Hex(a.Data));
    }
    // Adding base turns a snapshot index into a host offset: index 5 in a snapshot taken from
    // 0x3000 prints as 3005. std::dec restores the shared stream for later output.
    const auto memory = [&](const char* what, std::uint16_t base, const std::vector<std::uint8_t>& x,
                            const std::vector<std::uint8_t>& y) {
        if (const long at = FirstDifference(x, y); at >= 0)
            out << what << " differ, first at host address " << std::hex << base + at << std::dec << "\n";
    };
    // Memory is compared even if all requests matched, which exposes writes that no recorded
    // result shows.
    memory("argument stack and value area", kArgumentsFrom, expected.Arguments, actual.Arguments);
    memory("direct-mode results", AssemblyHost::ScratchOffset, expected.Scratch, actual.Scratch);
    return out.str();
}

// The program is static because the returned choices hold a pointer to it and outlive this call.
std::vector<LibraryChoice> Libraries() {
    std::vector<LibraryChoice> choices{{"Native", nullptr}};
#ifdef DECREAL_PROGRAM_PATH
    // Loading changes nothing in the image: one copy serves every test.
    static platform::MzProgram program = platform::MzProgram::FromFile(DECREAL_PROGRAM_PATH);
    choices.push_back({"Program", &program});
#endif
    return choices;
}

// A failed conversion is not reported here: r starts zeroed, and the caller gets whatever
// DecFromText left in it.
std::array<std::uint8_t, 8> RealBytes(std::string_view decimal) {
    DecReal r{};
    test::Raised(DecFromText, std::span(reinterpret_cast<const std::uint8_t*>(decimal.data()), decimal.size()), r);
    return r.Bytes;
}

HostArgument R(std::string_view decimal) { return HostArgument::Real(RealBytes(decimal)); }
// The cast keeps the low 16 bits, so -1 is stored as 0xFFFF.
HostArgument I(int value) { return HostArgument::Integer(static_cast<std::uint16_t>(value)); }
HostArgument W(int value) { return HostArgument::Word16(static_cast<std::uint16_t>(value)); }
HostArgument T(std::string_view text) { return HostArgument::Text(text); }
HostArgument E() { return HostArgument::Empty(); }
HostArgument Raw(std::uint8_t typeByte, std::uint16_t value) { return HostArgument::Raw(typeByte, value, 2); }

// Reserves the next free piece of scratch and returns its offset. The bytes are copied, so a
// temporary may be passed, and they reach host memory only when the scenario is served.
std::uint16_t ScenarioBuilder::Put(std::span<const std::uint8_t> bytes) {
    const std::uint16_t at = next_;
    if (at + bytes.size() > AssemblyHost::ScratchEnd) throw std::length_error("scenario scratch area full");
    s_.Scratch.emplace_back(at, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // Rounds the size up to a multiple of 16: 9 bytes advance next_ by 16, and 17 bytes by 32. An
    // empty span advances nothing, so the next piece would get the same offset.
    next_ = static_cast<std::uint16_t>(at + ((bytes.size() + 15) & ~std::size_t{15}));
    return at;
}

std::uint16_t ScenarioBuilder::PutReal(std::string_view decimal) { return Put(RealBytes(decimal)); }

std::uint16_t ScenarioBuilder::PutText(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return Put(bytes);
}

// The count goes into CX and is read before args is moved from.
ScenarioBuilder& ScenarioBuilder::Stack(std::uint8_t code, std::vector<HostArgument> args) {
    const auto count = static_cast<std::uint16_t>(args.size());
    s_.Requests.push_back(HostRequest{code, 0, count, 0, std::move(args), false});
    return *this;
}

// Keeps what earlier requests left on the argument stack. The caller gives the count, because args
// holds just the newly pushed ones.
ScenarioBuilder& ScenarioBuilder::Chained(std::uint8_t code, std::vector<HostArgument> args, std::uint16_t count) {
    s_.Requests.push_back(HostRequest{code, 0, count, 0, std::move(args), true});
    return *this;
}

ScenarioBuilder& ScenarioBuilder::ByName(std::string_view name, std::vector<HostArgument> args, std::uint16_t count) {
    // Zero filling ends names of up to eight letters with a zero; a longer name is cut at nine
    // bytes. BX carries the offset, and code 0 asks by name.
    std::array<std::uint8_t, 9> bytes{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), bytes.size()), bytes.begin());
    const std::uint16_t at = Put(bytes);
    s_.Requests.push_back(HostRequest{0, at, count, 0, std::move(args), false});
    return *this;
}

// Parameters come as DX then BX, unlike the register order in HostRequest. CX gets the result
// offset. Filling the area beforehand gives both hosts the same starting bytes, so a write beyond
// the answer shows up in the scratch snapshot unless it equals Fill.
ScenarioBuilder& ScenarioBuilder::Direct(std::uint8_t code, std::uint16_t dx, std::uint16_t bx) {
    const std::vector<std::uint8_t> area(kResultArea, Fill);
    const std::uint16_t result = Put(area);
    s_.Requests.push_back(HostRequest{code, bx, result, dx, {}, false});
    return *this;
}

// Loading happens during construction and a failure is kept in status, so callers must check it
// before Run.
EmulatedLibrary::EmulatedLibrary(platform::Program* program, platform::DosSettings settings)
    : world(program, settings), status(host.Load(kLibraryName)) {}

void EmulatedLibrary::Place(const Scenario& s) { PlaceScratch(machine.Memory(), s); }

std::vector<platform::HostOutcome> EmulatedLibrary::Run(const Scenario& s) {
    Place(s);
    return host.Run(s.Requests);
}

Served ServeByAssemblyHost(const Scenario& s, platform::Program* program) {
    EmulatedLibrary lib(program);
    if (lib.status != AssemblyHost::LoadStatus::Attached) throw std::runtime_error("the library did not attach");
    Served served;
    for (const platform::HostOutcome& o : lib.Run(s)) {
        if (!o.Made) throw std::runtime_error("a request was not made");
        // A count above the number of logged calls means entries were lost, and a comparison would
        // then rest on a partial log.
        if (static_cast<int>(o.Services.size()) != o.ServiceCount) throw std::length_error("the host's service log overflowed");
        Observed seen{o.BX, o.Carry(), {}, o.Delivered, o.Type, o.Value, o.Size, o.Data};
        for (const platform::HostServiceCall& c : o.Services) seen.Services.push_back({c.SI, c.AX, c.BX, c.CX, c.BXOut});
        served.Requests.push_back(std::move(seen));
    }
    served.Arguments = Snapshot(lib.machine.Memory(), kArgumentsFrom, kArgumentsTo);
    served.Scratch = Snapshot(lib.machine.Memory(), AssemblyHost::ScratchOffset, AssemblyHost::ScratchEnd);
    return served;
}

Served ServeBySampleHost(const Scenario& s) {
    platform::HostedProgram<host::Library> world;
    platform::SampleHost& host = world.Host;
    if (!host.Load(world.ProgramName)) throw std::runtime_error("the library did not attach");
    PlaceScratch(world.Machine.Memory(), s);
    Served served;
    for (const HostRequest& r : s.Requests) {
        // Must come before the pushes: otherwise arguments from the previous request would lie
        // beneath the new ones.
        if (!r.KeepArguments) host.ClearArguments();
        for (const HostArgument& a : r.Arguments) host.Push(a);
        const platform::Registers out = host.Request(r.Code, r.BX, r.CX, r.DX);
        const platform::SampleHost::Delivered& d = host.Result();
        // Takes just the first Copied bytes, so the unused rest of the buffer cannot cause a
        // difference.
        Observed seen{out.BX, out.Carry(), {}, d.Present, d.Type, d.Value, d.Size, {d.Bytes.begin(), d.Bytes.begin() + d.Copied}};
        for (const platform::SampleHost::ServiceCall& c : host.Services()) {
            seen.Services.push_back({c.In.SI, c.In.AX, c.In.BX, c.In.CX, c.Out.BX});
        }
        served.Requests.push_back(std::move(seen));
    }
    // The same ranges as in ServeByAssemblyHost, which lets Differences compare the snapshots byte
    // by byte.
    served.Arguments = Snapshot(world.Machine.Memory(), kArgumentsFrom, kArgumentsTo);
    served.Scratch = Snapshot(world.Machine.Memory(), AssemblyHost::ScratchOffset, AssemblyHost::ScratchEnd);
    return served;
}

}  // namespace decreal::test
