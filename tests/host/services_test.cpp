// The service calls a request makes, argument descriptors and what a result writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/expected_result.hpp"

namespace decreal::test {
namespace {

class Services : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lib.loaded); }
    LoadedLibrary lib;
};

TEST_F(Services, LocateArgumentDepthsFollowTheArgumentTypes) {
    struct Case {
        std::uint8_t Code;
        std::vector<Arg> Args;
        std::vector<int> Depths;
    };
    const Case cases[] = {
        {26, {I(1), I(2)}, {1, 0}},       // integers are taken at the first try
        {26, {R("1"), I(2)}, {1, 1, 0}},  // a real is asked for again
        {26, {I(1), R("2")}, {1, 0, 0}},
        {26, {R("1"), R("2")}, {1, 1, 0, 0}},
        {14, {R("4")}, {0, 0}},
        {24, {R("1"), R("6"), R("2")}, {2, 2, 1, 1, 0, 0}},
        {46, {I(4)}, {0}},  // an integer row asks once
        {22, {T("4")}, {0}},
        {56, {T("4")}, {0}},
        {26, {T("1"), R("2")}, {1, 1}},  // the failing argument ends the fetch
    };
    for (const Case& c : cases) {
        lib.Stack(c.Code, c.Args);
        EXPECT_EQ(lib.LocateDepths(), c.Depths) << int{c.Code};
    }
}

TEST_F(Services, ReleaseComesDirectlyBeforeReturnAndOnlyOnce) {
    lib.Stack(34, {R("3"), I(5)});
    EXPECT_EQ(lib.ServiceNumbers(), (std::vector<int>{4, 4, 4, 3, 2}));
    const auto calls = lib.host.Services();
    EXPECT_EQ(calls[3].In.CX, 2);
    EXPECT_EQ(calls[4].In.AL(), 1);
    EXPECT_EQ(calls[4].In.CX, 8);
    lib.Stack(56, {T("abc")});
    EXPECT_EQ(lib.ServiceNumbers(), (std::vector<int>{4, 6, 3, 2}));
    ExpectDelivered(lib, AReal("3"));  // the sample host's word for a text is its length
}

TEST_F(Services, ServiceCallsSeeTheHostSegmentTheLibrarySegmentAndTheRequestStack) {
    lib.Stack(14, {R("4")});
    for (const auto& call : lib.host.Services()) {
        EXPECT_EQ(call.In.DS, lib.HostData());
        EXPECT_EQ(call.In.ES, lib.LibraryData());
        EXPECT_EQ(call.In.SS, lib.LibraryData());
        EXPECT_EQ(call.In.SP, lib.host.Library().Regs.DX - 8);  // below two far return addresses
        EXPECT_EQ(call.In.BP, platform::SampleHost::RequestBP);
    }
    // ReturnResult points into library memory, which the host reads through ES.
    const auto& ret = lib.host.Services().back();
    EXPECT_EQ(ret.In.SI, 2);
    EXPECT_GE(ret.In.BX, 0x0100);
    EXPECT_LT(ret.In.BX + 8, lib.host.Library().Regs.DX);
}

TEST_F(Services, DirectModeCallsNoServiceSuccessfulOrNot) {
    for (const std::uint8_t code : {1, 15, 29, 31, 57, 59}) {
        lib.Direct(code, lib.PutReal(Num("-4")), lib.PutReal(Num("0"), 1));
        EXPECT_EQ(lib.host.ServiceCount(), 0) << int{code};
    }
}

TEST_F(Services, AReferenceIsFollowedOneLevelForEveryWantedType) {
    EXPECT_EQ(lib.Stack(14, {Ref(R("9"))}).Code, 0);
    ExpectDelivered(lib, AReal("3"));
    EXPECT_EQ(lib.Stack(14, {Ref(I(16))}).Code, 0);
    ExpectDelivered(lib, AReal("4"));
    EXPECT_EQ(lib.Stack(22, {Ref(T("12"))}).Code, 0);
    ExpectDelivered(lib, AReal("12"));
    EXPECT_EQ(lib.Stack(46, {Ref(I(-7))}).Code, 0);
    ExpectDelivered(lib, AReal("-7"));
    // A reference to another type fails as that type would.
    EXPECT_EQ(lib.Stack(14, {Ref(T("9"))}).Code, 12);
    EXPECT_EQ(lib.Stack(22, {Ref(R("9"))}).Code, 14);
}

