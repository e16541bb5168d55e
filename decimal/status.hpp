#pragma once
// The status word: the conditions an operation raised. Every operation ORs what it raises into
// the word it is handed and never clears one, so one word collects the conditions of many steps;
// an operation that must not pass on its steps' conditions hands them a word of its own.

#include <cstdint>

namespace decreal {

enum class Condition : std::uint8_t {
    Overflow = 1,   // a step left the stored range; its result is the largest magnitude with its sign
    Underflow = 2,  // a product's nonzero digits fell below the smallest magnitude; it is zero
    Refused = 4,    // an operand outside the operation's domain; the result was not written
};

class Status {
public:
    constexpr Status() = default;
    constexpr Status(Condition c) : bits_(static_cast<std::uint8_t>(c)) {}  // NOLINT: a word of one condition

    constexpr void Raise(Condition c) { bits_ = static_cast<std::uint8_t>(bits_ | static_cast<std::uint8_t>(c)); }
    // Raise(c) when `happened`, without a branch.
    constexpr void RaiseWhen(bool happened, Condition c) {
        bits_ = static_cast<std::uint8_t>(bits_ | static_cast<std::uint8_t>(c) * static_cast<std::uint8_t>(happened));
    }
    [[nodiscard]] constexpr bool Has(Condition c) const { return (bits_ & static_cast<std::uint8_t>(c)) != 0; }
    constexpr Status& operator|=(Status other) {
        bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
        return *this;
    }
    // What the library reports as its status 1: an overflow or a refusal. An underflow is none.
    [[nodiscard]] constexpr bool Failed() const { return Has(Condition::Overflow) || Has(Condition::Refused); }

    friend constexpr bool operator==(Status, Status) = default;

private:
    std::uint8_t bits_ = 0;
};

constexpr Status operator|(Status a, Status b) { return a |= b; }

// Whether an algorithm passes on the conditions of its steps, or only a refusal of its operands.
enum class StepConditions : std::uint8_t { Passed, Dropped };

// The library's own status of an operation: 0 success, 1 failure.
constexpr int LibraryStatus(Status s) { return s.Failed() ? 1 : 0; }

}  // namespace decreal
