// The batch engine alone: one line in, one output line out, no file reading or writing.

#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "bench/compare_pair.hpp"

namespace decreal::bench {

namespace {

std::string Hex(const DecReal& x) {
    std::string out;
    batch::AppendHex(out, x.Bytes);
    return out;
}

// Op is a template argument, which lets RunLines<Op> be registered as a plain function; it must
// point to a named array, since a string literal is not allowed there.
template <const char* Op>
void RunLines(benchmark::State& state) {
    const Operands a = MakeReals(21, -64, 63, Signs::Both);
    const Operands b = MakeReals(22, -64, 63, Signs::Both);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < OperandCount; ++k) {
        lines.push_back(std::string(Op) + " " + Hex(a[k].Dec) + " " + Hex(b[k].Dec));
    }
    batch::Session session;
    std::string out;
    // Reserved before RunCycled takes its first count, so this buffer's set-up is not charged to
    // the operation; clear() then keeps the capacity between lines.
    out.reserve(256);
    RunCycled(state, [&](std::size_t i) {
        out.clear();
        batch::RunLine(session, lines[i], out);
        benchmark::DoNotOptimize(out.data());
    });
}

constexpr char Add[] = "add";
constexpr char Mul[] = "mul";

// Initialising this constant registers the benchmarks during program start-up.
const bool registered = [] {
    benchmark::RegisterBenchmark("batch/add", RunLines<Add>);
    benchmark::RegisterBenchmark("batch/mul", RunLines<Mul>);
    return true;
}();

}  // namespace

}  // namespace decreal::bench
