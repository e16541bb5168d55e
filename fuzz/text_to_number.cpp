// Text to number on arbitrary bytes of any length (the fuzzer's buffer is exactly the text, so
// a read past its end is caught); every value read then goes through number to text and back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/harness.hpp"
#include "tests/properties/text_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace decreal;
    using namespace decreal::properties;
    const std::span<const std::uint8_t> text(data, size);
    std::vector<std::uint8_t> scratch(size + 1);
    if (const Violation v = CheckFromText(text, scratch)) fuzz::Fail(v, fuzz::Hex(text));
    DecReal r;
    Status status;
    DecFromText(text, r, status);
    for (const TextVariant variant : {TextVariant::LeadingZero, TextVariant::NoLeadingZero}) {
        if (const Violation v = RoundTripsThroughText(r, variant)) fuzz::Fail(v, fuzz::Hex(r));
    }
    return 0;
}
