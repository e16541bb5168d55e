// Every operation four ways on the same values: the library's own operation ("internal"), the
// public C++ interface as a user's code calls it ("api"), the C interface ("c") and BID64's
// call for the same job ("bid64"); on two operand sets, "realistic" and "wide" (see
// operand_sets.hpp). Named "OP/SET/WAY", which bench/compare pairs up.

#include <decreal.h>

#include <array>
#include <string>
#include <string_view>

#include "api/exact_text.hpp"
#include "bench/compare_pair.hpp"
#include "bench/operand_sets.hpp"
#include "convert/integer.hpp"
#include "convert/number_syntax.hpp"
#include "convert/number_to_text.hpp"
#include "convert/random.hpp"
#include "convert/remainder.hpp"
#include "convert/text_to_number.hpp"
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

using Bytes8 = std::array<std::uint8_t, RealSize>;

// The body is captured by value because it runs after this call has returned. A benchmark may be
// entered several times while the library settles on an iteration count, so a body sets up its own
// state on entry.
template <class Body>
void Register(const std::string& name, Body body) {
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); });
}

// Name("add", set, "api") with the realistic set gives "add/realistic/api". The ways of one
// operation must share the first two parts to be matched.
std::string Name(const char* op, const OperandSet& set, const char* way) { return std::string(op) + "/" + set.Name + "/" + way; }

// An operation of two reals: internal(status, a, b), api(a, b), c(a, b, r) and bid(a, b, flags).
template <class I, class A, class C, class B>
void BinaryRow(const char* op, const OperandSet& set, const Operands& x, const Operands& y, I internal, A api, C c, B bid) {
    // The operand arrays are captured by reference and read when the benchmark runs, long after
    // this function returns. They must therefore belong to an object that outlives registration,
    // as the shared sets do; a local array would dangle.
    Register(Name(op, set, "internal"), [&x, &y, internal](benchmark::State& state) {
        // One status serves the whole run, so constructing it is not part of the timed work.
        Status status;
        Binary(state, x, y, [&](const Operand& a, const Operand& b) { return internal(status, a.Dec, b.Dec); });
    });
    // The value returned by the lambda is what Binary passes to DoNotOptimize, so the whole result
    // object of the public call counts as used.
    Register(Name(op, set, "api"), [&x, &y, api](benchmark::State& state) {
        Binary(state, x, y, [&](const Operand& a, const Operand& b) { return api(a.Public, b.Public); });
    });
    // The C functions deliver their result through a pointer and return a status. Binary sees just
    // the returned status, so the bytes need a DoNotOptimize of their own, or the compiler could
    // drop work that leads to them.
    Register(Name(op, set, "c"), [&x, &y, c](benchmark::State& state) {
        Binary(state, x, y, [&](const Operand& a, const Operand& b) {
            Bytes8 r;
            const auto status = c(a.Dec.Bytes.data(), b.Dec.Bytes.data(), r.data());
            benchmark::DoNotOptimize(r);
            return status;
        });
    });
    // BID64 reports conditions through a flags word that the caller supplies. It is kept outside
    // the loop, like the internal way's status.
    Register(Name(op, set, "bid64"), [&x, &y, bid](benchmark::State& state) {
        _IDEC_flags flags = 0;
        Binary(state, x, y, [&](const Operand& a, const Operand& b) { return bid(a.Bid, b.Bid, flags); });
    });
}

