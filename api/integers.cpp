// Integers and characters to and from reals in the public interface.

#include "api/bridge.hpp"
#include "convert/integer.hpp"
#include "convert/stored_integer.hpp"

namespace decreal {

Real Real::FromInt(std::int16_t value) noexcept { return api::RealOfWord(Int16Word(value)); }

Real Real::FromWord(std::uint16_t value) noexcept {
    DecReal r;
    DecFromWord(value, r);
    return api::ToReal(r);
}

// The cast keeps codes above 127 positive where char is signed: hex E9 gives 233, not the word
// 65513.
Real Real::FromCharacter(char c) noexcept { return FromWord(static_cast<unsigned char>(c)); }

Result<std::int16_t> Real::ToInt() const noexcept {
    // The word-level conversion where the word is canonical, as the conversion's own dispatch.
    const std::uint64_t w = api::WordOf(*this);
    if (TakeFastPath(w)) {
        const WordInteger v = IntegerOfWord(w, true);
        return v.Ok ? Result<std::int16_t>(static_cast<std::int16_t>(v.Value)) : Result<std::int16_t>::Refused();
    }
    std::int16_t value = 0;
    Status status;
    DecToInt(api::ToDec(*this), value, status);
    return api::FinishValue(status, value);
}

Result<std::uint16_t> Real::ToWord() const noexcept {
    std::uint16_t value = 0;
    Status status;
    DecToWord(api::ToDec(*this), value, status);
    return api::FinishValue(status, value);
}

Result<char> Real::ToCharacter() const noexcept {
    // Goes through ToWord, so a real that has no word is refused as a character too.
    const Result<std::uint16_t> word = ToWord();
    if (!word) return Result<char>::Refused();
    // Only the low byte counts: a word of 321 (hex 141) gives hex 41, the letter A.
    const auto code = static_cast<unsigned char>(word.value() & 0xFF);
    // A low byte of 0 becomes a blank, so 0 and 256 both give a blank and the result is never a
    // zero byte.
    return static_cast<char>(code == 0 ? ' ' : code);
}

}  // namespace decreal
