// The batch engine reads a real argument that is not 16 hex digits as decimal text; a token
// that is not a number must be an error, never a silent zero.

#include <gtest/gtest.h>

#include <string>

#include "batch/batch.hpp"

namespace decreal::batch {
namespace {

std::string RunCase(const std::string& line) {
    Session session;
    std::string out;
    RunLine(session, line, out);
    return out;
}

TEST(BatchRealArgument, DecimalTextIsReadAsTheTextConversionReadsIt) {
    EXPECT_EQ(RunCase("copy 2"), "0 C120000000000000");
    EXPECT_EQ(RunCase("copy -0.5"), "0 3F50000000000000");
    EXPECT_EQ(RunCase("copy 123.45"), "0 C312345000000000");
    EXPECT_EQ(RunCase("copy -0"), "0 8000000000000000");
    EXPECT_EQ(RunCase("copy 0." + std::string(70, '0') + "1"), "0 8000000000000000") << "below the range: zero";
    EXPECT_EQ(RunCase("copy C120000000000000"), "0 C120000000000000") << "16 hex digits stay the stored bytes";
}

TEST(BatchRealArgument, ATokenThatIsNotANumberIsAnError) {
    const std::string notNumbers[] = {"abc", "1x", "-", ".", "+", "1e5", "1.2.3", "--1", "1-", "0x10", "1,5", "C12"};
    for (const std::string& token : notNumbers) {
        const std::string out = RunCase("copy " + token);
        EXPECT_EQ(out.rfind("error: ", 0), 0u) << token << " gave " << out;
    }
    EXPECT_EQ(RunCase("copy 1" + std::string(63, '0')).rfind("error: ", 0), 0u) << "1E63 lies beyond the range";
}

}  // namespace
}  // namespace decreal::batch