// An operation of one real, the same four ways.
template <class I, class A, class C, class B>
void UnaryRow(const char* op, const OperandSet& set, const Operands& x, I internal, A api, C c, B bid) {
    // As in BinaryRow, x is captured by reference and must outlive the registration, while the
    // status is made once outside the timed loop.
    Register(Name(op, set, "internal"), [&x, internal](benchmark::State& state) {
        Status status;
        Unary(state, x, [&](const Operand& a) { return internal(status, a.Dec); });
    });
    Register(Name(op, set, "api"),
             [&x, api](benchmark::State& state) { Unary(state, x, [&](const Operand& a) { return api(a.Public); }); });
    // The result bytes are kept alive separately from the returned status, for the same reason as
    // in BinaryRow.
    Register(Name(op, set, "c"), [&x, c](benchmark::State& state) {
        Unary(state, x, [&](const Operand& a) {
            Bytes8 r;
            const auto status = c(a.Dec.Bytes.data(), r.data());
            benchmark::DoNotOptimize(r);
            return status;
        });
    });
    Register(Name(op, set, "bid64"), [&x, bid](benchmark::State& state) {
        _IDEC_flags flags = 0;
        Unary(state, x, [&](const Operand& a) { return bid(a.Bid, flags); });
    });
}

// The adapters below turn differing signatures into the shapes that BinaryRow and UnaryRow call.
// Taking the function as a template argument gives each operation its own adapter with a direct
// call, so the timing does not include a call through a function pointer variable.
template <void (*F)(const DecReal&, const DecReal&, DecReal&, Status&)>
DecReal Internal2(Status& status, const DecReal& a, const DecReal& b) {
    DecReal r;
    F(a, b, r, status);
    return r;
}
// For operations that take a length as their first argument; DecLength asks for the full stored
// length.
template <void (*F)(int, const DecReal&, const DecReal&, DecReal&, Status&)>
DecReal AtFullLength(Status& status, const DecReal& a, const DecReal& b) {
    DecReal r;
    F(DecLength, a, b, r, status);
    return r;
}
// For operations that report no status. The unused parameter keeps the call the same as for those
// that do.
template <void (*F)(const DecReal&, const DecReal&, DecReal&)>
DecReal Plain2(Status&, const DecReal& a, const DecReal& b) {
    DecReal r;
    F(a, b, r);
    return r;
}
// The one-operand form of Internal2: the result comes back by value, so that Unary can mark it as
// used.
template <void (*F)(const DecReal&, DecReal&, Status&)>
DecReal Internal1(Status& status, const DecReal& a) {
    DecReal r;
    F(a, r, status);
    return r;
}
// The one-operand form of Plain2, for operations such as negation that take no status.
template <void (*F)(const DecReal&, DecReal&)>
DecReal Plain1(Status&, const DecReal& a) {
    DecReal r;
    F(a, r);
    return r;
}
void DecLogBase10(const DecReal& x, DecReal& r, Status& status) { DecLog(x, r, status); }

// F takes Result<Real> arguments, so passing a Real converts it on the way in. That conversion
// belongs to the call as a user writes it and is timed with it.
template <Result<Real> (*F)(const Result<Real>&, const Result<Real>&)>
Result<Real> Api2(const Real& a, const Real& b) {
    return F(a, b);
}
template <Result<Real> (*F)(const Result<Real>&)>
Result<Real> Api1(const Real& a) {
    return F(a);
}

// The four Bid adapters differ in whether the BID64 call has one or two operands and whether it
// takes a rounding mode. This one is for two operands with rounding, such as bid64_add.
template <Bid64 (*F)(Bid64, Bid64, _IDEC_round, _IDEC_flags*)>
Bid64 Bid2(Bid64 a, Bid64 b, _IDEC_flags& flags) {
    return F(a, b, BidRounding, &flags);
}
// For calls without a rounding argument, such as bid64_fmod and bid64_maxnum.
template <Bid64 (*F)(Bid64, Bid64, _IDEC_flags*)>
Bid64 BidPlain2(Bid64 a, Bid64 b, _IDEC_flags& flags) {
    return F(a, b, &flags);
}
// For functions of one operand whose result is rounded, such as bid64_sqrt.
template <Bid64 (*F)(Bid64, _IDEC_round, _IDEC_flags*)>
Bid64 Bid1(Bid64 a, _IDEC_flags& flags) {
    return F(a, BidRounding, &flags);
}
// Here the rounding is fixed by the function chosen, as in bid64_round_integral_zero, so no mode
// is passed.
template <Bid64 (*F)(Bid64, _IDEC_flags*)>
Bid64 BidPlain1(Bid64 a, _IDEC_flags& flags) {
    return F(a, &flags);
}

