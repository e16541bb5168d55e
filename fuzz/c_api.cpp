// The C interface on arbitrary bytes: every wrapper gives the bytes and the status of the C++
// function it wraps, leaves the result area alone when it says so, writes nothing into an area
// too small (the areas are exactly the sizes given, so that the sanitizer sees a byte beyond
// them), and takes a null pointer as INVALID.

#include <decreal.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <decreal/decreal.hpp>
#include <memory>
#include <span>
#include <string>

#include "fuzz/harness.hpp"

namespace {

using decreal::Real;
using decreal::Result;
using decreal::fuzz::Require;
using Bytes8 = std::array<std::uint8_t, 8>;

// Sixteen input bytes become two operands, four more an integer and two selectors, and the rest a
// text; each is fed to the C wrappers and, for most checks, to the matching C++ call. Two tables
// pair the arithmetic wrappers with their C++ functions, so two loops can run them and hand both
// outcomes to one comparison. Wrappers with other signatures follow in blocks of their own. Result
// areas start out filled with operand bytes, which is how a write by a refused call shows up.
Real Of(const Bytes8& b) { return Real::FromBytes(std::span<const std::uint8_t, 8>(b)); }

// The C result against the C++ one: the status, and the bytes stored (or the area untouched).
void Same(const char* name, int status, const Bytes8& r, const Bytes8& before, const Result<Real>& want) {
    Require(status == want.status(), name, "status differs from the C++ function's");
    if (want.has_value()) {
        Require(r == want.value().ToBytes(), name, "bytes differ from the C++ function's");
    } else {
        // This holds only if `before` is what the area contained just before the call, so callers
        // pass a copy, or the operand the area was filled from.
        Require(r == before, name, "a refused operation wrote its result area");
    }
}

using Binary = int (*)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*);
using Unary = int (*)(const std::uint8_t*, std::uint8_t*);

// Both pointers take the operands in the same order. As `noexcept` is part of a function's type, a
// C++ function without it cannot be put in a row.
struct BinaryRow {
    const char* Name;
    Binary C;
    Result<Real> (*Cpp)(const Result<Real>&, const Result<Real>&) noexcept;
};
struct UnaryRow {
    const char* Name;
    Unary C;
    Result<Real> (*Cpp)(const Result<Real>&) noexcept;
};

