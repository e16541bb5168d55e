// decreal pack and dump: records written and read back, odd layouts, bad lines, bad files.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "tests/tools/streams.hpp"
#include "tools/decreal/dump_pack.hpp"
#include "tools/decreal/encode_decode.hpp"

namespace decreal::tool {
namespace {

using test::Ran;

// Without args RunPack reads its default form, one number or r: token on a line.
Ran Pack(std::string_view input, std::vector<std::string_view> args = {}) {
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack(args, in, out, err, false); },
                         input);
}
// The "-" comes before the options here; RunDump takes the file name on either side of them.
Ran Dump(std::string_view file, std::vector<std::string_view> options = {}) {
    std::vector<std::string_view> args{"-"};
    args.insert(args.end(), options.begin(), options.end());
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, file);
}
// Takes ints so that values above 0x7F can stand in the braces without a narrowing error, and adds
// the bytes one at a time, so zeros are kept.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes) s += static_cast<char>(b);
    return s;
}

// A positive real is stored as 0x80 | (exponent + 64) and then 14 decimal digits, for 0.DIGITS x
// 10^exponent. 1 is 0.1 x 10^1, so the first byte is 0x80 | 65 = C1 and the digits start with 10.
const std::string kOne = Bytes({0xC1, 0x10, 0, 0, 0, 0, 0, 0});
const std::string kMinusTwoAndAHalf = Bytes({0x3E, 0x75, 0, 0, 0, 0, 0, 0});
const std::string kBadDigit = Bytes({0xC1, 0xA0, 0, 0, 0, 0, 0, 0});

TEST(Pack, WritesNumbersAndMarkedBytesAsRecords) {
    // Empty lines and comments, indented ones too, give no record. Spaces before a number and the
    // CR of a CR LF are ignored, and the last line counts without a line end.
    const Ran r = Pack("1\n  -2.5\r\n\n# a comment\nr:C1A0000000000000\n  # indented comment\n1");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Out, kOne + kMinusTwoAndAHalf + kBadDigit + kOne);  // bytes are written as they stand
}

TEST(Pack, StopsAtTheFirstBadLineWithEveryRecordBeforeItWritten) {
    const std::string input = "1\nabc\n1e5x\n1" + std::string(70, '0') + "\n" + std::string(5000, '7') + "\n-2.5\n";
    const Ran r = Pack(input);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, kOne);
    EXPECT_EQ(
        r.Err,
        "decreal pack: <stdin>:2: 'abc' is neither a number (an optional sign, digits and at most one point, and an exponent "
        "such as E-05) nor r: and 16 hex digits\n"
        "decreal pack: stopped there: the 1 record(s) before it are written, nothing after it (--placeholder VALUE writes "
        "VALUE in place of each such line and goes on)\n");
}

