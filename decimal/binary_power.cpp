#include "decimal/binary_power.hpp"

#include "decimal/binary_divide.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/length_steps.hpp"

namespace decreal {

namespace {

// A stored real as a product at length N reads it: bytes 1..N-1 of its magnitude at their width
// (zero digits for zero) and its sign; and its word when that is not the packed magnitude (a
// factor not formed by a product, or a saturated one), else 0.
struct SignedLength {
    bool Negative = false;
    LengthWork Magnitude;
    std::uint64_t Word = 0;
};

template <int N>
inline constexpr std::uint64_t FrameUnit = PowerOfTen(16 - DigitsAtLength<N>);

template <int N>
SignedLength UnpackSigned(std::uint64_t w) {
    const BinaryWork b = BinaryUnpack<N>(w);
    return {IsNegativeWord(w), AtLength<N>(b.Digits, b.Exponent), w};
}

// x^m with every product at length N, the products' conditions into `flags`.
template <int N>
SignedLength PowerOfSigned(const SignedLength& x, std::uint16_t m, Status& flags) {
    const auto multiply = [&flags](const SignedLength& a, const SignedLength& b) {
        constexpr SignedLength zero{false, {0, -64}, StoredZero};
        if (a.Magnitude.Digits == 0 || b.Magnitude.Digits == 0) return zero;
        const bool negative = a.Negative != b.Negative;
        LengthWork p;
        if (!LengthProduct<N>(a.Magnitude, b.Magnitude, p)) {
            // Near the exponent range's end: the product on the 16-digit frame, and what the
            // range lost.
            bool lost = false;
            constexpr std::uint64_t unit = FrameUnit<N>;
            const BinaryWork q = BinaryMultiply<N>({a.Magnitude.Digits * unit, a.Magnitude.Exponent},
                                                   {b.Magnitude.Digits * unit, b.Magnitude.Exponent}, lost);
            const bool digits = CutToLength<N>(q.Digits) != 0;
            flags.RaiseWhen(lost || (q.Exponent < -64 && digits), Condition::Underflow);
            if (q.Exponent < -64 || !digits) return zero;
            p = {q.Digits / unit, q.Exponent};
        }
        // Packed as DecMultiply stores it and read back as the next product unpacks it: the
        // stored zero, the saturated value, or the product's own digits unchanged.
        if (p.Exponent < -64) {
            flags.Raise(Condition::Underflow);
            return zero;
        }
        if (p.Exponent > 63) {
            flags.Raise(Condition::Overflow);
            return UnpackSigned<N>(negative ? StoredMostNegative : StoredLargest);
        }
        return SignedLength{negative, p};
    };
    const auto product = [&](const SignedLength& a, const SignedLength& b, SignedLength& r, const char*, int) {
        r = multiply(a, b);
    };
    SignedLength r;
    SquareAndMultiplyWith(x, UnpackSigned<N>(StoredOne), m, r, product);
    return r;
}

template <int N>
StoredBinaryResult PowerOfBinaryAt(const StoredBinary& x, std::uint16_t m) {
    if (m == 1) return {x};
    Status flags;
    const BinaryWork w = UnpackStoredBinary<N>(x);
    // m >= 2: the result is a product, so x's own word is never the result's.
    const SignedLength r = PowerOfSigned<N>({x.Negative, AtLength<N>(w.Digits, w.Exponent), 0}, m, flags);
    StoredBinaryResult p = r.Word != 0
                               ? StoredBinaryResult{BinaryOfWord(r.Word)}
                               : PackStoredBinary<N>(r.Negative, {r.Magnitude.Digits * FrameUnit<N>, r.Magnitude.Exponent});
    p.Raised = flags;
    return p;
}

}  // namespace

StoredBinaryResult PowerStoredBinary(const StoredBinary& x, std::uint16_t m) {
    StoredBinaryResult flags;
    const auto multiply = [&flags](const StoredBinary& a, const StoredBinary& b) {
        const StoredBinaryResult p = MultiplyStoredBinary(a, b);
        flags.Raised |= p.Raised;
        return p.Value;
    };
    const auto product = [&](const StoredBinary& a, const StoredBinary& b, StoredBinary& r, const char*, int) {
        r = multiply(a, b);
    };
    SquareAndMultiplyWith(x, BinaryOfWord(StoredOne), m, flags.Value, product);
    return flags;
}

bool PowerStoredBinaryAtLength(int n, const StoredBinary& x, std::uint16_t m, StoredBinaryResult& r) {
    // A switch, not the binary arithmetic's AtLength: through that the logarithm, whose
    // exponentials take these powers at lengths 4 and 6, ran 12 % slower.
    switch (n) {
        case 4: r = PowerOfBinaryAt<4>(x, m); return true;
        case 5: r = PowerOfBinaryAt<5>(x, m); return true;
        case 6: r = PowerOfBinaryAt<6>(x, m); return true;
        case 7: r = PowerOfBinaryAt<7>(x, m); return true;
        case 8: r = PowerStoredBinary(x, m); return true;
        default: return false;
    }
}

}  // namespace decreal