TEST_F(Services, AReferenceToAReferenceFails) {
    struct Case {
        std::uint8_t Code;
        Arg Target;
        int Error;
    };
    const Case cases[] = {{14, R("9"), 12}, {14, I(9), 12}, {46, I(9), 12}, {22, T("9"), 14}, {58, T("A"), 14}};
    for (const Case& c : cases) {
        EXPECT_EQ(lib.Stack(c.Code, {Ref(Ref(c.Target))}).Code, c.Error) << int{c.Code};
    }
}

TEST_F(Services, OnlyTheLowNibbleOfTheTypeByteCounts) {
    const std::uint16_t nine = *lib.host.StoreBytes(Num("9").Bytes);
    const std::uint16_t text = *lib.host.StoreBytes(std::vector<std::uint8_t>{'2', '5', 0});
    struct Case {
        std::uint8_t Code;
        Arg Argument;
        Expected Result;
    };
    const Case cases[] = {
        {14, Raw(0x13, 16), AReal("4")},   {14, Raw(0xF3, 16), AReal("4")},    {46, Raw(0x83, 0xFFFE), AReal("-2")},
        {14, Raw(0x21, nine), AReal("3")}, {22, Raw(0x54, text), AReal("25")}, {14, Raw(0x02, 16), AnInteger(0)},
    };
    for (const Case& c : cases) {
        lib.host.ClearArguments();
        lib.host.StoreBytes(Num("9").Bytes);
        lib.host.StoreBytes(std::vector<std::uint8_t>{'2', '5', 0});
        lib.Push(c.Argument);
        lib.host.Request(c.Code, 0, 1, 0);
        ExpectDelivered(lib, c.Result);
    }
    // The same for a reference's own type byte and for its target's.
    lib.host.ClearArguments();
    const std::uint16_t target = *lib.host.StoreDescriptor(0x93, 25);
    lib.host.PushDescriptor(0xA7, static_cast<std::uint16_t>(target + 2));
    lib.host.Request(14, 0, 1, 0);
    ExpectDelivered(lib, AReal("5"));
}

TEST_F(Services, AnIntegerArgumentIsSigned) {
    lib.Stack(26, {I(65535), I(0)});
    ExpectDelivered(lib, AReal("-1"));
    lib.Stack(26, {I(5), R("0")});
    const DecReal fromInteger = lib.ResultReal();
    lib.Stack(26, {R("5"), R("0")});
    EXPECT_EQ(lib.ResultReal(), fromInteger);
}

TEST_F(Services, ResultSizes) {
    // Text: stack mode gives the length, direct mode writes the terminator too.
    lib.Stack(24, {R("1.5"), R("5"), R("2")});
    EXPECT_EQ(lib.host.Result().Size, 5);
    lib.Direct(25, lib.PutReal(Num("1.5")), 0x0302);
    EXPECT_EQ(lib.Written().size(), 6u);
    // An Integer writes exactly 2 bytes, a Real 8.
    lib.Direct(29, lib.PutReal(Num("1")), lib.PutReal(Num("2"), 1));
    EXPECT_EQ(lib.Written().size(), 2u);
    lib.Direct(27, lib.PutReal(Num("1")), lib.PutReal(Num("2"), 1));
    EXPECT_EQ(lib.Written().size(), 8u);
}

TEST_F(Services, ATextArgumentIsCutAfter255Bytes) {
    const std::string digits = std::string("1").append(299, '0');
    lib.Stack(58, {T(digits)});
    ExpectDelivered(lib, AReal("49"));
    // TONUM reads only the first 255 digits: 1E254, beyond the range; with a point after
    // them the value stays below it.
    EXPECT_EQ(lib.Stack(22, {T("0." + std::string(253, '0') + "17")}).Code, 0);
    ExpectDelivered(lib, AReal("0"));  // the 1 is the 256th byte
    EXPECT_EQ(lib.Stack(22, {T("0." + std::string(252, '0') + "17")}).Code, 0);
    ExpectDelivered(lib, AReal("0." + std::string(252, '0') + "1"));
    // Direct mode copies 255 bytes whatever the text's length, and stops there too.
    lib.Direct(23, lib.PutText("0." + std::string(253, '0') + "17"));
    EXPECT_EQ(HexOf(lib.Written()), HexOf(AReal("0").Bytes()));
}

TEST_F(Services, EmptyTextsAndCharacters) {
    lib.Stack(58, {T("")});
    ExpectDelivered(lib, AReal("0"));
    lib.Stack(54, {R("0")});
    ExpectDelivered(lib, AText(" "));
    lib.Stack(54, {R("256")});
    ExpectDelivered(lib, AText(" "));
    lib.Stack(54, {R("321")});
    ExpectDelivered(lib, AText("A"));
}

}  // namespace
}  // namespace decreal::test
