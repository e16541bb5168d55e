#pragma once
// Test helpers: reals and working forms written as hex, and printed as hex on failure.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "decimal/dec_real.hpp"

namespace decreal::test {

// 16 hex digits, the stored bytes from byte 0; blanks are ignored ("C1 10 00 ...").
inline DecReal Hex(std::string_view text) {
    DecReal r{};
    int n = 0;
    for (const char c : text) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        if (v < 0 || n >= 16) continue;
        r.Bytes[static_cast<std::size_t>(n / 2)] =
            static_cast<std::uint8_t>(r.Bytes[static_cast<std::size_t>(n / 2)] | (n % 2 == 0 ? v << 4 : v));
        ++n;
    }
    return r;
}

// A working form: its exponent and mantissa bytes 1.. written as hex ("12 30 00"), and its sign.
inline WorkReal Work(int exponent, std::string_view mantissa, std::uint8_t sign = SignNonNegative) {
    WorkReal w{};
    w.Exponent = exponent;
    w.Sign = sign;
    int n = 0;
    for (const char c : mantissa) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        auto& b = w.Mantissa[static_cast<std::size_t>(1 + n / 2)];
        b = static_cast<std::uint8_t>(b | (n % 2 == 0 ? v << 4 : v));
        ++n;
    }
    return w;
}

inline std::string ToHex(const std::uint8_t* bytes, int n) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    for (int k = 0; k < n; ++k) {
        if (k > 0) s += ' ';
        s += digits[bytes[k] >> 4];
        s += digits[bytes[k] & 0x0F];
    }
    return s;
}

}  // namespace decreal::test

namespace decreal {
inline void PrintTo(const DecReal& x, std::ostream* os) { *os << test::ToHex(x.Bytes.data(), DecLength); }
inline void PrintTo(const WorkReal& w, std::ostream* os) {
    *os << (w.Sign == SignNegative ? "negative" : "non-negative") << " exp " << w.Exponent << " mantissa "
        << test::ToHex(w.Mantissa.data() + 1, 15);
}
}  // namespace decreal