// Each of the four bad lines gives one record of 8 bytes, so -2.5 is still the sixth record, at
// offset 40. The status stays 1 although all lines were handled. Long tokens are shortened in the
// message, and a line over 4096 bytes is not quoted at all.
TEST(Pack, APlaceholderTakesTheBadLinesPlaceSoNoRecordMoves) {
    const std::string input = "1\nabc\n1e5x\n1" + std::string(70, '0') + "\n" + std::string(5000, '7') + "\n-2.5\n";
    const Ran r = Pack(input, {"--placeholder", "r:FFFFFFFFFFFFFFFF"});
    const std::string placeholder(8, '\xFF');
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, kOne + placeholder + placeholder + placeholder + placeholder + kMinusTwoAndAHalf);
    EXPECT_EQ(
        r.Err,
        "decreal pack: <stdin>:2: 'abc' is neither a number (an optional sign, digits and at most one point, and an exponent "
        "such as E-05) nor r: and 16 hex digits\n"
        "decreal pack: <stdin>:3: '1e5x' is neither a number (an optional sign, digits and at most one point, and an exponent "
        "such as E-05) nor r: and 16 hex digits\n"
        "decreal pack: <stdin>:4: '1000000000000000000000000000000000000000...' is beyond the largest real, 9.9999999999999E+62\n"
        "decreal pack: <stdin>:5: longer than 4096 bytes\n"
        "decreal pack: 4 line(s) written as the placeholder\n");
    // The placeholder has to be a valid token itself, and it is checked as part of the command
    // line, hence status 2.
    EXPECT_EQ(Pack("1\n", {"--placeholder", "x"}).Status, 2);
    // A placeholder may be a number too. Zero is stored as 80 and seven zero bytes.
    EXPECT_EQ(Pack("1\nx\n", {"--placeholder", "0"}).Out, kOne + Bytes({0x80, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Pack, RefusesLostDigitsUnlessToldToCutAndCountsWhatItCut) {
    const Ran refused = Pack("1\n123456789012345\n1E-70\n");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out, kOne);
    EXPECT_NE(
        refused.Err.find("<stdin>:2: '123456789012345' has more than the 14 significant digits a real holds (--cut reads it as "
                         "TONUM does, and counts it)"),
        std::string::npos)
        << refused.Err;
    // 123456789012345 has 15 digits: the last one is dropped, and the exponent 15 gives the first
    // byte 0x80 | 79 = CF. 1E-70 is below 1E-65 and becomes 0. 1.5E-05 fits, so just two values
    // are counted.
    const Ran cut = Pack("1\n123456789012345\n1E-70\n1.5E-05\n", {"--cut"});
    EXPECT_EQ(cut.Status, 0);
    EXPECT_EQ(cut.Out, kOne + Bytes({0xCF, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}) + Bytes({0x80, 0, 0, 0, 0, 0, 0, 0}) +
                           Bytes({0xBC, 0x15, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(
        cut.Err,
        "decreal pack: 2 value(s) cut as TONUM cuts them (--cut): digits after the 14th dropped, or below 1E-65 read as 0\n");
}

// All 1001 lines are bad for the plain format. Without a placeholder the run ends at the header
// line, with one line for the refusal and one that says it stopped.
TEST(Pack, InputThatLooksLikeCsvStopsWithAHint) {
    std::string csv = "offset,hex,value\n";
    for (int k = 0; k < 1000; ++k) csv += std::to_string(8 * k) + ",C110000000000000,1\n";
    const Ran r = Pack(csv);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 2) << r.Err;
    EXPECT_NE(r.Err.find("for CSV or TSV give --format csv or --format tsv"), std::string::npos) << r.Err;
    // With a placeholder each line could be replaced, and the output would be a long file of
    // zeros. Pack gives up at the fifth such line instead, after four placeholders of 8 bytes.
    const Ran placeholder = Pack(csv, {"--placeholder", "0"});
    EXPECT_EQ(std::count(placeholder.Err.begin(), placeholder.Err.end(), '\n'), 7) << placeholder.Err;  // 5, the stop, the count
    EXPECT_EQ(placeholder.Out.size(), 4 * 8u);                                                          // stopped at the fifth
    EXPECT_NE(placeholder.Err.find("stopped: the lines hold commas or tabs"), std::string::npos);
}

// A header of one name that holds the other format's separator: the format is named.
TEST(Pack, AHeaderOfTheOtherFormatGetsAHint) {
    // Read as TSV, the header line has no tab and is one single name, commas included. That is how
    // the wrong format can be recognised.
    const Ran tsv = Pack("offset,hex,value\n0,C110000000000000,1\n", {"--format", "tsv"});
    EXPECT_EQ(tsv.Status, 1);
    EXPECT_NE(tsv.Err.find("no column 'value' in the header ('offset,hex,value': it holds commas: give --format csv)"),
              std::string::npos)
        << tsv.Err;
    const Ran csv = Pack("offset\thex\tvalue\n0\tC110000000000000\t1\n", {"--format", "csv"});
    EXPECT_NE(csv.Err.find(": it holds tabs: give --format tsv)"), std::string::npos) << csv.Err;
}

// dump's listing, piped into pack as it stands, is refused with the way to pack it.
TEST(Pack, TheListingOfDumpStopsWithAHint) {
    const Ran r = Pack(Dump(kOne + kMinusTwoAndAHalf).Out);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("<stdin>:1: '0  C110000000000000  1' is neither a number"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("(a line of dump's listing, which is for reading: 'decreal dump --format csv FILE | decreal pack "
                         "--format csv' packs the reals again)"),
              std::string::npos)
        << r.Err;
    // An offset and a value without the 16 hex digits between them are not a line of the listing,
    // so the hint must not appear.
    EXPECT_EQ(Pack("12  1.5\n").Err.find("dump's listing"), std::string::npos);
}

TEST(Pack, RefusesATerminalAndUnknownOptions) {
    // The last argument says that the input is a terminal. The input itself would be fine, so the
    // status 2 comes from that alone.
    EXPECT_EQ(test::RunWith([](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack({}, in, out, err, true); }, "1\n")
                  .Status,
              2);
    EXPECT_EQ(Pack("1\n", {"--bogus"}).Status, 2);
    const Ran missing = Pack("", {"/nonexistent/reals.txt"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("cannot read '/nonexistent/reals.txt'"), std::string::npos);
    // A directory opens but cannot be read: that alone is reported, in every format.
    for (const std::string_view format : {"lines", "csv", "tsv"}) {
        // The message is compared whole: the read error must not be followed by a second
        // complaint, such as a missing header row in CSV, that only results from having read
        // nothing.
        const Ran directory = Pack("", {"--format", format, "/"});
        EXPECT_EQ(directory.Status, 1) << format;
        EXPECT_EQ(directory.Err, "decreal pack: reading /: Is a directory\n") << format;
    }
}

// In the listing a real that is not canonical is no failure. The reason stands in the place of the
// value and the status is 0, while the data formats stop there unless told to be lenient.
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
    // The first real is at 4 + 2 = 6 and the next ones 12 bytes further on, at 18 and 30. The 2
    // bytes after the last real end the file at byte 40.
    EXPECT_EQ(Dump(file, {"--offset", "6", "--stride", "12"}).Out,
              "6  C110000000000000  1\n18  3E75000000000000  -2.5\n30  C110000000000000  1\n");
    EXPECT_EQ(Dump(file, {"--offset", "0x6", "--stride", "0xC", "--count", "2"}).Out,
              "6  C110000000000000  1\n18  3E75000000000000  -2.5\n");
    EXPECT_EQ(Dump(file, {"--count", "0"}).Out, "");
    // An offset equal to the size of the file is allowed and lists nothing; one beyond it is an
    // error.
    EXPECT_EQ(Dump(file, {"--offset", "40"}).Status, 0);  // at the end: no record
    const Ran past = Dump(file, {"--offset", "1000"});
    EXPECT_EQ(past.Status, 1);
    EXPECT_EQ(past.Out, "");
    EXPECT_EQ(past.Err, "decreal dump: <stdin> ends at byte 40, before --offset 1000\n");
}

// The whole records before the cut are still listed. The 3 bytes left over at offset 8 are
// reported and not decoded.
TEST(Dump, SaysWhenTheFileEndsInsideARecord) {
    const Ran r = Dump(kOne + "abc");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "0  C110000000000000  1\n");
    EXPECT_EQ(r.Err, "decreal dump: <stdin> ends inside a record: 3 byte(s) at offset 8\n");
}

// A complete argument list and the message it must bring. The Dump helper adds "-" to what it is
// given, so a missing or a second file name can only be tested with lists passed to RunDump
// directly.
struct BadDumpLine {
    std::vector<std::string_view> Args;
    const char* Message;
};

TEST(Dump, RefusesABadCommandLine) {
    // Kept in a variable because the cases hold views: a temporary string would be gone before the
    // loop reads it.
    const std::string longOption = "--" + std::string(1000, 'x');
    const std::vector<BadDumpLine> cases{
        {{}, "give the FILE to read"},
        {{"a", "b"}, "give one FILE"},
        {{"a", "--stride", "4"}, "--stride is at least 8, the size of a record"},
        {{"a", "--offset"}, "option '--offset' needs a value"},
        {{"a", "--count", "-1"}, "--count needs a number (decimal, or hex after 0x), not '-1'"},
        {{"a", "--count=99999999999999999999999"},
         "--count needs a number (decimal, or hex after 0x), not '99999999999999999999999'"},
        {{"a", "--bogus"}, "unknown option '--bogus'"},
        {{"a", longOption}, "unknown option '--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    };
    // The file called "a" need not exist. The error text is compared whole, so the command line
    // must be refused before a missing file could be reported.
    for (const BadDumpLine& c : cases) {
        const Ran r =
            test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(c.Args, in, out, err); }, "");
        EXPECT_EQ(r.Status, 2) << c.Message;
        EXPECT_EQ(r.Err, std::string("decreal dump: ") + c.Message + " (see 'decreal help dump')\n");
    }
}

// The first path cannot be opened, and the second is a directory, which can be opened but not
// read. Both must end with status 1 and some message, not as an empty file with status 0.
TEST(Dump, ReportsAFileItCannotRead) {
    for (const std::string_view path : {"/nonexistent/data.bin", "/"}) {
        const std::vector<std::string_view> args{path};
        const Ran r =
            test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, "");
        EXPECT_EQ(r.Status, 1) << path;
        EXPECT_EQ(r.Out, "");
        EXPECT_FALSE(r.Err.empty());
    }
}

// The third number uses all 14 digits, so nothing may be lost at full precision: its exponent 14
// gives 0x80 | 78 = CE, and the digits follow unchanged.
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

// Sixteen hex digits could be a number or stored bytes: pack wants bytes marked r: and refuses
// the unmarked form, batch always reads them as bytes (its vector files are written so).
struct SixteenDigits {
    const char* Token;
    const char* Packed;   // the record's bytes in hex, or the start of pack's message
    const char* Batched;  // what `copy TOKEN` prints
};

const std::vector<SixteenDigits>& SixteenDigitCases() {
    // In the forms with a point or a sign the token is a number of 16 digits, of which --cut keeps
    // 14. The exponent 16 gives the first byte 0x80 | 80 = D0. For the minus sign D0 becomes 2F
    // and 12345678901234 becomes its ten's complement, 87654321098766. Tokens with a letter cannot
    // be numbers, so pack words that refusal differently.
    static const std::vector<SixteenDigits> cases{
        {"1234567890123456",
         "could be a number or 16 hex digits: write r:1234567890123456 for the stored bytes, or 1234567890123456. for the number",
         "0 1234567890123456"},
        {"4400000000000000", "could be a number or 16 hex digits: write r:4400000000000000", "0 4400000000000000"},
        {"C114142135623731", "is 16 hex digits: write r:C114142135623731 for the stored bytes", "0 C114142135623731"},
        {"c114142135623731", "is 16 hex digits: write r:C114142135623731 for the stored bytes", "0 C114142135623731"},
        {"r:4400000000000000", "4400000000000000", "0 4400000000000000"},  // bytes as they stand
        {"r:C1 14 14 21 35 62 37 31", "C114142135623731", "error: r: takes 16 hex digits, the stored bytes"},
        {"r:C114", "is not r: and 16 hex digits", "error: r: takes 16 hex digits, the stored bytes"},
        {"1234567890123456.", "D012345678901234", "0 D012345678901234"},  // a point makes it a number
        {"+1234567890123456", "D012345678901234", "0 D012345678901234"},  // and so does a sign
        {"-1234567890123456", "2F87654321098766", "0 2F87654321098766"},
        {"123456789012345", "CF12345678901234", "0 CF12345678901234"},    // 15 digits: only a number
        {"12345678901234567", "D112345678901234", "0 D112345678901234"},  // 17 digits: only a number
    };
    return cases;
}

TEST(SixteenDigits, PackRefusesThemUnlessMarked) {
    for (const SixteenDigits& c : SixteenDigitCases()) {
        const Ran r = Pack(std::string(c.Token) + "\n", {"--cut"});  // the 15 and 17 digit numbers are cut
        std::string hex;
        batch::AppendHex(hex, std::span(reinterpret_cast<const std::uint8_t*>(r.Out.data()), r.Out.size()));
        // The status decides how Packed is read: as the bytes of the record if pack accepted the
        // token, otherwise as part of its message. A refused token must leave no output.
        if (r.Status == 0) {
            EXPECT_EQ(hex, c.Packed) << c.Token;
        } else {
            EXPECT_EQ(r.Out, "") << c.Token;
            EXPECT_NE(r.Err.find(c.Packed), std::string::npos) << c.Token << ": " << r.Err;
        }
    }
}

// Goes through the same table, so a change to either tool's rules shows up against the other's.
// The spaced form of r: is one that pack accepts and batch refuses.
TEST(SixteenDigits, BatchReadsThemAsBytes) {
    batch::Session session;
    for (const SixteenDigits& c : SixteenDigitCases()) {
        std::string out;
        batch::RunLine(session, "copy " + std::string(c.Token), out);
        EXPECT_EQ(out, c.Batched) << c.Token;
    }
}

// A plain decimal (no exponent) for 0.DIGITS x 10^exponent.
std::string PlainDecimal(bool negative, const std::string& digits, int exponent) {
    std::string text = negative ? "-" : "";
    // The number is an integer here and is filled up with zeros. With 14 digits and the exponent
    // 16 this gives 16 digits without a point, the form that pack finds ambiguous.
    if (exponent >= static_cast<int>(digits.size()))
        return text + digits + std::string(static_cast<std::size_t>(exponent) - digits.size(), '0');
    // The point goes after the first exponent digits: with the exponent 3, 12345678901234 becomes
    // 123.45678901234.
    if (exponent > 0)
        return text + digits.substr(0, static_cast<std::size_t>(exponent)) + "." +
               digits.substr(static_cast<std::size_t>(exponent));
    // For an exponent of 0 or less, zeros come between the point and the digits: -2 gives
    // 0.0012345678901234.
    return text + "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
}

TEST(PackDump, RandomValuesWrittenAsDecimalsComeBackUnchangedOrAreRefused) {
    std::mt19937 random(20261224);
    std::string input;
    std::vector<Real> expected;
    int ambiguous = 0;
    for (int k = 0; k < 4000; ++k) {
        std::string digits(14, '0');
        Real::Bytes bytes{};
        // The first digit is 1 to 9, because a canonical real does not start with 0.
        for (std::size_t d = 0; d < 14; ++d) digits[d] = static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
        // The exponents otherwise run from -64 to 63, the whole range of the first byte.
        const int exponent = k % 50 == 0 ? 16 : static_cast<int>(random() % 128) - 64;  // 16: the 16-digit integers
        const bool negative = random() % 2 == 1;
        bytes[0] = static_cast<std::uint8_t>(0x80 | (exponent + 64));
        for (std::size_t b = 1; b < 8; ++b) {
            // Byte b holds the digits 2b-2 and 2b-1: byte 1 the first two, byte 7 the last two.
            // The expected bytes are thus built by hand and not by the parser under test.
            bytes[b] = static_cast<std::uint8_t>((digits[2 * b - 2] - '0') << 4 | (digits[2 * b - 1] - '0'));
        }
        const Real positive = Real::FromBytes(bytes);
        const std::string text = PlainDecimal(negative, digits, exponent);
        input += text + "\n";
        // A minus sign makes the same 16 digits a number, so only the positive ones are refused.
        // The expected record is then the placeholder's eight FF bytes, which keeps record k at
        // offset 8k.
        if (!negative && exponent == 16) {  // refused, and written as the placeholder
            ++ambiguous;
            expected.push_back(Real::FromBytes(Real::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
            continue;
        }
        expected.push_back(negative ? Negate(positive).value() : positive);
    }
    const Ran packed = Pack(input, {"--placeholder", "r:FFFFFFFFFFFFFFFF"});
    EXPECT_EQ(packed.Status, ambiguous > 0 ? 1 : 0);
    int refused = 0;
    // Counts the refusals in the messages. The ++at steps past the start of the last match,
    // without which find would return it again for ever.
    for (std::size_t at = 0; (at = packed.Err.find("could be a number or 16 hex digits", at)) != std::string::npos; ++at)
        ++refused;
    EXPECT_EQ(refused, ambiguous);
    EXPECT_EQ(std::count(packed.Err.begin(), packed.Err.end(), '\n'), ambiguous + 1);  // and the count of placeholders
    const Ran dumped = Dump(packed.Out);
    // Builds the whole listing from the expected reals, offsets included, so a record that is
    // missing, moved or changed makes the comparison fail. The placeholder records go through
    // AppendDecoded like the rest.
    std::string want;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        want += std::to_string(8 * k) + "  ";
        batch::AppendHex(want, expected[k].ToBytes());
        want += "  ";
        AppendDecoded(want, expected[k]);
        want += "\n";
    }
    EXPECT_EQ(dumped.Out, want);
}

}  // namespace
}  // namespace decreal::tool
