// decreal pack and dump: records written and read back, odd layouts, bad lines, bad files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/dump_pack.hpp"

namespace decreal::tool {
namespace {

using test::Ran;

Ran Pack(std::string_view input, std::vector<std::string_view> args = {}) {
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack(args, in, out, err, false); },
                         input);
}
Ran Dump(std::string_view file, std::vector<std::string_view> options = {}) {
    std::vector<std::string_view> args{"-"};
    args.insert(args.end(), options.begin(), options.end());
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, file);
}
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes) s += static_cast<char>(b);
    return s;
}

const std::string kOne = Bytes({0xC1, 0x10, 0, 0, 0, 0, 0, 0});
const std::string kMinusTwoAndAHalf = Bytes({0x3E, 0x75, 0, 0, 0, 0, 0, 0});
const std::string kBadDigit = Bytes({0xC1, 0xA0, 0, 0, 0, 0, 0, 0});

TEST(Pack, WritesNumbersAndHexAsRecords) {
    const Ran r = Pack("1\n  -2.5\r\n\n# a comment\nC1A0000000000000\n  # indented comment\n1");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Out, kOne + kMinusTwoAndAHalf + kBadDigit + kOne);  // hex is written as it stands
}

TEST(Pack, ReportsBadLinesWithTheirNumbersAndKeepsTheRest) {
    const Ran r = Pack("1\nabc\n1e5\n1" + std::string(70, '0') + "\n" + std::string(5000, '7') + "\n-2.5\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, kOne + kMinusTwoAndAHalf);
    EXPECT_EQ(r.Err,
              "decreal pack: <stdin>:2: 'abc' is neither 16 hex digits nor a number (an optional sign, digits and at most one point)\n"
              "decreal pack: <stdin>:3: '1e5' is neither 16 hex digits nor a number (an optional sign, digits and at most one point)\n"
              "decreal pack: <stdin>:4: '1000000000000000000000000000000000000000...' is beyond the largest real, 9.9999999999999E+62\n"
              "decreal pack: <stdin>:5: longer than 4096 bytes\n");
}

TEST(Pack, RefusesATerminalAndUnknownOptions) {
    EXPECT_EQ(test::RunWith([](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack({}, in, out, err, true); }, "1\n").Status, 2);
    EXPECT_EQ(Pack("1\n", {"--bogus"}).Status, 2);
    const Ran missing = Pack("", {"/nonexistent/reals.txt"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("cannot read '/nonexistent/reals.txt'"), std::string::npos);
}

TEST(Dump, ListsOffsetBytesAndValue) {
    const Ran r = Dump(kOne + kMinusTwoAndAHalf + kBadDigit);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out,
              "0  C110000000000000  1\n"
              "8  3E75000000000000  -2.5\n"
              "16  C1A0000000000000  not canonical: a digit is not decimal: a nibble of bytes 1 to 7 is above 9 (digit 1)\n");
}

TEST(Dump, ReadsRealsOutOfLongerRecords) {
    // A 4-byte header, then 12-byte records: 2 bytes, the real, 2 bytes.
    const std::string file = "HEAD" + ("ab" + kOne + "cd") + ("ef" + kMinusTwoAndAHalf + "gh") + ("ij" + kOne + "kl");
    EXPECT_EQ(Dump(file, {"--offset", "6", "--stride", "12"}).Out,
              "6  C110000000000000  1\n18  3E75000000000000  -2.5\n30  C110000000000000  1\n");
    EXPECT_EQ(Dump(file, {"--offset", "0x6", "--stride", "0xC", "--count", "2"}).Out,
              "6  C110000000000000  1\n18  3E75000000000000  -2.5\n");
    EXPECT_EQ(Dump(file, {"--count", "0"}).Out, "");
    EXPECT_EQ(Dump(file, {"--offset", "1000"}).Out, "");
}

TEST(Dump, SaysWhenTheFileEndsInsideARecord) {
    const Ran r = Dump(kOne + "abc");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "0  C110000000000000  1\n");
    EXPECT_EQ(r.Err, "decreal dump: - ends inside a record: 3 byte(s) at offset 8\n");
}

struct BadDumpLine {
    std::vector<std::string_view> Args;
    const char* Message;
};

TEST(Dump, RefusesABadCommandLine) {
    const std::vector<BadDumpLine> cases{
        {{}, "give the FILE to read"},
        {{"a", "b"}, "give one FILE"},
        {{"a", "--stride", "4"}, "--stride is at least 8, the size of a record"},
        {{"a", "--offset"}, "--offset needs a number (decimal, or hex after 0x)"},
        {{"a", "--count", "-1"}, "--count needs a number (decimal, or hex after 0x)"},
        {{"a", "--count", "99999999999999999999999"}, "--count needs a number (decimal, or hex after 0x)"},
        {{"a", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const BadDumpLine& c : cases) {
        const Ran r = test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(c.Args, in, out, err); }, "");
        EXPECT_EQ(r.Status, 2) << c.Message;
        EXPECT_EQ(r.Err, std::string("decreal dump: ") + c.Message + " (see 'decreal help dump')\n");
    }
}

TEST(Dump, ReportsAFileItCannotRead) {
    for (const std::string_view path : {"/nonexistent/data.bin", "/"}) {
        const std::vector<std::string_view> args{path};
        const Ran r = test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, "");
        EXPECT_EQ(r.Status, 1) << path;
        EXPECT_EQ(r.Out, "");
        EXPECT_FALSE(r.Err.empty());
    }
}

TEST(PackDump, RoundTrip) {
    const Ran packed = Pack("3.14159\n-0.00012\n98765432109876\n0\n");
    ASSERT_EQ(packed.Status, 0);
    const Ran dumped = Dump(packed.Out);
    EXPECT_EQ(dumped.Status, 0);
    EXPECT_EQ(dumped.Out,
              "0  C131415900000000  3.14159\n"
              "8  4288000000000000  -0.00012\n"
              "16  CE98765432109876  98765432109876\n"
              "24  8000000000000000  0\n");
}

}  // namespace
}  // namespace decreal::tool
