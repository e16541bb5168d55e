// What holds for all six functions: the result area may be the argument, a function that
// cannot fail leaves the context's overflow flag as it found it, and malformed operands give
// some result without touching anything outside the operation's areas.

#include <gtest/gtest.h>

#include "functions/arcsine.hpp"
#include "functions/exponential.hpp"
#include "functions/logarithm.hpp"
#include "functions/sine.hpp"
#include "functions/square_root.hpp"
#include "tests/support/hex.hpp"
#include "tests/support/status.hpp"

namespace decreal {
namespace {

using test::Hex;

using Function = void (*)(const DecReal&, DecReal&, Status&);

// The name is there for the reader of the table; the malformed-operand test calls only F.
struct Named {
    const char* Name;
    Function F;
};

constexpr Named Functions[] = {
    {"sqrt", DecSqrt}, {"exp", DecExp}, {"ln", DecLn}, {"log", DecLog}, {"sin", DecSin}, {"arcsin", DecArcsin},
};

// X is held by value, so a test can copy it and overwrite the copy while the case keeps the
// original argument.
struct Case {
    Function F;
    DecReal X;
    const char* Why;
};

TEST(EveryFunction, TheResultAreaMayBeTheArgument) {
    const Case cases[] = {
        {DecSqrt, Hex("C120000000000000"), "sqrt 2"},
        {DecExp, Hex("C110000000000000"), "exp 1: the series and the power"},
        {DecLn, Hex("C120000000000000"), "ln 2"},
        {DecLn, Hex("EC10000000000000"), "ln 1E43: the rerun from the first estimate"},
        {DecLog, Hex("C310000000000000"), "log 100"},
        {DecSin, Hex("C110000000000000"), "sin 1"},
        {DecArcsin, Hex("C050000000000000"), "arcsin 0.5: the series path"},
        {DecArcsin, Hex("C090000000000000"), "arcsin 0.9: the complement path"},
        {DecArcsin, Hex("3F10000000000000"), "arcsin -0.9: the mirror reads the sign after the result is written"},
    };
    // The result in a separate area is formed first and serves as the expected value. The second
    // call then gets one object as both argument and result, so a function that stores a partial
    // result before its last read of the argument would read its own output and differ.
    for (const auto& c : cases) {
        DecReal separate;
        ASSERT_FALSE(test::Raised(c.F, c.X, separate).Failed()) << c.Why;
        DecReal same = c.X;
        ASSERT_FALSE(test::Raised(c.F, same, same).Failed()) << c.Why;
        EXPECT_EQ(same, separate) << c.Why;
    }
}

TEST(EveryFunction, SaturationInsideAFunctionThatCannotFailIsNotReported) {
    const Case cases[] = {
        {DecSin, Hex("D510000000000000"), "sin 1E20: the identity's products saturate"},
        {DecLn, Hex("FF99999999999999"), "ln of the largest: the exponential saturates inside"},
        {DecLog, Hex("FF99999999999999"), "log of the largest"},
    };
    // Two starting states are needed. The clear one shows a flag that leaks out of the inner
    // steps, and the one with overflow set shows a function that clears what it found.
    for (const auto& c : cases) {
        for (const Status before : {Status{}, Status{Condition::Overflow}}) {
            Status status = before;
            DecReal r;
            // The function is called directly because the status must hold a chosen state
            // beforehand, which the test::Raised call gives no way to pass in.
            c.F(c.X, r, status);
            // The whole status is compared, so a leaked underflow fails as well as a leaked
            // overflow.
            EXPECT_EQ(status, before) << c.Why << ": nothing of the steps is passed on";
        }
    }
}

TEST(EveryFunction, MalformedOperandsGiveSomeResultAndNothingElse) {
    // The operands break the format in different ways: nibbles above 9 as in C0AAAAAAAAAAAAAA,
    // leading zero digits as in C000000000000001, and zero digits under an exponent other than
    // stored zero's as in C100000000000000.
    const DecReal operands[] = {
        Hex("FFFFFFFFFFFFFFFF"), Hex("7FFFFFFFFFFFFFFF"), Hex("C0FFFFFFFFFFFFFF"), Hex("C0AAAAAAAAAAAAAA"),
        Hex("C000000000000001"), Hex("C100000000000000"), Hex("3F00000000000000"), Hex("80000000000000FF"),
        Hex("8000000000000001"), Hex("FF0F0F0F0F0F0F0F"), Hex("00F0F0F0F0F0F0F0"), Hex("C19A9A9A9A9A9A9A"),
        Hex("BEFFFFFFFFFFFFFF"), Hex("40FFFFFFFFFFFFFF"), Hex("C070F0F0F0F0F0F0"), Hex("3F2F0F0F0F0F0F0F"),
    };
    // Six functions on 16 operands make 96 calls. Neither the value nor the status is prescribed;
    // the test asks that every call returns.
    for (const auto& f : Functions) {
        for (const auto& x : operands) {
            DecReal r;
            Status status;
            f.F(x, r, status);
        }
    }
}

}  // namespace
}  // namespace decreal
