#pragma once
// The division written once over an arithmetic at a length (the literal one, decimal/
// work_arithmetic.hpp, or the binary one, decimal/length_arithmetic.hpp): a divisor of one byte
// divides by that byte, any other by its reciprocal, formed by Newton steps from a four-digit
// seed.

namespace decreal {

// The reciprocal of a normalised y at length `last` (4 or more): the seed, then the steps
// z = z (2 - y z) at lengths 4, 4 + (last - 4) / 2 and last.
template <typename Arithmetic, typename Length, typename Value = typename Arithmetic::Value>
constexpr Value ReciprocalOf(Arithmetic& a, Length last, const Value& y) {
    Value z = a.ReciprocalSeed(last, y);
    a.Tell("reciprocal seed", -1, last, z);
    NewtonSteps<3, 4>(a, last, z, [&](auto i, auto length, auto... grown_from) {
        Value t;
        a.Product(length, a.Cut(length, last, y), z, t);
        a.TwoLess(length, t);
        a.ProductNearOne(length, grown_from..., t, z, z);
        a.Tell("reciprocal step", i, length, z);
    });
    return z;
}

// WorkDivide: r = |x| / |y| at working length L (y nonzero), rounded half up on its last byte
// where `rounded` says so; r may be x. Returns the length the quotient was formed at: L, except
// that the reciprocal's steps never run below length 4, and the product with the reciprocal is
// then formed at 4 too.
template <typename Arithmetic, typename Length, typename Rounded, typename Value = typename Arithmetic::Value>
constexpr auto QuotientOf(Arithmetic& a, Length L, const Value& x, const Value& y, Value& r, Rounded rounded)
    -> decltype(a.ReciprocalLength(L)) {
    // The digit-level paths need a normalised divisor; a canonical one already is.
    Value divisor = y;
    a.Normalise(L, divisor);
    if (a.Declined()) return L;
    if (a.IsZero(L, divisor)) {
        a.MakeZero(L, r);
        return L;
    }
    auto formed = L;
    if (a.HasOneByte(L, divisor)) {
        const int difference = a.Exponent(x) - a.Exponent(divisor);
        if (difference < -64) {
            a.MakeZero(L, r);
            return L;
        }
        r = x;
        a.SetExponent(r, difference + 2);
        a.QuotientBy(L, r, a.FirstByte(L, divisor));
        a.Tell("by one digit", -1, L, r);
    } else {
        formed = a.ReciprocalLength(L);
        a.ExpectNormalised(L, x);
        if (a.Declined()) return formed;
        const Value z = ReciprocalOf(a, formed, divisor);
        if constexpr (Arithmetic::RoundsProducts) {
            if (rounded) {
                a.RoundedProduct(formed, x, z, r);
                return formed;
            }
        }
        a.Product(formed, x, z, r);
        a.Tell("dividend times reciprocal", -1, formed, r);
    }
    if (rounded) {
        a.Round(formed, r);
        a.Tell("rounded", -1, formed, r);
    }
    return formed;
}

}  // namespace decreal
