// Every value-level operation on arbitrary operands: 8 bytes each, non-canonical and non-BCD
// ones included, with an arbitrary 16-bit integer and working length. The invariants are those
// the property tests check (tests/properties/checked_operations.hpp).
//
// Layout: operation index, flags (bit 0: make A canonical, bit 1: make B canonical, bits 2-3:
// length 8, 4, 6 or 8), A (8 bytes), B (8 bytes), the integer (2 bytes, low first).

#include <cstddef>
#include <cstdint>

#include "fuzz/harness.hpp"
#include "tests/properties/checked_operations.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace decreal;
    using namespace decreal::properties;
    fuzz::Fields in(data, size);
    const auto ops = CheckedOperations();
    const CheckedOperation& op = ops[in.Byte() % ops.size()];
    const std::uint8_t flags = in.Byte();
    constexpr int Lengths[] = {8, 4, 6, 8};
    Operands operands;
    operands.A = in.Real();
    operands.B = in.Real();
    operands.Integer = static_cast<std::int16_t>(in.Word());
    operands.Length = Lengths[(flags >> 2) & 3];
    if ((flags & 1) != 0) operands.A = Canonicalise(operands.A);
    if ((flags & 2) != 0) operands.B = Canonicalise(operands.B);
    if (const Violation v = op.Run(operands)) {
        fuzz::Fail(v, std::string(op.Name) + " " + fuzz::Hex(operands.A) + " " + fuzz::Hex(operands.B) + " int " +
                          std::to_string(operands.Integer) + " length " + std::to_string(operands.Length));
    }
    return 0;
}
