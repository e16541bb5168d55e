// An outside program of the C++ interface: a few results checked against their stored bytes.

#include <cstdio>
#include <decreal/decreal.hpp>

namespace {

int failures = 0;

void Expect(const decreal::Result<decreal::Real>& r, const decreal::Real::Bytes& bytes, const char* what) {
    if (r.has_value() && r.value().ToBytes() == bytes) return;
    std::printf("wrong: %s gives %s\n", what, r.value().ToText().c_str());
    ++failures;
}

}  // namespace

int main() {
    using decreal::Real;
    const Real two = Real::FromInt(2);
    Expect(decreal::Sqrt(two), {0xC1, 0x14, 0x14, 0x21, 0x35, 0x62, 0x37, 0x31}, "sqrt 2");
    Expect(Real::FromText("123.45"), {0xC3, 0x12, 0x34, 0x50, 0, 0, 0, 0}, "123.45");
    // A negative number stores its complement: 10^14 - 66666666666667 gives the digits
    // 33333333333333, and the first byte is C0h inverted, 3Fh.
    Expect(two / Real::FromInt(-3), {0x3F, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33}, "2 / -3");
    // Spaces around the number are accepted; the digits of -0.5 are again a complement, 10^14 - 5
    // x 10^13.
    Expect(Real::Parse(" -0.5 "), {0x3F, 0x50, 0, 0, 0, 0, 0, 0}, "Parse -0.5");
    // Real{} is the zero used as divisor here, and Parse takes no exponent notation.
    if (Real::Parse("1e5").has_value() || (two / Real{}).error() != decreal::Error::Refused) {
        std::printf("wrong: Parse(\"1e5\") or 2 / 0 is not refused\n");
        ++failures;
    }
    if (failures == 0) std::printf("C++ consumer: ok (%s)\n", decreal::Version().data());
    return failures == 0 ? 0 : 1;
}
