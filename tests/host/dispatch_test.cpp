// Selecting a row by name or number, unknown names and codes, and the argument count.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/host/expected_result.hpp"

namespace decreal::test {
namespace {

// Sends requests to a loaded library by name, by code and directly, and checks which row answers,
// which result reaches the host and which services are called. A selection that fails leaves the
// host untouched and returns 0xFFFF with carry set, whereas a wrong count still selects a row and
// so ends in an ordinary error. The fixture gives each test one library of its own, reused by the
// requests within that test.
class Dispatch : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no request goes to an
    // unloaded library.
    void SetUp() override { ASSERT_TRUE(lib.loaded); }
    LoadedLibrary lib;
};

TEST_F(Dispatch, NamesMatchExactlyAndCaseSensitively) {
    // The same argument works under the exact name first, so the misses below come down to the
    // spelling.
    const Reply abs = lib.ByName("ABS", {R("-1")});
    EXPECT_EQ(abs.Code, 0);
    ExpectDelivered(lib, AReal("1"));
    for (const char* name : {"abs", "Abs", "AB", "ABSX", "", "SQRT ", "ADD"}) {
        const Reply r = lib.ByName(name, {R("-1")});
        EXPECT_EQ(r.Code, 0xFFFF) << name;
        EXPECT_TRUE(r.Carry) << name;
        EXPECT_EQ(lib.host.ServiceCount(), 0) << name;
        EXPECT_FALSE(lib.host.Result().Present) << name;
        EXPECT_EQ(lib.host.ArgumentCount(), 1) << name;  // nothing released
    }
}

TEST_F(Dispatch, ANameReadsOnlyItsNineBytesAndNeedsItsTerminator) {
    std::array<std::uint8_t, 9> name{'S', 'Q', 'R', 'T', 0, 'x', 'y', 'z', 'w'};  // bytes after the zero are not compared
    EXPECT_EQ(lib.ByNameBytes(name, {R("4")}, 1).Code, 0);
    ExpectDelivered(lib, AReal("2"));
    std::array<std::uint8_t, 9> full{};
    // Nine letters fill the whole field and leave no zero to end the name.
    full.fill('A');
    const Reply r = lib.ByNameBytes(full, {R("4")}, 1);
    EXPECT_EQ(r.Code, 0xFFFF);
    EXPECT_TRUE(r.Carry);
    // An unnamed row is never reached by name, even by an empty name.
    EXPECT_EQ(lib.ByNameBytes(std::array<std::uint8_t, 9>{}, {R("4")}, 1).Code, 0xFFFF);
}

TEST_F(Dispatch, CodesBeyondTheTableAnswerAsAnUnknownName) {
    for (int code = 62; code <= 255; ++code) {
        // Refilled in each round, so that Written reports this request alone.
        lib.Memory().Fill(lib.HostData(), LoadedLibrary::ResultAt, 0x400, LoadedLibrary::Fill);
        lib.PushAll({R("2"), R("3"), R("4")});
        // Stack arguments and direct operands are both supplied, leaving the code as the reason
        // for the refusal.
        const platform::Registers r = lib.host.Request(static_cast<std::uint8_t>(code), lib.PutReal(Num("2"), 1),
                                                       LoadedLibrary::ResultAt, lib.PutReal(Num("2")));
        EXPECT_EQ(r.BX, 0xFFFF) << code;
        EXPECT_TRUE(r.Carry()) << code;
        EXPECT_EQ(lib.host.ServiceCount(), 0) << code;
        EXPECT_TRUE(lib.Written().empty()) << code;
    }
}

TEST_F(Dispatch, AByNameCountThatDiffersFromTheArityFailsAfterTheDefaultResult) {
    const Reply r = lib.ByName("MAX", {R("1")}, 1);
    EXPECT_EQ(r.Code, 190);
    EXPECT_FALSE(r.Carry);
    ExpectDelivered(lib, AnInteger(0));
    EXPECT_EQ(lib.ServiceNumbers(), (std::vector<int>{3, 2}));
    EXPECT_EQ(lib.host.Services()[0].In.CX, 1);  // the host's count is released
    EXPECT_EQ(lib.ByName("SQRT", {R("4"), R("9")}, 2).Code, 190);
    // Two were pushed and two are released, although the function takes one; releasing by arity
    // would leave one behind.
    EXPECT_EQ(lib.host.Services()[0].In.CX, 2);
    EXPECT_EQ(lib.ByName("SQRT", {}, 0).Code, 190);
}

TEST_F(Dispatch, ByNumberTheCountIsTheArityWhateverCxHolds) {
    for (const std::uint16_t cx : {0, 1, 2, 5, 0xFFFF}) {
        lib.PushAll({R("3"), R("7")});
        const platform::Registers r = lib.host.Request(8, 0, cx, 0);
        EXPECT_EQ(r.BX, 0) << cx;
        ExpectDelivered(lib, AReal("7"));
        // The last call but one is the release; it must take this function's two arguments,
        // whatever CX said.
        EXPECT_EQ(lib.host.Services()[lib.host.Services().size() - 2].In.CX, 2) << cx;
    }
}

TEST_F(Dispatch, Code52IsAbsInStackMode) {
    lib.Stack(52, {R("-7.25")});
    // A copy, since the next request replaces the host's result.
    const auto byNumber = lib.host.Result();
    const auto servicesByNumber = lib.ServiceNumbers();
    lib.ByName("ABS", {R("-7.25")});
    EXPECT_EQ(lib.host.Result().Bytes, byNumber.Bytes);
    EXPECT_EQ(lib.host.Result().Type, byNumber.Type);
    EXPECT_EQ(lib.ServiceNumbers(), servicesByNumber);
}

// Code 16 gives an Integer only while the value converts: 3.7 becomes 3, but -32768 comes back as
// a real.
TEST_F(Dispatch, OnlyCode16DeliversTruncAsAnInteger) {
    lib.Stack(16, {R("3.7")});
    ExpectDelivered(lib, AnInteger(3));
    lib.ByName("TRUNC", {R("3.7")});
    ExpectDelivered(lib, AReal("3"));
    lib.Direct(17, lib.PutReal(Num("3.7")));
    EXPECT_EQ(HexOf(lib.Written()), HexOf(AReal("3").Bytes()));
    lib.Stack(16, {R("-32768")});  // beyond what DecToInt converts
    ExpectDelivered(lib, AReal("-32768"));
}

TEST_F(Dispatch, RequestsLeaveNothingForTheNext) {
    // A failed request followed by a good one on the same library.
    EXPECT_EQ(lib.Stack(30, {R("1"), R("0")}).Code, 15);
    EXPECT_EQ(lib.Stack(30, {R("1"), R("8")}).Code, 0);
    ExpectDelivered(lib, AReal("0.125"));
    EXPECT_EQ(lib.ByName("LN", {R("1")}, 3).Code, 190);
    EXPECT_EQ(lib.Stack(14, {R("9")}).Code, 0);
    ExpectDelivered(lib, AReal("3"));
}

TEST_F(Dispatch, RandomStateBelongsToTheInstance) {
    LoadedLibrary other;
    ASSERT_TRUE(other.loaded);
    lib.Stack(12, {R("0")});
    lib.Stack(12, {R("0")});
    // After two draws here, the other library's first draw must differ from this one and its
    // second must match: both start from the same state and advance apart. With shared state, its
    // second draw would be the fourth overall.
    const DecReal second = lib.ResultReal();
    other.Stack(12, {R("0")});
    EXPECT_NE(other.ResultReal(), second);
    other.Stack(12, {R("0")});
    EXPECT_EQ(other.ResultReal(), second);
}

}  // namespace
}  // namespace decreal::test
