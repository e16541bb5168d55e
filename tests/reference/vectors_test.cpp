// The reference model run on every vector file of the project: the cases there hold the values
// the algorithms are defined by, so a difference means the reference (or the vector) is wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "batch/batch.hpp"
#include "tests/reference/batch_line.hpp"

namespace decreal::reference {
namespace {

TEST(ReferenceVectors, EveryVectorFileGivesItsExpectedOutput) {
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DECREAL_VECTOR_DIR)) {
        if (entry.path().extension() != ".vec") continue;
        std::ifstream in(entry.path());
        ASSERT_TRUE(in) << entry.path();
        ReferenceSession session;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string_view input;
            std::string_view expected;
            const std::string output = RunReferenceLine(session, line);
            if (!batch::SplitExpectation(line, input, expected) || input.empty() || input.front() == '#') continue;
            ++cases;
            EXPECT_EQ(output, expected) << entry.path().filename().string() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace decreal::reference
