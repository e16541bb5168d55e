#pragma once
// Counting heap allocations, so that every benchmark reports how many its operation makes.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/operands.hpp"

namespace decreal::bench {

// Heap allocations made by this program so far (every operator new counts one).
std::uint64_t AllocationCount();

// Runs body(i) once per iteration, i cycling through the operands, and reports the heap
// allocations per iteration as the counter "allocs".
template <typename Body>
void RunCycled(benchmark::State& state, Body&& body) {
    std::size_t i = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        body(i);
        i = NextIndex(i);
    }
    const std::uint64_t made = AllocationCount() - before;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

}  // namespace decreal::bench