// Picks for each operation the operands that suit it, so that the square root and logarithms get
// positive values and the arcsine gets magnitudes below 1. A row with unsuitable operands would
// time the error path instead of the calculation.
void RegisterArithmetic(const OperandSet& s) {
    BinaryRow("add", s, s.First, s.Second, Internal2<DecAdd>, Api2<Add>, decreal_add, Bid2<bid64_add>);
    BinaryRow("sub", s, s.First, s.Second, Internal2<DecSubtract>, Api2<Subtract>, decreal_subtract, Bid2<bid64_sub>);
    BinaryRow("mul", s, s.First, s.Second, AtFullLength<DecMultiply>, Api2<Multiply>, decreal_multiply, Bid2<bid64_mul>);
    BinaryRow("div", s, s.First, s.Second, AtFullLength<DecDivide>, Api2<Divide>, decreal_divide, Bid2<bid64_div>);
    // Uses the separate dividend and divisor arrays, since the general pairs of the wide set may
    // lie more than a hundred decades apart.
    BinaryRow("rem", s, s.Dividends, s.Divisors, Internal2<DecRemainder>, Api2<Remainder>, decreal_remainder,
              BidPlain2<bid64_fmod>);
    // A comparison produces no real, so the C lambda accepts the result pointer that BinaryRow
    // passes and ignores it. The BID64 side is a single less-than test, which answers less than a
    // three-way comparison would.
    BinaryRow(
        "cmp", s, s.First, s.Second, [](Status&, const DecReal& a, const DecReal& b) { return DecCompare(a, b); },
        [](const Real& a, const Real& b) { return Compare(a, b); },
        [](const std::uint8_t* a, const std::uint8_t* b, std::uint8_t*) { return decreal_compare(a, b); },
        [](Bid64 a, Bid64 b, _IDEC_flags& flags) { return bid64_quiet_less(a, b, &flags); });
    BinaryRow("max", s, s.First, s.Second, Plain2<DecMax>, Api2<Max>, decreal_max, BidPlain2<bid64_maxnum>);
    BinaryRow("min", s, s.First, s.Second, Plain2<DecMin>, Api2<Min>, decreal_min, BidPlain2<bid64_minnum>);
    // bid64_negate takes neither rounding nor flags, so a lambda drops the flags argument.
    UnaryRow("neg", s, s.First, Plain1<DecNegate>, Api1<Negate>, decreal_negate,
             [](Bid64 a, _IDEC_flags&) { return bid64_negate(a); });
    UnaryRow("abs", s, s.First, Plain1<DecAbs>, Api1<Abs>, decreal_abs, [](Bid64 a, _IDEC_flags&) { return bid64_abs(a); });
    UnaryRow("trunc", s, s.First, Internal1<DecTrunc>, Api1<Trunc>, decreal_trunc, BidPlain1<bid64_round_integral_zero>);
    // This BID64 call rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3; the
    // nearest-even call would give 2 and -2.
    UnaryRow("round", s, s.First, Internal1<DecRoundToInteger>, Api1<Round>, decreal_round,
             BidPlain1<bid64_round_integral_nearest_away>);
    UnaryRow("sqrt", s, s.Positive, Internal1<DecSqrt>, Api1<Sqrt>, decreal_sqrt, Bid1<bid64_sqrt>);
    UnaryRow("exp", s, s.ExpArguments, Internal1<DecExp>, Api1<Exp>, decreal_exp, Bid1<bid64_exp>);
    // In BID64, as in C, log is the natural logarithm and log10 the decimal one, so "ln" pairs
    // with bid64_log and "log" with bid64_log10.
    UnaryRow("ln", s, s.Positive, Internal1<DecLn>, Api1<Ln>, decreal_ln, Bid1<bid64_log>);
    UnaryRow("log", s, s.Positive, Internal1<DecLogBase10>, Api1<Log>, decreal_log, Bid1<bid64_log10>);
    UnaryRow("sin", s, s.SineArguments, Internal1<DecSin>, Api1<Sin>, decreal_sin, Bid1<bid64_sin>);
    UnaryRow("arcsin", s, s.UnitArguments, Internal1<DecArcsin>, Api1<Arcsin>, decreal_arcsin, Bid1<bid64_asin>);
}

