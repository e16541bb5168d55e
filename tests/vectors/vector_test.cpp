// Runs every vector file in this folder through the batch engine: one case a line,
// `OP ARG ... -> EXPECTED`, each run in one session per file (so `rand` carries its state, and
// `length: N` the working length), and the directive itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/batch.hpp"

namespace {

std::vector<std::string> VectorFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DECREAL_VECTOR_DIR)) {
        if (entry.path().extension() == ".vec") files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class VectorFile : public testing::TestWithParam<std::string> {};

TEST_P(VectorFile, EveryCaseGivesItsExpectedOutput) {
    std::ifstream in(std::string(DECREAL_VECTOR_DIR) + "/" + GetParam());
    ASSERT_TRUE(in) << GetParam();
    decreal::batch::Session session;
    std::string line;
    int number = 0;
    int cases = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view input;
        std::string_view expected;
        std::string actual;
        const auto kind = decreal::batch::RunLine(session, line, actual);
        if (kind == decreal::batch::LineKind::Skipped) continue;
        ++cases;
        ASSERT_TRUE(decreal::batch::SplitExpectation(line, input, expected)) << GetParam() << ":" << number << " has no ->";
        EXPECT_EQ(actual, expected) << GetParam() << ":" << number << ": " << input;
    }
    EXPECT_GT(cases, 0) << GetParam() << " holds no case";
}

TEST_P(VectorFile, SaysAtItsHeadWhereItsExpectedValuesComeFrom) {
    std::ifstream in(std::string(DECREAL_VECTOR_DIR) + "/" + GetParam());
    std::string line;
    bool said = false;
    while (!said && std::getline(in, line) && (line.empty() || line.front() == '#'))
        said = line.starts_with("# Expected values: ");
    EXPECT_TRUE(said) << GetParam() << " has no '# Expected values: ...' line before its first case";
}

INSTANTIATE_TEST_SUITE_P(Vectors, VectorFile, testing::ValuesIn(VectorFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// `length: N` holds from its line until the next one, for the operations that take a working
// length (mul, div, pow) and no other; it has no output, and a malformed one is an error.
TEST(LengthDirective, SetsTheWorkingLengthOfTheLinesAfterIt) {
    struct Step {
        const char* Line;
        const char* Output;  // "" for a line with no output
    };
    constexpr Step steps[] = {
        {"mul C112345678901234 C110000000000000", "0 C112345678901234"},
        {"length: 2", ""},
        {"mul C112345678901234 C110000000000000", "0 C112000000000000"},  // 2 digits
        {"div C112345678901234 C110000000000000", "0 C112340000000000"},  // 4 digits, at length 3
        {"pow C112345678901234 2", "0 C114000000000000"},
        {"add C112345678901234 8000000000000000", "0 C112345678901234"},  // always at 9 bytes
        {"length: 6", ""},
        {"mul C112345678901234 C110000000000000", "0 C112345678900000"},
        {"length: 9", "error: length: takes a whole number from 2 to 8"},
        {"length: 1", "error: length: takes a whole number from 2 to 8"},
        {"length:", "error: length: takes a whole number from 2 to 8"},
        {"length: six", "error: length: takes a whole number from 2 to 8"},
        {"length: 8 -> 0", "error: a directive has no expected output"},
        {"mul C112345678901234 C110000000000000", "0 C112345678900000"},  // a refused directive changes nothing
        {"length:8", ""},
        {"mul C112345678901234 C110000000000000", "0 C112345678901234"},
    };
    decreal::batch::Session session;
    for (const Step& step : steps) {
        std::string out;
        const auto kind = decreal::batch::RunLine(session, step.Line, out);
        EXPECT_EQ(out, step.Output) << step.Line;
        EXPECT_EQ(kind == decreal::batch::LineKind::Skipped, *step.Output == '\0') << step.Line;
    }
}

}  // namespace
