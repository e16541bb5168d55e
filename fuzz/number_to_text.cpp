// Number to text on arbitrary numbers, decimal counts, widths and area sizes. The area is a heap
// block of exactly the given size, so a write past it is caught; bytes inside it but outside the
// field must keep their fill.
//
// Layout: x (8 bytes), flags (bit 0: make x canonical, bit 1: the leading-zero variant), the
// decimals and the width (4 bytes each, signed, low first), the area size (2 bytes, below 320).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/harness.hpp"
#include "tests/properties/text_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace decreal;
    using namespace decreal::properties;
    fuzz::Fields in(data, size);
    DecReal x = in.Real();
    const std::uint8_t flags = in.Byte();
    const auto decimals = static_cast<std::int32_t>(in.DoubleWord());
    const auto width = static_cast<std::int32_t>(in.DoubleWord());
    const std::size_t area = in.Word() % 320;
    if ((flags & 1) != 0) x = Canonicalise(x);
    const TextVariant variant = (flags & 2) != 0 ? TextVariant::LeadingZero : TextVariant::NoLeadingZero;

    const auto out = std::make_unique<std::uint8_t[]>(area);
    std::fill(out.get(), out.get() + area, NotWritten);
    Status s;
    DecToText(x, decimals, width, std::span<std::uint8_t>(out.get(), area), variant, s);
    if (const Violation v = CheckToText(x, decimals, width, variant, s, std::span<const std::uint8_t>(out.get(), area))) {
        fuzz::Fail(v, fuzz::Hex(x) + " decimals " + std::to_string(decimals) + " width " + std::to_string(width) + " area " +
                          std::to_string(area) + " variant " + std::to_string(static_cast<int>(variant)) + " text " +
                          fuzz::Hex(std::span<const std::uint8_t>(out.get(), area)));
    }
    if (IsCanonical(x)) {
        if (const Violation v = RoundTripsThroughText(x, variant)) fuzz::Fail(v, fuzz::Hex(x));
    }
    return 0;
}