// The rows whose operands are not two reals: integers, powers, texts.
void RegisterConversions(const OperandSet& s) {
    // These operands stay below 10^4 in magnitude, so the conversion to 16 bits does not overflow.
    // The rows are registered by hand because the result is an integer, which UnaryRow's C way has
    // no place for.
    const Operands& ints = s.IntegerRange;
    Register(Name("toint", s, "internal"), [&ints](benchmark::State& state) {
        Status status;
        Unary(state, ints, [&](const Operand& a) {
            // Returning v hands it to Unary's DoNotOptimize, so the store through the reference is
            // not lost.
            std::int16_t v = 0;
            DecToInt(a.Dec, v, status);
            return v;
        });
    });
    Register(Name("toint", s, "api"),
             [&ints](benchmark::State& state) { Unary(state, ints, [](const Operand& a) { return a.Public.ToInt(); }); });
    Register(Name("toint", s, "c"), [&ints](benchmark::State& state) {
        Unary(state, ints, [](const Operand& a) {
            std::int16_t v = 0;
            const int status = decreal_to_int(a.Dec.Bytes.data(), &v);
            // The status is the return value here, so the converted integer has to be kept alive
            // on its own.
            benchmark::DoNotOptimize(v);
            return status;
        });
    });
    Register(Name("toint", s, "bid64"), [&ints](benchmark::State& state) {
        _IDEC_flags flags = 0;
        // The _int variant truncates toward zero, whatever the rounding mode.
        Unary(state, ints, [&](const Operand& a) { return bid64_to_int16_int(a.Bid, &flags); });
    });

    const IntegerOperands& integers = s.Integers;
    Register(Name("fromint", s, "internal"), [&integers](benchmark::State& state) {
        // Unary accepts any indexable container, here the plain 16-bit values. It must hold
        // OperandCount elements, because the cycling index runs over that many.
        Unary(state, integers.Values, [](std::int16_t v) {
            DecReal r;
            DecFromInt(v, r);
            return r;
        });
    });
    Register(Name("fromint", s, "api"), [&integers](benchmark::State& state) {
        Unary(state, integers.Values, [](std::int16_t v) { return Real::FromInt(v); });
    });
    Register(Name("fromint", s, "c"), [&integers](benchmark::State& state) {
        Unary(state, integers.Values, [](std::int16_t v) {
            Bytes8 r;
            decreal_from_int(v, r.data());
            // The array itself is returned, so Unary keeps the bytes alive and no separate
            // DoNotOptimize is needed.
            return r;
        });
    });
    Register(Name("fromint", s, "bid64"), [&integers](benchmark::State& state) {
        // A 16-bit integer has at most 5 digits and fits BID64 exactly, so the call needs no
        // rounding mode or flags.
        Unary(state, integers.Values, [](std::int16_t v) { return bid64_from_int32(v); });
    });

    // Base magnitudes run from 0.01 to just under 10 and exponents from -20 to 20. The extreme
    // result is 0.01^-20 = 10^40, inside the stored exponent range, so the rows time complete
    // powers without overflow.
    const Operands& bases = s.PowerBases;
    const IntegerOperands& exponents = s.PowerExponents;
    Register(Name("pow", s, "internal"), [&bases, &exponents](benchmark::State& state) {
        Status status;
        Binary(state, bases, exponents.Values, [&](const Operand& a, std::int16_t n) {
            DecReal r;
            // DecLength asks for the full stored length, as AtFullLength does for multiplication
            // and division.
            DecPowerInt(DecLength, a.Dec, n, r, status);
            return r;
        });
    });
    Register(Name("pow", s, "api"), [&bases, &exponents](benchmark::State& state) {
        Binary(state, bases, exponents.Values, [](const Operand& a, std::int16_t n) { return Power(a.Public, n); });
    });
    Register(Name("pow", s, "c"), [&bases, &exponents](benchmark::State& state) {
        Binary(state, bases, exponents.Values, [](const Operand& a, std::int16_t n) {
            Bytes8 r;
            const int status = decreal_power(a.Dec.Bytes.data(), n, r.data());
            benchmark::DoNotOptimize(r);
            return status;
        });
    });
    Register(Name("pow", s, "bid64"), [&bases, &exponents](benchmark::State& state) {
        _IDEC_flags flags = 0;
        // bid64_pow takes its exponent as a BID64 number, so the prepared exponents.Bid is used.
        // Converting n inside the loop would charge BID64 for work that the other ways do not do.
        Binary(state, bases, exponents.Bid, [&](const Operand& a, Bid64 n) { return bid64_pow(a.Bid, n, BidRounding, &flags); });
    });
}

