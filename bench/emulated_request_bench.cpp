// One request through the host program in 8086 assembly on the emulated machine (to the native
// library, and to the real DOS program where the build made it), beside the same request through
// the C++ sample host on the simulated machine.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_number.hpp"
#include "host/library.hpp"
#include "platform/hosted_program.hpp"
#include "platform/mz_program.hpp"
#include "platform/sample_host.hpp"
#include "platform/x86emu_machine.hpp"
#include "platform/x86host/assembly_host.hpp"

namespace decreal {
namespace {

DecReal Number(std::string_view text) {
    DecReal r{};
    Status status;
    DecFromText(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), r, status);
    return r;
}

struct Request {
    std::uint8_t Code;
    std::vector<DecReal> Arguments;
};

// Stack mode: SQRT of 2 (code 14) and 1.5 + 2.25 (code 26), the cheap one showing the link's cost.
const Request kRequests[] = {{14, {Number("2")}}, {26, {Number("1.5"), Number("2.25")}}};

// Through the assembly host: to the native library behind the entry address, or with `program`
// to a real DOS program that runs on the emulated CPU as well.
void AssemblyHostRequest(benchmark::State& state, platform::Program* program) {
    const Request& r = kRequests[state.range(0)];
    platform::HostedProgram<host::Library, platform::X86emuMachine, platform::AssemblyHost> world(program);
    platform::X86emuMachine& machine = world.Machine;
    platform::AssemblyHost& host = world.Host;
    if (host.Load(world.ProgramName) != platform::AssemblyHost::LoadStatus::Attached) {
        state.SkipWithError("the library did not attach");
        return;
    }
    platform::HostRequest request{r.Code, 0, static_cast<std::uint16_t>(r.Arguments.size()), 0, {}, false};
    for (const DecReal& x : r.Arguments) request.Arguments.push_back(platform::HostArgument::Real(x.Bytes));
    const std::uint64_t before = machine.Executed();
    for (auto _ : state) benchmark::DoNotOptimize(host.Run(std::span(&request, 1)));
    state.counters["instructions"] =
        benchmark::Counter(static_cast<double>(machine.Executed() - before), benchmark::Counter::kAvgIterations);
    state.counters["requests"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void EmulatedRequest(benchmark::State& state) { AssemblyHostRequest(state, nullptr); }

#ifdef DECREAL_PROGRAM_PATH
// DECREAL.EXE itself: start-up, entry and every instruction of the request on the emulated CPU.
void ProgramRequest(benchmark::State& state) {
    platform::MzProgram program = platform::MzProgram::FromFile(DECREAL_PROGRAM_PATH);
    AssemblyHostRequest(state, &program);
}
BENCHMARK(ProgramRequest)->DenseRange(0, 1)->ArgName("sqrt_add");
#endif

void SampleRequest(benchmark::State& state) {
    const Request& r = kRequests[state.range(0)];
    platform::HostedProgram<host::Library> world;
    platform::SampleHost& host = world.Host;
    if (!host.Load(world.ProgramName)) {
        state.SkipWithError("the library did not attach");
        return;
    }
    for (auto _ : state) {
        host.ClearArguments();
        for (const DecReal& x : r.Arguments) host.PushReal(x.Bytes);
        benchmark::DoNotOptimize(host.Request(r.Code, 0, static_cast<std::uint16_t>(r.Arguments.size()), 0));
    }
}

BENCHMARK(EmulatedRequest)->DenseRange(0, 1)->ArgName("sqrt_add");
BENCHMARK(SampleRequest)->DenseRange(0, 1)->ArgName("sqrt_add");

}  // namespace
}  // namespace decreal
