// Integers and characters to and from reals in the public interface.

#include "api/bridge.hpp"
#include "convert/integer.hpp"

namespace decreal {

Real Real::FromInt(std::int16_t value) noexcept {
    DecReal r;
    DecFromInt(value, r);
    return api::ToReal(r);
}

Real Real::FromWord(std::uint16_t value) noexcept {
    DecReal r;
    DecFromWord(value, r);
    return api::ToReal(r);
}

// The cast keeps codes above 127 positive where char is signed: 0xE9 becomes 233.
Real Real::FromCharacter(char c) noexcept { return FromWord(static_cast<unsigned char>(c)); }

Result<std::int16_t> Real::ToInt() const noexcept {
    std::int16_t value = 0;
    Status status;
    DecToInt(api::ToDec(*this), value, status);
    // FinishValue drops value when the status failed, so the 0 set above can't pass for a result.
    return api::FinishValue(status, value);
}

Result<std::uint16_t> Real::ToWord() const noexcept {
    std::uint16_t value = 0;
    Status status;
    DecToWord(api::ToDec(*this), value, status);
    return api::FinishValue(status, value);
}

Result<char> Real::ToCharacter() const noexcept {
    const Result<std::uint16_t> word = ToWord();
    if (!word) return Result<char>::Refused();
    // Only the low byte counts: 321 is 0x141 and gives 0x41, 'A'.
    const auto code = static_cast<unsigned char>(word.value() & 0xFF);
    // Code 0 becomes a blank, and so does 256, whose low byte is 0.
    return static_cast<char>(code == 0 ? ' ' : code);
}

}  // namespace decreal
