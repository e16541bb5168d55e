// Found by the expression harness (fuzz/expression.cpp): the calculator promises the same result
// in stack and direct mode. An integer exponent of -32768 differs: stack mode hands the library an
// Integer descriptor, which its power adapter reads as a real and converts back with DecToInt,
// refused for -32768 (FunctionError); direct mode passes the 16 bits in BX and gets the power.
// The calculator's direct mode now refuses it too.

#include <gtest/gtest.h>

#include <string>

#include "tools/decreal/eval_command.hpp"

namespace decreal::tool {
namespace {

TEST(CalculatorModes, AnIntegerExponentOfMinus32768GivesTheSameInBothModes) {
    LibrarySession session;
    ASSERT_TRUE(session.Loaded());
    for (const char* line : {"1 ^ -32768", "0 ^ -32768", "POW(2, -32768)"}) {
        std::string out[2];
        std::string err[2];
        bool ok[2] = {};
        const RequestMode modes[2] = {RequestMode::Stack, RequestMode::Direct};
        for (int k = 0; k < 2; ++k) {
            EvalOptions options;
            options.Mode = modes[k];
            ok[k] = EvaluateLine(session, line, options, "", out[k], err[k]);
        }
        EXPECT_EQ(ok[0], ok[1]) << line << ": stack " << out[0] << err[0] << ", direct " << out[1] << err[1];
        EXPECT_EQ(out[0], out[1]) << line;
    }
}

}  // namespace
}  // namespace decreal::tool
