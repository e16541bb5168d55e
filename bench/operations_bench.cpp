// The value-level operations, ours beside BID64's, on the same values.

#include "bench/compare_pair.hpp"
#include "convert/integer.hpp"
#include "convert/random.hpp"
#include "convert/remainder.hpp"
#include "convert/truncate.hpp"
#include "decimal/add.hpp"
#include "decimal/compare.hpp"
#include "decimal/constants.hpp"
#include "decimal/divide.hpp"
#include "decimal/multiply.hpp"
#include "decimal/power.hpp"
#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"

namespace decreal::bench {

namespace {

// Operand mixes by the range an operation is meant for; each mix is made once.
const Operands& Wide() {
    // The bounds are decimal exponents of the form 0.ddd x 10^e, so -64 to 63 spans magnitudes
    // from 1E-65 to just under 1E63. The static is made on the first call and then shared, so both
    // sides of a pair read the same operands.
    static const Operands o = MakeReals(1, -64, 63, Signs::Both);
    return o;
}
const Operands& WideOther() {
    static const Operands o = MakeReals(2, -64, 63, Signs::Both);
    return o;
}
// Keeps the square root and both logarithms inside their domain.
const Operands& WidePositive() {
    static const Operands o = MakeReals(3, -64, 63, Signs::Positive);
    return o;
}
// |x| < 100: the exponential neither saturates nor vanishes.
const Operands& ExpArguments() {
    static const Operands o = MakeReals(4, -6, 2, Signs::Both);
    return o;
}
// |x| < 1000.
const Operands& SineArguments() {
    static const Operands o = MakeReals(5, -6, 3, Signs::Both);
    return o;
}
// |x| < 1.
const Operands& UnitArguments() {
    static const Operands o = MakeReals(6, -8, 0, Signs::Both);
    return o;
}
// |x| < 10000: every value converts to a 16-bit integer.
const Operands& IntegerRange() {
    // An upper exponent of 4 keeps the refusal of out-of-range values out of the timing; operands
    // under 1 simply convert to 0.
    static const Operands o = MakeReals(7, -1, 4, Signs::Both);
    return o;
}
const IntegerOperands& Integers() {
    static const IntegerOperands o = MakeIntegers(8, -32768, 32767);
    return o;
}
const Operands& Dividends() {
    // Under 1E12, so within the 14 integer digits that RemainderStoredWords accepts.
    static const Operands o = MakeReals(9, 0, 12, Signs::Both);
    return o;
}
const Operands& Divisors() {
    // The lower exponent 1 keeps the magnitude at 1 or more, so it still rounds to a nonzero
    // integer; DecRemainder refuses a divisor that rounds to 0.
    static const Operands o = MakeReals(10, 1, 6, Signs::Both);
    return o;
}
const Operands& PowerBases() {
    // Bases from 0.01 to just under 10, raised to powers from -20 to 20, give results between
    // about 1E-40 and 1E40 (0.01^-20 = 1E40), inside the range of Wide.
    static const Operands o = MakeReals(11, -1, 1, Signs::Both);
    return o;
}
const IntegerOperands& PowerExponents() {
    static const IntegerOperands o = MakeIntegers(12, -20, 20);
    return o;
}

using DecBinary = void (*)(const DecReal&, const DecReal&, DecReal&, Status&);
using DecUnary = void (*)(const DecReal&, DecReal&, Status&);
using BidBinary = Bid64 (*)(Bid64, Bid64, _IDEC_round, _IDEC_flags*);
using BidUnary = Bid64 (*)(Bid64, _IDEC_round, _IDEC_flags*);

// F is a template argument, so the operation is fixed at compile time. X and Y are the functions
// that make the mixes, not the mixes themselves: operands are made when a benchmark first asks for
// them, not at registration.
template <DecBinary F, const Operands& (*X)(), const Operands& (*Y)()>
void DecBinaryBench(benchmark::State& state) {
    // One status word for the run, as the context was: no per-call set-up in what is timed.
    Status status;
    Binary(state, X(), Y(), [&](const Operand& a, const Operand& b) {
        DecReal r;
        F(a.Dec, b.Dec, r, status);
        return r;
    });
}

// BID64 functions return their result where ours write it through a reference. One flags word
// serves the whole run, to match the single Status on our side.
template <BidBinary F, const Operands& (*X)(), const Operands& (*Y)()>
void BidBinaryBench(benchmark::State& state) {
    _IDEC_flags flags = 0;
    Binary(state, X(), Y(), [&](const Operand& a, const Operand& b) { return F(a.Bid, b.Bid, BidRounding, &flags); });
}

template <DecUnary F, const Operands& (*X)()>
void DecUnaryBench(benchmark::State& state) {
    Status status;
    Unary(state, X(), [&](const Operand& a) {
        DecReal r;
        F(a.Dec, r, status);
        return r;
    });
}

// Fits only BID64 functions that take a rounding mode and flags; those with another signature are
// called from lambdas at registration.
template <BidUnary F, const Operands& (*X)()>
void BidUnaryBench(benchmark::State& state) {
    _IDEC_flags flags = 0;
    Unary(state, X(), [&](const Operand& a) { return F(a.Bid, BidRounding, &flags); });
}

// Multiplication and division at the length of a stored real, as the function table calls them.
template <void (*F)(int, const DecReal&, const DecReal&, DecReal&, Status&)>
void AtFullLength(const DecReal& a, const DecReal& b, DecReal& r, Status& status) {
    // DecMultiply and DecDivide take a length first; fixing it here gives them the DecBinary
    // signature that DecBinaryBench needs.
    F(DecLength, a, b, r, status);
}

void Log(const DecReal& x, DecReal& r, Status& status) { DecLog(x, r, status); }

// The variable exists for its initialiser, which registers the pairs during static initialisation.
// The lambda only hands over functions, ours first and BID64's second, and makes no operands
// itself.
const bool registered = [] {
    RegisterPair("add", DecBinaryBench<DecAdd, Wide, WideOther>, BidBinaryBench<bid64_add, Wide, WideOther>);
    RegisterPair("sub", DecBinaryBench<DecSubtract, Wide, WideOther>, BidBinaryBench<bid64_sub, Wide, WideOther>);
    RegisterPair("mul", DecBinaryBench<AtFullLength<DecMultiply>, Wide, WideOther>,
                 BidBinaryBench<bid64_mul, Wide, WideOther>);
    RegisterPair("div", DecBinaryBench<AtFullLength<DecDivide>, Wide, WideOther>,
                 BidBinaryBench<bid64_div, Wide, WideOther>);
    // The BID64 side answers only whether a < b. It takes flags but no rounding mode, so
    // BidBinaryBench does not fit it.
    RegisterPair(
        "cmp",
        [](benchmark::State& state) {
            Binary(state, Wide(), WideOther(),
                   [](const Operand& a, const Operand& b) { return DecCompare(a.Dec, b.Dec); });
        },
        [](benchmark::State& state) {
            _IDEC_flags flags = 0;
            Binary(state, Wide(), WideOther(),
                   [&](const Operand& a, const Operand& b) { return bid64_quiet_less(a.Bid, b.Bid, &flags); });
        });
    RegisterPair(
        "neg",
        [](benchmark::State& state) {
            Unary(state, Wide(), [](const Operand& a) {
                DecReal r;
                DecNegate(a.Dec, r);
                return r;
            });
        },
        [](benchmark::State& state) { Unary(state, Wide(), [](const Operand& a) { return bid64_negate(a.Bid); }); });
    RegisterPair(
        "abs",
        [](benchmark::State& state) {
            Unary(state, Wide(), [](const Operand& a) {
                DecReal r;
                DecAbs(a.Dec, r);
                return r;
            });
        },
        [](benchmark::State& state) { Unary(state, Wide(), [](const Operand& a) { return bid64_abs(a.Bid); }); });
    RegisterPair(
        "max",
        [](benchmark::State& state) {
            Binary(state, Wide(), WideOther(), [](const Operand& a, const Operand& b) {
                DecReal r;
                DecMax(a.Dec, b.Dec, r);
                return r;
            });
        },
        [](benchmark::State& state) {
            _IDEC_flags flags = 0;
            Binary(state, Wide(), WideOther(),
                   [&](const Operand& a, const Operand& b) { return bid64_maxnum(a.Bid, b.Bid, &flags); });
        });
    RegisterPair(
        "min",
        [](benchmark::State& state) {
            Binary(state, Wide(), WideOther(), [](const Operand& a, const Operand& b) {
                DecReal r;
                DecMin(a.Dec, b.Dec, r);
                return r;
            });
        },
        [](benchmark::State& state) {
            _IDEC_flags flags = 0;
            Binary(state, Wide(), WideOther(),
                   [&](const Operand& a, const Operand& b) { return bid64_minnum(a.Bid, b.Bid, &flags); });
        });
    // Both sides truncate the quotient and give the remainder the dividend's sign, but
    // DecRemainder first rounds its operands to integers, so results can differ: 7.6 and 2.4
    // become 8 and 2 and leave 0, while bid64_fmod leaves 0.4.
    RegisterPair("rem", DecBinaryBench<DecRemainder, Dividends, Divisors>, [](benchmark::State& state) {
        _IDEC_flags flags = 0;
        Binary(state, Dividends(), Divisors(),
               [&](const Operand& a, const Operand& b) { return bid64_fmod(a.Bid, b.Bid, &flags); });
    });
    // The same exponents are held in two forms, 16-bit integers for DecPowerInt and BID64 values
    // for bid64_pow, so no conversion is timed on either side.
    RegisterPair(
        "pow",
        [](benchmark::State& state) {
            Status status;
            Binary(state, PowerBases(), PowerExponents().Values, [&](const Operand& a, std::int16_t n) {
                DecReal r;
                DecPowerInt(DecLength, a.Dec, n, r, status);
                return r;
            });
        },
        [](benchmark::State& state) {
            _IDEC_flags flags = 0;
            Binary(state, PowerBases(), PowerExponents().Bid,
                   [&](const Operand& a, Bid64 n) { return bid64_pow(a.Bid, n, BidRounding, &flags); });
        });
    RegisterPair("sqrt", DecUnaryBench<DecSqrt, WidePositive>, BidUnaryBench<bid64_sqrt, WidePositive>);
    RegisterPair("exp", DecUnaryBench<DecExp, ExpArguments>, BidUnaryBench<bid64_exp, ExpArguments>);
    // bid64_log is the natural logarithm, as in C, so it belongs beside DecLn; the base-10 one is
    // bid64_log10.
    RegisterPair("ln", DecUnaryBench<DecLn, WidePositive>, BidUnaryBench<bid64_log, WidePositive>);
    RegisterPair("log", DecUnaryBench<Log, WidePositive>, BidUnaryBench<bid64_log10, WidePositive>);
    RegisterPair("sin", DecUnaryBench<DecSin, SineArguments>, BidUnaryBench<bid64_sin, SineArguments>);
    RegisterPair("arcsin", DecUnaryBench<DecArcsin, UnitArguments>, BidUnaryBench<bid64_asin, UnitArguments>);
    RegisterPair("trunc", DecUnaryBench<DecTrunc, Wide>, [](benchmark::State& state) {
        _IDEC_flags flags = 0;
        Unary(state, Wide(), [&](const Operand& a) { return bid64_round_integral_zero(a.Bid, &flags); });
    });
    // Halves must go away from zero on both sides, 2.5 to 3 and -2.5 to -3, which is why the
    // nearest-away function is the counterpart here.
    RegisterPair("round", DecUnaryBench<DecRoundToInteger, Wide>, [](benchmark::State& state) {
        _IDEC_flags flags = 0;
        Unary(state, Wide(), [&](const Operand& a) { return bid64_round_integral_nearest_away(a.Bid, &flags); });
    });
    // Both conversions truncate toward zero. The result starts at 0 because DecToInt leaves it
    // unwritten when it refuses.
    RegisterPair(
        "toint",
        [](benchmark::State& state) {
            Status status;
            Unary(state, IntegerRange(), [&](const Operand& a) {
                std::int16_t v = 0;
                DecToInt(a.Dec, v, status);
                return v;
            });
        },
        [](benchmark::State& state) {
            _IDEC_flags flags = 0;
            Unary(state, IntegerRange(), [&](const Operand& a) { return bid64_to_int16_int(a.Bid, &flags); });
        });
    // Both sides start from the plain integers, since the conversion itself is what is timed. The
    // BID64 one widens to 32 bits and is exact, so it needs no flags.
    RegisterPair(
        "fromint",
        [](benchmark::State& state) {
            Unary(state, Integers().Values, [&](std::int16_t v) {
                DecReal r;
                DecFromInt(v, r);
                return r;
            });
        },
        [](benchmark::State& state) {
            Unary(state, Integers().Values, [](std::int16_t v) { return bid64_from_int32(v); });
        });
    // The operands only drive the loop and their values are ignored. Passing DecZero keeps
    // DecRandom from reseeding, so each call continues the sequence, and a fresh RandomState
    // starts every run from state 0. The null second entry leaves this operation without a BID64
    // side.
    RegisterPair(
        "rand",
        [](benchmark::State& state) {
            RandomState random;
            Status status;
            Unary(state, Wide(), [&](const Operand&) {
                DecReal r;
                DecRandom(random, DecZero, r, status);
                return r;
            });
        },
        nullptr);
    return true;
}();

}  // namespace

}  // namespace decreal::bench
