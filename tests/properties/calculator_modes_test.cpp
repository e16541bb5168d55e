// Found by the expression harness (fuzz/expression.cpp): the calculator promises the same result
// in stack and direct mode. An integer exponent of -32768 differs: stack mode hands the library an
// Integer descriptor, which its power adapter reads as a real and converts back with DecToInt,
// refused for -32768 (FunctionError); direct mode passes the 16 bits in BX and gets the power.
// The calculator's direct mode now refuses it too.

#include <gtest/gtest.h>

#include <string>

#include "tests/properties/both_modes.hpp"

namespace decreal::tool {
namespace {

TEST(CalculatorModes, AnIntegerExponentOfMinus32768GivesTheSameInBothModes) {
    Calculator calculator;
    ASSERT_TRUE(calculator.Session.Loaded());
    for (const char* line : {"1 ^ -32768", "0 ^ -32768", "POW(2, -32768)"}) {
        const BothModes both = EvaluateInBothModes(calculator, line);
        EXPECT_TRUE(both.Agree()) << line << ": " << both.Describe();
    }
}

}  // namespace
}  // namespace decreal::tool
