#include "decimal/binary_power.hpp"

#include "decimal/stored_binary.hpp"

namespace decreal {

StoredResult PowerStoredWord(std::uint64_t x, std::uint16_t m) {
    StoredBinary square = BinaryOfWord(x);
    StoredBinary result = (m & 1) != 0 ? square : BinaryOfWord(StoredOne);
    StoredResult flags;
    const auto carry = [&flags](const StoredBinaryResult& p) {
        flags.Overflow = flags.Overflow || p.Overflow;
        flags.Underflow = flags.Underflow || p.Underflow;
        return p.Value;
    };
    for (m = static_cast<std::uint16_t>(m >> 1); m != 0; m = static_cast<std::uint16_t>(m >> 1)) {
        square = carry(MultiplyStoredBinary(square, square));
        if ((m & 1) != 0) result = carry(MultiplyStoredBinary(result, square));
    }
    flags.Word = WordOfBinary(result);
    return flags;
}

}  // namespace decreal
