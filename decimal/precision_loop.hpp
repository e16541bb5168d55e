#pragma once
// The iteration driver: runs a step a fixed number of times at growing working length.

#include <algorithm>
#include <cstdint>
#include <span>

namespace decreal {

// The length of step i of `count` from start to final_length: start + (i (final - start)) / (count - 1),
// the division on 16-bit words as the driver forms it.
constexpr int StepLength(int i, int count, int start, int final_length) {
    if (final_length < start) final_length = start;
    return count > 1 ? start + static_cast<int>(static_cast<std::uint16_t>(i * (final_length - start)) /
                                                static_cast<std::uint16_t>(count - 1))
                     : start;
}

// Calls step(i, length_i) for i = 0..count-1 (count >= 2 when start < final), length_i being
// StepLength(i, ...); after each call clears value[length_i .. final-1], the value's bytes beyond
// the precision of that step.
// `value` is the refined value's byte area as the step sees it: a WorkReal's Mantissa array
// (byte k at index k) or a stored real's bytes.
template <typename Step>
void PrecisionLoop(Step&& step, std::span<std::uint8_t> value, int count, int start, int final_length) {
    if (final_length < start) final_length = start;
    for (int i = 0; i < count; ++i) {
        const int len = StepLength(i, count, start, final_length);
        step(i, len);
        const int last = std::min<int>(final_length, static_cast<int>(value.size()));
        if (len < last) std::fill(value.begin() + std::max(len, 0), value.begin() + last, std::uint8_t{0});
    }
}

}  // namespace decreal
