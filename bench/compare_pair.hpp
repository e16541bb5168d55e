#pragma once
// Registering an operation's two benchmarks, ours and BID64's, under names that bench/compare
// pairs up: "OP/decreal" and "OP/bid64".

#include <string>

#include <benchmark/benchmark.h>

#include "bench/allocations.hpp"
#include "bench/operands.hpp"

namespace decreal::bench {

using BenchmarkFunction = void (*)(benchmark::State&);

// bid may be null for an operation that BID64 does not have.
inline bool RegisterPair(const char* operation, BenchmarkFunction decreal, BenchmarkFunction bid) {
    benchmark::RegisterBenchmark((std::string(operation) + "/decreal").c_str(), decreal);
    if (bid != nullptr) benchmark::RegisterBenchmark((std::string(operation) + "/bid64").c_str(), bid);
    return true;
}

// Times f(x[i]) with i cycling through the operands.
template <typename X, typename F>
void Unary(benchmark::State& state, X& x, F f) {
    RunCycled(state, [&](std::size_t i) {
        auto r = f(x[i]);
        benchmark::DoNotOptimize(r);
    });
}

// Times f(x[i], y[i]) with i cycling through the operands.
template <typename X, typename Y, typename F>
void Binary(benchmark::State& state, X& x, Y& y, F f) {
    RunCycled(state, [&](std::size_t i) {
        auto r = f(x[i], y[i]);
        benchmark::DoNotOptimize(r);
    });
}

}  // namespace decreal::bench
