#pragma once
// The stored real, the working form and the context every working-form primitive obeys.

#include <array>
#include <cstdint>

namespace decreal {

// Length in bytes of a stored real.
inline constexpr int DecLength = 8;

// Status of an operation: 0 success, 1 failure.
enum class Status : std::uint16_t { Ok = 0, Failed = 1 };

// An 8-byte packed-decimal real exactly as the host stores it, byte 0 first.
// Byte 0: bit 7 set for non-negative, bits 0-6 the exponent + 64; bytes 1-7: 14 BCD digits.
// A negative value is the positive one with byte 0 inverted and the digits ten's-complemented.
struct DecReal {
    std::array<std::uint8_t, DecLength> Bytes{};
    friend constexpr bool operator==(const DecReal&, const DecReal&) = default;
};

// The unpacked magnitude: value = 0.d1d2... x 10^Exponent.
// Mantissa[k] is mantissa byte k (k from 1, two BCD digits, most significant first);
// Mantissa[0] is never used, so byte numbers read as in the working form's layout.
// The exponent is kept wider than a byte so that no step can wrap it; the stored range is
// enforced by Pack.
struct WorkReal {
    int Exponent = 0;
    std::array<std::uint8_t, 16> Mantissa{};
    friend constexpr bool operator==(const WorkReal&, const WorkReal&) = default;
};

// Sign values held in WorkContext::WorkSign.
inline constexpr std::uint8_t SignNonNegative = 0x80;
inline constexpr std::uint8_t SignNegative = 0;

// What the working-form primitives share: the working length in bytes (exponent byte plus
// mantissa bytes), the sign of the number being worked on (nonzero: non-negative), and whether
// any step left the stored range since the flag was last cleared.
struct WorkContext {
    int WorkLength = DecLength;
    std::uint8_t WorkSign = SignNonNegative;
    bool Overflow = false;
};

// Collects the overflow of one operation: clears the flag on entry, reports what the
// operation raised, and leaves the flag raised on exit if it was raised before or during it.
class OverflowScope {
public:
    explicit OverflowScope(WorkContext& ctx) : ctx_(ctx), before_(ctx.Overflow) { ctx_.Overflow = false; }
    OverflowScope(const OverflowScope&) = delete;
    OverflowScope& operator=(const OverflowScope&) = delete;
    ~OverflowScope() { ctx_.Overflow = ctx_.Overflow || before_; }
    [[nodiscard]] Status status() const { return ctx_.Overflow ? Status::Failed : Status::Ok; }

private:
    WorkContext& ctx_;
    bool before_;
};

}  // namespace decreal