constexpr BinaryRow kBinary[] = {
    {"add", decreal_add, decreal::Add},
    {"subtract", decreal_subtract, decreal::Subtract},
    {"multiply", decreal_multiply, decreal::Multiply},
    {"divide", decreal_divide, decreal::Divide},
    {"remainder", decreal_remainder, decreal::Remainder},
    {"max", decreal_max, decreal::Max},
    {"min", decreal_min, decreal::Min},
};
// The power wrapper has no row because its second argument is an integer; it is called on its own
// after the loops.
constexpr UnaryRow kUnary[] = {
    {"negate", decreal_negate, decreal::Negate},
    {"abs", decreal_abs, decreal::Abs},
    {"trunc", decreal_trunc, decreal::Trunc},
    {"round", decreal_round, decreal::Round},
    {"sqrt", decreal_sqrt, decreal::Sqrt},
    {"exp", decreal_exp, decreal::Exp},
    {"ln", decreal_ln, decreal::Ln},
    {"log", decreal_log, decreal::Log},
    {"sin", decreal_sin, decreal::Sin},
    {"arcsin", decreal_arcsin, decreal::Arcsin},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fixed part is 8 + 8 + 2 + 1 + 1 = 20 bytes, so an input of exactly 20 bytes runs with an
    // empty text.
    if (size < 20) return 0;
    Bytes8 a;
    Bytes8 b;
    std::memcpy(a.data(), data, 8);
    std::memcpy(b.data(), data + 8, 8);
    // The low byte comes first: bytes 02 01 give 0x0102 = 258, and FF FF gives -1 after the cast.
    const auto n = static_cast<std::int16_t>(data[16] | data[17] << 8);
    const std::uint8_t pick = data[18];
    const std::size_t room = data[19];
    const std::string text(reinterpret_cast<const char*>(data + 20), size - 20);

    for (const BinaryRow& row : kBinary) {
        Bytes8 r = b;
        const Bytes8 before = r;
        // The order in which arguments are evaluated does not matter here: `Same` takes `r` by
        // reference and reads it only after the wrapper has returned.
        Same(row.Name, row.C(a.data(), b.data(), r.data()), r, before, row.Cpp(Of(a), Of(b)));
        Bytes8 over = a;  // the result over its first operand
        Require(row.C(over.data(), b.data(), over.data()) == row.Cpp(Of(a), Of(b)).status(), row.Name, "aliased status");
        Require(row.C(nullptr, b.data(), r.data()) == DECREAL_INVALID && row.C(a.data(), b.data(), nullptr) == DECREAL_INVALID,
                row.Name, "a null pointer accepted");
    }
    for (const UnaryRow& row : kUnary) {
        Bytes8 r = b;
        const Bytes8 before = r;
        Same(row.Name, row.C(a.data(), r.data()), r, before, row.Cpp(Of(a)));
        Require(row.C(nullptr, r.data()) == DECREAL_INVALID && row.C(a.data(), nullptr) == DECREAL_INVALID, row.Name,
                "a null pointer accepted");
    }
    {
        Bytes8 r = b;
        Same("power", decreal_power(a.data(), n, r.data()), r, b, decreal::Power(Of(a), n));
        const int c = decreal_compare(a.data(), b.data());
        Require(c >= -1 && c <= 1, "compare", "outside -1..1");
        std::int16_t i = 0;
        std::uint16_t w = 0;
        const int si = decreal_to_int(a.data(), &i);
        const int sw = decreal_to_word(a.data(), &w);
        // A value that does not convert may give another failure status; INVALID is ruled out
        // because both pointers are good.
        Require(si != DECREAL_INVALID && sw != DECREAL_INVALID, "to_int/to_word", "INVALID with valid pointers");
        Require(decreal_to_int(a.data(), nullptr) == DECREAL_INVALID, "to_int", "a null pointer accepted");
        decreal_from_int(n, r.data());
        Require(r == Real::FromInt(n).ToBytes(), "from_int", "bytes differ");
        // -1 lies outside the accepted 0 to 14, so a call that never stores a digit fails the
        // check below.
        int digit = -1;
        const int form = decreal_check_form(a.data(), &digit);
        Require(form >= 0 && form <= 3 && digit >= 0 && digit <= 14, "check_form", "outside its values");
        // `pick` runs from 0 to 255, so codes beyond the four forms must get a description too.
        Require(decreal_describe_form(form) != nullptr && decreal_describe_form(pick) != nullptr, "describe_form", "null");
        // The cast extends the sign: an n of -1 becomes 4294967295, so negative values also set
        // the upper 16 bits.
        decreal_random random{static_cast<std::uint32_t>(n)};
        Require(decreal_rand(&random, b.data(), r.data()) == DECREAL_OK, "rand", "failed");
    }
    // The text readers on a heap copy of exactly the text's length (no terminator to lean on).
    {
        // At least one byte is allocated, so an empty text still has real storage behind its
        // pointer.
        const auto copy = std::make_unique<char[]>(std::max<std::size_t>(text.size(), 1));
        std::memcpy(copy.get(), text.data(), text.size());
        Bytes8 r = a;
        const int sf = decreal_from_text(copy.get(), text.size(), r.data());
        Require(sf != DECREAL_INVALID, "from_text", "INVALID with valid pointers");
        Bytes8 p = a;
        const int sp = decreal_parse(copy.get(), text.size(), p.data());
        // The wrapper gets the full length but the C++ side only the part before the first zero
        // byte, so the wrapper must stop there too: "12", a zero byte and "3" must parse as "12".
        // Without a zero byte, `find` gives npos and `substr` keeps the whole text.
        Same("parse", sp, p, a, Real::Parse(std::string_view(text).substr(0, text.find('\0'))));
        Require(decreal_from_text(nullptr, 0, r.data()) == DECREAL_INVALID, "from_text", "a null text accepted");
    }
    // The text writers into areas of every size up to the one the fuzzer picked.
    const std::string exact(Of(a).ToText().view());
    {
        // Sizes run from 0 to 31, and size 0 goes with a null pointer.
        const std::size_t s = room % 32;
        const auto area = std::make_unique<char[]>(std::max<std::size_t>(s, 1));
        const int status = decreal_to_text(a.data(), s == 0 ? nullptr : area.get(), s);
        if (s == 0) {
            Require(status == DECREAL_INVALID, "to_text", "a null area accepted");
        } else if (status == DECREAL_OK) {
            Require(std::string(area.get()) == exact, "to_text", "the text differs from ToText");
        } else {
            // The terminator needs a byte as well: a text of 3 characters may be refused at size 3
            // but not at size 4.
            Require(status == DECREAL_INVALID && s <= exact.size(), "to_text", "refused although the text fits");
        }
    }
    {
        // Bytes 16 and 17 are used again, now as a signed count from -128 to 127 and a width from
        // 0 to 255. `pick` is both the area's size and, in its low bit, the flag, so the flag is
        // set exactly for odd sizes.
        const int decimals = static_cast<std::int8_t>(data[16]);
        const int width = data[17];
        const std::size_t s = static_cast<std::size_t>(pick);
        const auto area = std::make_unique<char[]>(std::max<std::size_t>(s, 1));
        const int status = decreal_to_fixed_text(a.data(), decimals, width, pick & 1, s == 0 ? nullptr : area.get(), s);
        if (s == 0) Require(status == DECREAL_INVALID, "to_fixed_text", "a null area accepted");
        // INVALID is accepted at any size. After any other status the terminator must lie inside
        // the area; without one, `strlen` would run past the allocation, which the sanitizer
        // reports.
        if (s > 0 && status != DECREAL_INVALID) Require(std::strlen(area.get()) < s, "to_fixed_text", "an unterminated text");
    }
    return 0;
}
