// Two long sequences of operations on two threads at once give the same bytes as one thread:
// every operation's state lives in the context and generator it is given.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "convert/integer.hpp"
#include "convert/random.hpp"
#include "convert/remainder.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

DecReal RandomReal(std::mt19937& gen) {
    DecReal x{};
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-64, 63);
    x.Bytes[0] = static_cast<std::uint8_t>(0xC0 + exponent(gen));
    for (int k = 1; k < DecLength; ++k) x.Bytes[k] = static_cast<std::uint8_t>(digit(gen) << 4 | digit(gen));
    if (x.Bytes[1] < 0x10) x.Bytes[1] |= 0x10;
    return x;
}

// A chain of operations where every result feeds the next, so any shared state would show.
std::vector<DecReal> Sequence(std::uint32_t seed, int steps) {
    std::mt19937 gen(seed);
    RandomState random;
    std::vector<DecReal> out;
    DecReal acc = RandomReal(gen);
    for (int i = 0; i < steps; ++i) {
        const DecReal x = RandomReal(gen);
        DecReal r;
        switch (i % 8) {
            case 0: test::Raised(DecAdd, acc, x, r); break;
            case 1: test::Raised(DecMultiply, DecLength, acc, x, r); break;
            case 2: test::Raised(DecDivide, DecLength, x, acc, r); break;
            case 3: test::Raised(DecSubtract, x, acc, r); break;
            case 4: test::Raised(DecRemainder, x, acc, r); break;
            case 5: test::Raised(DecPowerInt, DecLength, acc, static_cast<std::int16_t>(i % 7 - 3), r); break;
            case 6: test::Raised(DecRandom, random, i % 3 == 0 ? x : DecReal{{0x80}}, r); break;
            default: test::Raised(DecRoundToInteger, x, r); break;
        }
        out.push_back(r);
        acc = r;
        if (acc.Bytes[0] == 0x80) acc = x;
    }
    return out;
}

TEST(Threads, TwoSequencesAtOnceGiveTheBytesOfOneThreadAlone) {
    constexpr int steps = 20000;
    const std::vector<DecReal> aloneA = Sequence(1, steps);
    const std::vector<DecReal> aloneB = Sequence(2, steps);
    std::vector<DecReal> a;
    std::vector<DecReal> b;
    std::thread ta([&] { a = Sequence(1, steps); });
    std::thread tb([&] { b = Sequence(2, steps); });
    ta.join();
    tb.join();
    EXPECT_EQ(a, aloneA);
    EXPECT_EQ(b, aloneB);
}

}  // namespace
}  // namespace decreal
