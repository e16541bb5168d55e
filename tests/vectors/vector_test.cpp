// Runs every vector file in this folder through the batch engine: one case a line,
// `OP ARG ... -> EXPECTED`, each run in one session per file (so `rand` carries its state).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/decreal/batch.hpp"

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

INSTANTIATE_TEST_SUITE_P(Vectors, VectorFile, testing::ValuesIn(VectorFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
