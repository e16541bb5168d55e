// The same requests through the assembly host on the emulated machine and through the C++
// sample host: the same result codes, carry, service calls in the same order with the same
// registers, the same delivered results and the same bytes in host memory.

#include <gtest/gtest.h>

#include <tuple>

#include "tests/x86emu/two_hosts.hpp"

namespace decreal::test {
namespace {

Scenario Arithmetic() {
    ScenarioBuilder b("Arithmetic");
    b.Stack(26, {R("1.5"), R("2.25")})       // add
        .Stack(40, {I(7), R("0.5")})         // subtract, an Integer first
        .Stack(34, {R("-3"), I(-4)})         // multiply
        .Stack(30, {R("1"), R("3")})         // divide
        .Stack(30, {R("1"), R("0")})         // divide by zero: 15 after the default result
        .Stack(32, {R("17"), R("5")})        // remainder
        .Stack(28, {R("2"), R("10")})        // compare: an Integer result
        .Stack(36, {R("12.5")})              // negate
        .Stack(38, {Raw(0x13, 0xFFFF)})      // copy: a type byte of 13h reads as Integer -1
        .Stack(60, {R("2"), I(10)})          // power
        .Stack(60, {R("2"), R("0.5")})       // power with a fraction: truncated exponent
        .Stack(26, {R("9E63"), R("9E63")});  // overflow
    b.Direct(27, b.PutReal("1.5"), b.PutReal("2.25"))
        .Direct(31, b.PutReal("2"), b.PutReal("0"))
        .Direct(29, b.PutReal("5"), b.PutReal("5"))
        .Direct(61, b.PutReal("3"), 4)  // the exponent is BX itself
        .Direct(37, b.PutReal("0"));
    return b.Build();
}

Scenario Functions() {
    ScenarioBuilder b("Functions");
    b.Stack(2, {R("1")})
        .Stack(4, {R("1000")})
        .Stack(6, {I(2)})
        .Stack(14, {R("2")})
        .Stack(14, {R("-4")})        // fails
        .Stack(16, {R("3.7")})       // TRUNC by number in stack mode: an Integer
        .Stack(16, {R("123456.7")})  // too large for an Integer: a Real
        .Stack(18, {R("1")})
        .Stack(20, {R("0.5")})
        .Stack(20, {R("2")})  // fails
        .Stack(8, {R("3"), R("-3")})
        .Stack(10, {R("3"), R("-3")})
        .Stack(52, {R("-8")})
        .Stack(12, {R("1")})  // RAND: the state moves on request by request
        .Stack(12, {R("1")});
    b.Direct(3, b.PutReal("2"))
        .Direct(7, b.PutReal("10"))
        .Direct(15, b.PutReal("16"))
        .Direct(17, b.PutReal("-3.7"))
        .Direct(19, b.PutReal("3"))
        .Direct(13, b.PutReal("1"))
        .Direct(1, b.PutReal("-2"));
    return b.Build();
}

Scenario ByName() {
    ScenarioBuilder b("ByName");
    b.ByName("ABS", {R("-2")}, 1)
        .ByName("abs", {R("-2")}, 1)  // unknown: carry, no service
        .ByName("MAX", {R("1")}, 1)   // count differs: 190 after the default result
        .ByName("SQRT", {I(9)}, 1)
        .ByName("TRUNC", {R("3.7")}, 1)  // by name: a Real
        .ByName("TONUM", {T("  -12.5E2")}, 1)
        .ByName("TOSTR", {R("3.14159"), I(6), I(2)}, 3)
        .ByName("ABSOLUTES", {R("1")}, 1)  // nine bytes, no terminator
        .ByName("LN", {}, 1)               // the host has no argument at depth 0
        .ByName("MIN", {R("1"), R("2")}, 3);
    return b.Build();
}

Scenario Texts() {
    ScenarioBuilder b("Texts");
    b.Stack(22, {T("1.25")})
        .Stack(22, {R("1")})                    // not a Text: 14
        .Stack(22, {T(std::string(300, '7'))})  // read as its first 255 bytes
        .Stack(24, {R("3.14159"), I(6), I(2)})
        .Stack(24, {R("3.14159"), I(3), I(2)})  // overflow form
        .Stack(24, {R("1"), R("1E10"), I(2)})   // width not an integer: 15
        .Stack(50, {R("-0.5"), I(8), I(3)})
        .Stack(54, {R("65")})
        .Stack(54, {R("256")})
        .Stack(58, {T("A")})
        .Stack(58, {T("")});
    b.Direct(23, b.PutText("42"))
        .Direct(25, b.PutReal("3.14159"), 0x0502)
        .Direct(25, b.PutReal("123456"), 0x0502)  // does not fit: asterisks
        .Direct(51, b.PutReal("0.25"), 0x0603)
        .Direct(55, b.PutReal("66"))
        .Direct(59, b.PutText("z"));
    return b.Build();
}

Scenario Arguments() {
    ScenarioBuilder b("Arguments");
    const auto realTarget = b.PutReal("6.25");
    const std::array<std::uint8_t, 16> realDescriptor = {8, 0, static_cast<std::uint8_t>(realTarget & 0xFF),
                                                         static_cast<std::uint8_t>(realTarget >> 8), 1};
    const std::uint16_t toReal = b.Put(realDescriptor);
    const std::array<std::uint8_t, 16> integerDescriptor = {2, 0, 5, 0, 3};
    const std::uint16_t toInteger = b.Put(integerDescriptor);
    const std::array<std::uint8_t, 16> refDescriptor = {2, 0, static_cast<std::uint8_t>((toReal + 2) & 0xFF),
                                                        static_cast<std::uint8_t>((toReal + 2) >> 8), 7};
    const std::uint16_t toReference = b.Put(refDescriptor);
    b.Stack(14, {Raw(7, static_cast<std::uint16_t>(toReal + 2))})          // a Reference to a Real
        .Stack(14, {Raw(7, static_cast<std::uint16_t>(toInteger + 2))})    // to an Integer
        .Stack(14, {Raw(7, static_cast<std::uint16_t>(toReference + 2))})  // to a Reference: 12
        .Stack(14, {W(4)})                                                 // a Word is no number: 12
        .Stack(14, {T("4")})                                               // nor is a Text
        .Stack(14, {E()})
        .Stack(46, {I(-5)})
        .Stack(46, {R("5")})  // only an Integer: 12
        .Stack(48, {I(-5)})   // read unsigned
        .Stack(42, {R("65535")})
        .Stack(42, {R("-1")})  // fails: 15, Empty
        .Stack(44, {R("-32768")})
        .Stack(56, {T("hello")})  // ArgumentWord: the host's word
        .Stack(56, {R("1")});
    b.Direct(57, b.PutReal("1"))  // no direct mode: 14
        .Direct(43, b.PutReal("70000"))
        .Direct(47, 0xFFFF)
        .Direct(49, 0xFFFF);
    return b.Build();
}

Scenario Chains() {
    ScenarioBuilder b("Chains");
    b.Stack(14, {R("2")})
        .Chained(36, {}, 1)  // the previous result is the argument
        .Chained(26, {I(3)}, 2)
        .Chained(24, {I(8), I(4)}, 3)  // a Text result on the stack
        .Chained(22, {}, 1)            // and read back
        .Stack(62, {R("1")})           // outside the table
        .Stack(255, {R("1")});
    return b.Build();
}

class CompareHosts : public ::testing::TestWithParam<std::tuple<Scenario, LibraryChoice>> {};

TEST_P(CompareHosts, SameResultsCodesCarryAndServiceOrder) {
    const auto& [s, library] = GetParam();
    EXPECT_EQ(Differences(s, ServeBySampleHost(s), ServeByAssemblyHost(s, library.Program)), "");
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CompareHosts,
                         ::testing::Combine(::testing::Values(Arithmetic(), Functions(), ByName(), Texts(), Arguments(),
                                                              Chains()),
                                            ::testing::ValuesIn(Libraries())),
                         [](const auto& info) { return std::get<0>(info.param).Name + "_" + std::get<1>(info.param).Name; });

// A guard against comparing two empty runs: each list makes its requests and calls services.
class ScenarioLists : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScenarioLists, EveryRequestIsServedAndCallsServices) {
    const Served sample = ServeBySampleHost(GetParam());
    ASSERT_EQ(sample.Requests.size(), GetParam().Requests.size());
    bool anyService = false;
    for (const Observed& o : sample.Requests) anyService = anyService || !o.Services.empty();
    EXPECT_TRUE(anyService);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioLists,
                         ::testing::Values(Arithmetic(), Functions(), ByName(), Texts(), Arguments(), Chains()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.Name; });

}  // namespace
}  // namespace decreal::test
