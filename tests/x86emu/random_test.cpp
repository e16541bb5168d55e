// Seeded random requests over every row, both modes and the failing cases: the library the
// assembly host loads answers each exactly as the native library answers the sample host.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "host/function_table.hpp"
#include "tests/x86emu/random_requests.hpp"

namespace decreal::test {
namespace {

// Four lists of 800 requests, one per seed.
constexpr std::uint32_t kSeeds[] = {1, 2, 3, 4};
constexpr int kRequestsPerSeed = 800;

// A guard against lists that miss what they are for: every row in both modes, and every result code.
TEST(RandomRequestLists, CoverEveryRowInBothModesAndEveryResultCode) {
    std::set<std::pair<int, bool>> rows;
    std::set<int> codes;
    for (const std::uint32_t seed : kSeeds) {
        for (const Scenario& s : RandomScenarios(seed, kRequestsPerSeed)) {
            const Served served = ServeBySampleHost(s);
            for (std::size_t k = 0; k < s.Requests.size(); ++k) {
                const int code = s.Requests[k].Code;
                if (code != 0 && code < 2 * host::FunctionCount) rows.insert({code >> 1, (code & 1) != 0});
                codes.insert(served.Requests[k].Code);
            }
        }
    }
    EXPECT_EQ(rows.size(), 2u * host::FunctionCount - 1) << "row 0 in stack mode is asked for by name only";
    EXPECT_EQ(codes, (std::set<int>{0, 12, 14, 15, 190, 0xFFFF}));
}

class RandomRequests : public ::testing::TestWithParam<std::tuple<std::uint32_t, LibraryChoice>> {};

TEST_P(RandomRequests, AnswerAsTheNativeLibraryAnswersTheSampleHost) {
    const auto& [seed, library] = GetParam();
    for (const Scenario& s : RandomScenarios(seed, kRequestsPerSeed)) {
        SCOPED_TRACE(s.Name);
        EXPECT_EQ(Differences(s, ServeBySampleHost(s), ServeByAssemblyHost(s, library.Program)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRequests, ::testing::Combine(::testing::ValuesIn(kSeeds), ::testing::ValuesIn(Libraries())),
                         [](const auto& info) {
                             return std::get<1>(info.param).Name + "_" + std::to_string(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace decreal::test
