#pragma once
// The squarings and products of an integer power on binary values, from the unpacked word to the
// packed power, at every length the products are formed at.

#include <cstdint>

#include "decimal/stored_binary.hpp"
#include "decimal/stored_word.hpp"

namespace decreal {

// result = x^m (m >= 1) from x, one and product(a, b, r, what, i), which sets r = a b (r may be
// a or b): squarings ("square") and products ("product") in DecPowerInt's order, i counting the
// exponent's bits from the second lowest. The power on stored reals runs it too.
template <typename Value, typename Product>
constexpr void SquareAndMultiplyWith(const Value& x, const Value& one, std::uint16_t m, Value& result, Product&& product) {
    Value square = x;
    result = (m & 1) != 0 ? square : one;
    for (int i = 0;; ++i) {
        m = static_cast<std::uint16_t>(m >> 1);
        if (m == 0) return;
        product(square, square, square, "square", i);
        if ((m & 1) != 0) product(result, square, result, "product", i);
    }
}

// x^m (m >= 1) by the square-and-multiply of DecPowerInt, every product as DecMultiply at length
// 8 forms it: Overflow when a product left the range above (its saturated value carried on),
// Underflow when one lost its digits below (its zero carried on).
StoredBinaryResult PowerStoredBinary(const StoredBinary& x, std::uint16_t m);

// The same with every product as DecMultiply at length n (4 to 8) forms it: each product packed
// at that length and read back by the next, a saturated negative one read back as zero. False for
// another length.
bool PowerStoredBinaryAtLength(int n, const StoredBinary& x, std::uint16_t m, StoredBinaryResult& r);

}  // namespace decreal
