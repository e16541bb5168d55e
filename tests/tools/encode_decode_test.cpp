// decreal encode and decode: numbers read as TONUM reads them, bytes checked before they are shown.

#include <gtest/gtest.h>

#include <vector>

#include "batch/batch.hpp"
#include "records/number_text.hpp"
#include "tests/tools/case_label.hpp"
#include "tests/tools/streams.hpp"
#include "tools/decreal/encode_decode.hpp"

namespace decreal::tool {
namespace {

using test::Ran;

// Runs the command with its output and error streams captured, so a test can check the status and
// both texts. The lambda leaves its first stream unnamed because the command takes its input from
// args alone, and the empty text fills that place.
Ran Encode(std::vector<std::string_view> args) {
    return test::RunWith([&](std::FILE*, std::FILE* out, std::FILE* err) { return RunEncode(args, out, err); }, "");
}
Ran Decode(std::vector<std::string_view> args) {
    return test::RunWith([&](std::FILE*, std::FILE* out, std::FILE* err) { return RunDecode(args, out, err); }, "");
}

// One call takes every argument, so the expected text also fixes the order: one line per argument,
// bytes first. For the positive rows byte 0 is C1 plus the decimal exponent: 0.5 is 5E-01 and gets
// C0, 1.5E-05 gets BC. A negative number has the complement of that byte, so -1 begins with 3E
// where 1 begins with C1. Both 0 and -0 give the single zero, 80 followed by zero bytes.
TEST(Encode, PrintsTheStoredBytesAndTheValueTheyHold) {
    const Ran r =
        Encode({"1", "-1", "0.5", "0", "-0", " 2 ", "+.25", "123456789012345", "0.000000000000000000001", "1.5E-05", "1e-70"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out,
              "C110000000000000  1\n"
              "3E90000000000000  -1\n"
              "C050000000000000  0.5\n"
              "8000000000000000  0\n"
              "8000000000000000  0\n"
              "C120000000000000  2\n"
              "C025000000000000  0.25\n"
              "CF12345678901234  1.2345678901234E+14\n"  // the 15th digit is cut
              "AC10000000000000  1E-21\n"
              "BC15000000000000  1.5E-05\n"
              "8000000000000000  0\n");  // below the smallest real: 0, as TONUM reads it
    EXPECT_EQ(r.Err, "");
}

TEST(Encode, RefusesWhatIsNotANumberAndGoesOn) {
    // The argument with a zero byte is built from a pointer and the length 3, since a plain
    // literal would end at that byte. Its literal is split in two because "\02" would be read as
    // one octal escape.
    const Ran r = Encode({"1e5x", "2", "abc", "", "1.2.3", "-",
                          std::string_view("1\0"
                                           "2",
                                           3),
                          "1000000000000000000000000000000000000000000000000000000000000000"});
    // One refused argument is enough to make the status 1, though the 2 among them is still
    // encoded and printed.
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "C120000000000000  2\n");
    // Refusals come in argument order. The zero byte is shown as \x00 written short of nothing
    // else: the text 1, \x00, 2 stays readable in the message, and the very long number is cut and
    // ended with dots.
    EXPECT_EQ(
        r.Err,
        "decreal encode: '1e5x' is not a number (an optional sign, digits and at most one point, and an exponent such as E-05)\n"
        "decreal encode: 'abc' is not a number (an optional sign, digits and at most one point, and an exponent such as E-05)\n"
        "decreal encode: '' is not a number (an optional sign, digits and at most one point, and an exponent such as E-05)\n"
        "decreal encode: '1.2.3' is not a number (an optional sign, digits and at most one point, and an exponent such as E-05)\n"
        "decreal encode: '-' is not a number (an optional sign, digits and at most one point, and an exponent such as E-05)\n"
        "decreal encode: '1\\x002' is not a number (an optional sign, digits and at most one point, and an exponent such as "
        "E-05)\n"
        "decreal encode: '1000000000000000000000000000000000000000...' is beyond the largest real, 9.9999999999999E+62\n");
    // With no arguments the status is 2, which keeps a wrong command line apart from a refused
    // argument, status 1.
    EXPECT_EQ(Encode({}).Status, 2);
}

TEST(Decode, PrintsExactValues) {
    // The input may be lower case, or have its bytes parted by blanks or colons. FF and 00 are
    // byte 0 of the largest magnitude, positive and negative; 81 is the smallest exponent, 81 - C1
    // = -64 in hex digits read as decimal powers.
    const Ran r = Decode({"C114142135623731", "3e90000000000000", "C1 20 00 00 00 00 00 00", "C1:25:00:00:00:00:00:00",
                          "FF99999999999999", "0000000000000001", "8110000000000000", "DC99999999999998"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "1.4142135623731\n-1\n2\n2.5\n9.9999999999999E+62\n-9.9999999999999E+62\n1E-64\n9.9999999999998E+27\n");
}

struct BadBytes {
    const char* Hex;
    const char* Message;
};

class DecodeRefuses : public testing::TestWithParam<BadBytes> {};

// A refused argument must leave the output empty, so bytes that fail the check are never shown as
// a number.
TEST_P(DecodeRefuses, SayingWhatIsWrong) {
    const Ran r = Decode({GetParam().Hex});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, std::string("decreal decode: ") + GetParam().Message + "\n");
}

// The first five cases have 16 hex digits but break a rule of the stored form; the last four fail
// earlier, by length or by a character that is not hex. Digits are counted from 1 across bytes 1
// to 7, so the low nibble of the last byte is digit 14. The index goes into each label because
// gtest needs distinct test names.
INSTANTIATE_TEST_SUITE_P(
    NotCanonical, DecodeRefuses,
    testing::Values(
        BadBytes{"C1A0000000000000",
                 "C1A0000000000000 is not canonical: a digit is not decimal: a nibble of bytes 1 to 7 is above 9 (digit 1)"},
        BadBytes{"C10000000000000F",
                 "C10000000000000F is not canonical: a digit is not decimal: a nibble of bytes 1 to 7 is above 9 (digit 14)"},
        BadBytes{"C101000000000000", "C101000000000000 is not canonical: not normalised: the first digit of the mantissa is 0"},
        BadBytes{"C100000000000000",
                 "C100000000000000 is not canonical: a zero other than the canonical one: a zero mantissa needs byte 0 = 80"},
        BadBytes{"7F00000000000000",
                 "7F00000000000000 is not canonical: a zero other than the canonical one: a zero mantissa needs byte 0 = 80"},
        BadBytes{"C12", "'C12' is not 16 hex digits (the 8 stored bytes, byte 0 first)"},
        BadBytes{"C1200000000000000", "'C1200000000000000' is not 16 hex digits (the 8 stored bytes, byte 0 first)"},
        BadBytes{"G120000000000000", "'G120000000000000' is not 16 hex digits (the 8 stored bytes, byte 0 first)"},
        BadBytes{"", "'' is not 16 hex digits (the 8 stored bytes, byte 0 first)"}),
    [](const testing::TestParamInfo<BadBytes>& info) { return test::CaseLabel(info.index, info.param.Hex); });

TEST(Decode, GoesOnAfterABadArgument) {
    // The bad argument comes first, so the printed 1 shows that decoding went on after it.
    const Ran r = Decode({"zz", "C110000000000000"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "1\n");
    EXPECT_EQ(Decode({}).Status, 2);
}

TEST(EncodeDecode, RoundTrip) {
    // The numbers have at most 14 digits, the length of the mantissa, so parsing cuts nothing and
    // the value read back must be exactly equal.
    for (const char* number : {"1", "-1", "3.14159", "-0.00012", "98765432109876", "-1.5"}) {
        const Real x = Real::Parse(number).value();
        std::string text;
        EXPECT_TRUE(AppendDecoded(text, x));
        const records::NumberRead back = records::ReadNumber(text);
        // A failed reading ends the test here, before the value is compared.
        ASSERT_EQ(back.Reading, records::NumberReading::Ok) << text;
        EXPECT_EQ(back.Value, x) << number;
    }
}

// decreal batch reads E notation by the same reading (its digits cut as batch cuts plain ones);
// the engine alone, as the vector files run it, reads plain numbers only.
TEST(BatchNumbers, ExponentsAreReadWhereTheToolGivesTheReader) {
    // The two sessions differ only in ReadNumber, so a different answer to the same line comes
    // from the reader that the tool sets.
    batch::Session tool;
    tool.ReadNumber = ReadBatchNumber;
    batch::Session engine;
    // Tool and Engine hold the beginnings of the expected answers, not whole lines. The last row,
    // without an exponent, must give the same bytes in both sessions.
    const struct {
        std::string_view Line, Tool, Engine;
    } cases[] = {
        {"add 1.5E-05 1", "0 C110000150000000", "error"},
        {"copy -2.5e3", "0 3B75000000000000", "error"},
        {"copy 1.23456789012345E2", "0 C312345678901234", "error"},  // cut, as batch cuts plain digits
        {"copy 1E-70", "0 8000000000000000", "error"},
        {"copy 1E63", "error: a decimal real must lie below 1E63", "error"},
        {"copy 1.5E", "error: a real must be 16 hex digits", "error"},
        {"copy 0.5", "0 C050000000000000", "0 C050000000000000"},
    };
    for (const auto& c : cases) {
        std::string out;
        batch::RunLine(tool, c.Line, out);
        EXPECT_TRUE(out.starts_with(c.Tool)) << c.Line << ": " << out;
        // Without this the second check could see the text of the tool's answer.
        out.clear();
        batch::RunLine(engine, c.Line, out);
        EXPECT_TRUE(out.starts_with(c.Engine)) << c.Line << ": " << out;
    }
}

}  // namespace
}  // namespace decreal::tool