// Shared by the internal, api and C ways of "fixtext", so that all three are asked for the same
// format.
constexpr int Decimals = 4;
constexpr int Width = 24;

void RegisterTexts(const OperandSet& s) {
    const Texts& texts = s.NumberTexts;
    // Uses the stored size, so no length scan enters the timing. The lambda captures nothing, and
    // the bodies copy it because it goes out of scope before they run.
    const auto view = [](const Text& t) { return std::string_view(t.Chars.data(), t.Size); };
    Register(Name("tonum", s, "internal"), [&texts, view](benchmark::State& state) {
        Status status;
        Unary(state, texts, [&](const Text& t) {
            const std::string_view v = view(t);
            DecReal r;
            // The library reads text as unsigned bytes, so the characters are viewed as such
            // without copying.
            DecFromText(std::span(reinterpret_cast<const std::uint8_t*>(v.data()), v.size()), r, status);
            return r;
        });
    });
    Register(Name("tonum", s, "api"), [&texts, view](benchmark::State& state) {
        Unary(state, texts, [&](const Text& t) { return Real::FromText(view(t)); });
    });
    Register(Name("tonum", s, "c"), [&texts](benchmark::State& state) {
        Unary(state, texts, [](const Text& t) {
            Bytes8 r;
            const int status = decreal_from_text(t.Chars.data(), t.Size, r.data());
            benchmark::DoNotOptimize(r);
            return status;
        });
    });
    // "parse" differs from "tonum" in checking the whole text against the number syntax before
    // converting it. Both passes are timed, which makes the row comparable with Real::Parse.
    Register(Name("parse", s, "internal"), [&texts, view](benchmark::State& state) {
        Status status;
        Unary(state, texts, [&](const Text& t) {
            const std::string_view v = view(t);
            DecReal r;
            if (IsCompleteNumber(v)) DecFromText(std::span(reinterpret_cast<const std::uint8_t*>(v.data()), v.size()), r, status);
            return r;
        });
    });
    Register(Name("parse", s, "api"), [&texts, view](benchmark::State& state) {
        Unary(state, texts, [&](const Text& t) { return Real::Parse(view(t)); });
    });
    Register(Name("parse", s, "c"), [&texts](benchmark::State& state) {
        Unary(state, texts, [](const Text& t) {
            Bytes8 r;
            const int status = decreal_parse(t.Chars.data(), t.Size, r.data());
            benchmark::DoNotOptimize(r);
            return status;
        });
    });
    // BID64 has one call for reading text, so the same benchmark is registered under both names
    // and each operation finds its counterpart.
    for (const char* op : {"tonum", "parse"}) {
        Register(Name(op, s, "bid64"), [&texts](benchmark::State& state) {
            // bid64_from_string takes a pointer to non-const characters, while the shared set is
            // const. The copy is made once per run, before the timed loop.
            Texts copy = texts;
            _IDEC_flags flags = 0;
            Unary(state, copy, [&](Text& t) { return bid64_from_string(t.Chars.data(), BidRounding, &flags); });
        });
    }

    const Operands& values = s.TextValues;
    Register(Name("totext", s, "internal"), [&values](benchmark::State& state) {
        std::array<char, ExactTextCapacity> out;
        Unary(state, values, [&](const Operand& x) {
            // The length is returned and the buffer is marked as used separately, so neither the
            // count nor the characters can be optimized away.
            const std::size_t n = api::DecToExactText(x.Dec, out);
            benchmark::DoNotOptimize(out);
            return n;
        });
    });
    Register(Name("totext", s, "api"),
             [&values](benchmark::State& state) { Unary(state, values, [](const Operand& x) { return x.Public.ToText(); }); });
    Register(Name("totext", s, "c"), [&values](benchmark::State& state) {
        // The buffer is reused across iterations, so the C way measures the formatting without the
        // cost of setting up storage.
        std::array<char, ExactTextCapacity> out;
        Unary(state, values, [&](const Operand& x) {
            const int status = decreal_to_text(x.Dec.Bytes.data(), out.data(), out.size());
            benchmark::DoNotOptimize(out);
            return status;
        });
    });
    Register(Name("fixtext", s, "internal"), [&values](benchmark::State& state) {
        // One buffer of the full fixed-text capacity serves the run. Returning its first byte
        // merely gives Unary a value; the DoNotOptimize before it keeps the whole text.
        std::array<std::uint8_t, FixedTextCapacity> out;
        Status status;
        Unary(state, values, [&](const Operand& x) {
            DecToText(x.Dec, Decimals, Width, out, TextVariant::LeadingZero, status);
            benchmark::DoNotOptimize(out);
            return out[0];
        });
    });
    Register(Name("fixtext", s, "api"), [&values](benchmark::State& state) {
        Unary(state, values, [](const Operand& x) { return x.Public.ToFixedText(Decimals, Width); });
    });
    Register(Name("fixtext", s, "c"), [&values](benchmark::State& state) {
        std::array<char, FixedTextCapacity> out;
        Unary(state, values, [&](const Operand& x) {
            const int status = decreal_to_fixed_text(x.Dec.Bytes.data(), Decimals, Width, 1, out.data(), out.size());
            benchmark::DoNotOptimize(out);
            return status;
        });
    });
    // bid64_to_string writes a coefficient and exponent, such as "+12345E-2", and has no setting
    // for decimals or width. It stands beside both operations, so against "fixtext" it is the
    // nearest call and not an equal job.
    for (const char* op : {"totext", "fixtext"}) {
        Register(Name(op, s, "bid64"), [&values](benchmark::State& state) {
            // Ample room: a sign, 16 digits, the E, a signed exponent of three digits and the
            // terminator come to 23 characters.
            std::array<char, 64> out;
            _IDEC_flags flags = 0;
            Unary(state, values, [&](const Operand& x) {
                bid64_to_string(out.data(), x.Bid, &flags);
                benchmark::DoNotOptimize(out);
                return out[0];
            });
        });
    }
}

// Initializing this constant registers the benchmarks before main runs, so the benchmark library
// finds them when it starts. The value itself carries no information.
const bool registered = [] {
    // Both sets are generated here at start-up, even when a filter later selects few benchmarks.
    // Their accessors hold function-local statics, so this does not depend on the order in which
    // source files are initialized.
    for (const OperandSet* set : {&Realistic(), &WholeRange()}) {
        RegisterArithmetic(*set);
        RegisterConversions(*set);
        RegisterTexts(*set);
    }
    // The generator has no operand, so Unary serves just as the timed loop and its argument is
    // ignored. The random state lives outside the loop and is passed to successive calls. This row
    // is registered once and with the internal way alone, since the operand set has no effect on
    // it.
    Register("rand/wide/internal", [](benchmark::State& state) {
        RandomState random;
        Status status;
        Unary(state, WholeRange().First, [&](const Operand&) {
            DecReal r;
            DecRandom(random, DecZero, r, status);
            return r;
        });
    });
    return true;
}();

}  // namespace

}  // namespace decreal::bench
