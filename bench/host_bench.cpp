// Whole requests through the entry point, as the sample host makes them on the simulated
// machine: the argument pushed on the host's stack, the far call, the service calls that fetch
// the argument and return the result. Timed beside the operation alone ("OP/wide/internal").

#include <array>
#include <cstdint>
#include <string>

#include "bench/compare_pair.hpp"
#include "bench/operand_sets.hpp"
#include "host/library.hpp"
#include "platform/hosted_program.hpp"

namespace decreal::bench {

namespace {

struct LoadedLibrary : platform::HostedProgram<host::Library> {
    bool Loaded = Host.Load(ProgramName);
};

const Operands& Wide() { return WholeRange().First; }
const Operands& WidePositive() { return WholeRange().Positive; }

template <const Operands& (*X)()>
void Request(benchmark::State& state, const char* name, std::uint8_t code) {
    LoadedLibrary library;
    if (!library.Loaded) {
        state.SkipWithError("the library did not hand over");
        return;
    }
    std::array<std::uint8_t, 9> nameBytes{};
    for (std::size_t k = 0; name != nullptr && name[k] != 0 && k < nameBytes.size(); ++k)
        nameBytes[k] = static_cast<std::uint8_t>(name[k]);
    Unary(state, X(), [&](const Operand& x) {
        library.Host.PushReal(x.Dec.Bytes);
        const platform::Registers r =
            name != nullptr ? library.Host.RequestByName(nameBytes, 1) : library.Host.Request(code, 0, 1, 0);
        return r.BX;
    });
}

// ABS by name, and its unnamed twin, row 26, by code; SQRT is row 7 (code 14).
constexpr char Abs[] = "ABS";
constexpr char Sqrt[] = "SQRT";

const bool registered = [] {
    benchmark::RegisterBenchmark("request/abs/stack mode by name", [](benchmark::State& s) { Request<Wide>(s, Abs, 0); });
    benchmark::RegisterBenchmark("request/abs/stack mode by code", [](benchmark::State& s) { Request<Wide>(s, nullptr, 52); });
    benchmark::RegisterBenchmark("request/sqrt/stack mode by name",
                                 [](benchmark::State& s) { Request<WidePositive>(s, Sqrt, 0); });
    benchmark::RegisterBenchmark("request/sqrt/stack mode by code",
                                 [](benchmark::State& s) { Request<WidePositive>(s, nullptr, 14); });
    return true;
}();

}  // namespace

}  // namespace decreal::bench
