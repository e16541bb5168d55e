// The data formats of dump and pack: CSV and TSV fields, record layouts with named fields,
// each output format, the stops and --lenient, and CSV and TSV read back by pack.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include <random>
#include <string>
#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/delimited.hpp"
#include "tools/decreal/dump_pack.hpp"
#include "tools/decreal/record_fields.hpp"

namespace decreal::tool {
namespace {

using test::Ran;
using namespace std::string_view_literals;

// The final false tells RunPack that its input is not a terminal. With true it refuses to read and
// returns 2.
Ran Pack(std::string_view input, std::vector<std::string_view> args = {}) {
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack(args, in, out, err, false); },
                         input);
}
// Takes options by value so that "-" can be added without touching the caller's vector. The "-"
// makes RunDump read the stream that holds file, which its messages call <stdin>.
Ran Dump(std::string_view file, std::vector<std::string_view> options) {
    options.push_back("-");
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(options, in, out, err); }, file);
}
// The stored form of a number. The bytes are copied within the one expression, while what ToBytes
// returned is still alive. The number must be one that Parse accepts, as the result is taken
// without a check.
std::string Real8(std::string_view number) {
    return std::string(reinterpret_cast<const char*>(Real::Parse(number).value().ToBytes().data()), 8);
}

const std::string kOne = Real8("1");
// The length is given because the literal holds zero bytes; without it the string would end after
// two. The first digit nibble is A, which is not decimal, so the real is not canonical.
const std::string kBadDigit = std::string("\xC1\xA0\0\0\0\0\0\0", 8);

// Records of 20 bytes: 4 bytes of account number, a balance at 4, a rate at 12.
std::string Account(const std::string& number, const std::string& balance, const std::string& rate) {
    // Just the first 4 bytes of number are used. With 8 bytes each for the other two, the balance
    // lies at 4 to 11 and the rate at 12 to 19.
    return number.substr(0, 4) + balance + rate;
}
// Two records, starting at 0 and 20, so the balances are at bytes 4 and 24 and the rates at 12 and
// 32.
const std::string kAccounts =
    Account("0001", Real8("1520.75"), Real8("0.035")) + Account("0002", Real8("-310.5"), Real8("0.000015"));
const std::vector<std::string_view> kAccountFields{"--stride", "20", "--field", "balance:4", "--field", "rate:12"};

// Works on a copy of a, so shared lists such as kAccountFields stay as they are from test to test.
std::vector<std::string_view> With(std::vector<std::string_view> a, std::initializer_list<std::string_view> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A comma, a quote, an LF and a CR each force quotes, and a quote inside is doubled. The CR counts
// by itself because the reader ends a record at a lone CR.
TEST(Delimited, QuotesACsvFieldOnlyWhereItMust) {
    const struct {
        std::string_view Field, Csv;
    } cases[] = {{"1.5E-05", "1.5E-05"},
                 {"", ""},
                 {"a,b", "\"a,b\""},
                 {"say \"hi\"", "\"say \"\"hi\"\"\""},
                 {"two\nlines", "\"two\nlines\""},
                 {"cr\r", "\"cr\r\""}};
    for (const auto& c : cases) {
        std::string out;
        AppendField(out, Delimited::Csv, c.Field);
        EXPECT_EQ(out, c.Csv) << c.Field;
    }
}

// One input with what ReadAll must return for it. Next leaves no fields for a malformed record,
// which is why such a record shows up as an empty one.
struct ReadCase {
    std::string Input;
    std::vector<std::vector<std::string>> Records;  // an empty record stands for a malformed one
    std::string_view Error;                         // the first error
};

// Goes on until Next returns false, even after an error, and keeps a record for each call. This
// shows whether the reader gives anything after a malformed record. An error is stored only while
// firstError is empty, so the caller must pass in an empty string.
std::vector<std::vector<std::string>> ReadAll(std::string_view input, Delimited format, std::string& firstError) {
    test::Stream in(input);
    ByteStream bytes(in.get());
    DelimitedReader reader(bytes, format);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    std::string error;
    while (reader.Next(fields, error)) {
        if (!error.empty() && firstError.empty()) firstError = error;
        records.push_back(fields);
    }
    return records;
}

TEST(Delimited, ReadsCsvRecordsAsPythonsStrictReaderDoes) {
    // In the case that uses it, a line end and a comma follow these 200000 characters inside the
    // quotes. A reader that lost track of the open quote on the way would split the record there.
    const std::string longField(200000, 'y');
    const std::vector<ReadCase> cases{
        {"a,b\r\n1,2\n", {{"a", "b"}, {"1", "2"}}, ""},
        {"\"a,b\",\"say \"\"hi\"\"\",\n", {{"a,b", "say \"hi\"", ""}}, ""},
        {"\"two\r\nlines\",x\ny\n", {{"two\r\nlines", "x"}, {"y"}}, ""},  // a quoted line end kept as it stands
        {",,\n", {{"", "", ""}}, ""},
        {"a\r\rb\n\n\nc", {{"a"}, {"b"}, {"c"}}, ""},  // a lone CR ends a record; empty lines are none
        {"a\"b\",c\n", {{"a\"b\"", "c"}}, ""},         // a quote inside an unquoted field is a character
        {"\"\"\n", {{""}}, ""},
        {"x,\"" + longField + "\n7,99\"\n10\n", {{"x", longField + "\n7,99"}, {"10"}}, ""},  // any length
        {"\xEF\xBB\xBF\"a\",b\n", {{"a", "b"}}, ""},  // a byte order mark, then a quoted field
        {"\xEF\xBB,b\n", {{"\xEF\xBB", "b"}}, ""},    // the start of one is text
        {"\"open\n", {{}}, "a quoted field (field 1) is not closed before the end of the input"},
        {"\"a\"b,c\nok\n", {{}}, "text after the closing quote of field 1"},  // and nothing after it is read
    };
    for (const ReadCase& c : cases) {
        std::string error;
        // Compared inside EXPECT_TRUE, so that a failure does not print a field of 200000
        // characters. The message shows the first 40 bytes of the input instead.
        EXPECT_TRUE(ReadAll(c.Input, Delimited::Csv, error) == c.Records) << c.Input.substr(0, 40);
        EXPECT_EQ(error, c.Error) << c.Input.substr(0, 40);
    }
}

TEST(Delimited, SplitsTsvAtTabsAlone) {
    std::string error;
    // In TSV a quote and a comma are ordinary characters, so the quotes stay in the field. The tab
    // before the line end opens one more field, which is empty.
    EXPECT_EQ(ReadAll("a\tb\n\"q,\"\t\n", Delimited::Tsv, error),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"\"q,\"", ""}}));
    EXPECT_EQ(error, "");
}

TEST(RecordFields, ReadsNameAndOffset) {
    RecordField f;
    std::string error;
    // The offset may be decimal or hex after 0x: 0x10 is 16.
    ASSERT_TRUE(ParseField("balance_2:0x10", f, error));
    EXPECT_EQ(f.Name, "balance_2");
    EXPECT_EQ(f.Offset, 16u);
    // The sv suffix keeps the length of each literal, so the last one reaches ParseField with its
    // zero byte. Made from a plain pointer, it would end at "x" and test something else.
    for (const std::string_view bad :
         {"balance"sv, "balance:"sv, ":4"sv, "2x:4"sv, "a-b:4"sv, "a:4x"sv, "a:-4"sv, "a b:4"sv, "x\0:4"sv}) {
        EXPECT_FALSE(ParseField(bad, f, error)) << bad;
        EXPECT_NE(error.find("--field takes NAME:OFFSET"), std::string::npos);
    }
    // The form is right here; the name is refused for its length, 65 characters.
    EXPECT_FALSE(ParseField(std::string(65, 'n') + ":0", f, error));
}

// The three reals lie at 0, 8 and 16. CSV lines end in CR LF and those of the other formats in LF.
// JSON gives the value as a string, so the digits are not left to the number type of whoever reads
// it.
TEST(Dump, WritesEachFormat) {
    const std::string file = kOne + Real8("-2.5") + Real8("0.000015");
    const struct {
        std::string_view Format, Out;
    } cases[] = {
        {"text", "0  C110000000000000  1\n8  3E75000000000000  -2.5\n16  BC15000000000000  1.5E-05\n"},
        {"csv", "offset,hex,value\r\n0,C110000000000000,1\r\n8,3E75000000000000,-2.5\r\n16,BC15000000000000,1.5E-05\r\n"},
        {"tsv", "offset\thex\tvalue\n0\tC110000000000000\t1\n8\t3E75000000000000\t-2.5\n16\tBC15000000000000\t1.5E-05\n"},
        {"json",
         "{\"offset\":0,\"hex\":\"C110000000000000\",\"value\":\"1\"}\n"
         "{\"offset\":8,\"hex\":\"3E75000000000000\",\"value\":\"-2.5\"}\n"
         "{\"offset\":16,\"hex\":\"BC15000000000000\",\"value\":\"1.5E-05\"}\n"},
    };
    for (const auto& c : cases) {
        const Ran r = Dump(file, {"--format", c.Format});
        EXPECT_EQ(r.Status, 0) << c.Format;
        EXPECT_EQ(r.Out, c.Out);
        EXPECT_EQ(r.Err, "");
    }
    EXPECT_EQ(Dump("", {"--format", "csv"}).Out, "offset,hex,value\r\n");  // an empty file: the header alone
}

// The offset column counts from the start of the file, while the offsets in --field count from the
// start of a record. After the 3 bytes of "HDR" the records start at 3 and 23, and the first
// balance is read at 3 + 4 = 7.
TEST(Dump, NamedFieldsGiveOneColumnAField) {
    const std::string file = "HDR" + kAccounts;
    const std::vector<std::string_view> options = With(kAccountFields, {"--offset", "3"});
    EXPECT_EQ(Dump(file, With(options, {"--format", "csv"})).Out,
              "offset,balance,rate\r\n3,1520.75,0.035\r\n23,-310.5,1.5E-05\r\n");
    EXPECT_EQ(Dump(file, With(options, {"--format", "json", "--count", "1"})).Out,
              "{\"offset\":3,\"balance\":\"1520.75\",\"rate\":\"0.035\"}\n");
    EXPECT_EQ(Dump(file, options).Out, "3  balance=1520.75  rate=0.035\n23  balance=-310.5  rate=1.5E-05\n");
    // Given in any order, the columns follow the offsets.
    EXPECT_EQ(Dump(kAccounts, {"--stride", "20", "--field", "rate:12", "--field", "balance:4", "--format", "tsv"}).Out,
              "offset\tbalance\trate\n0\t1520.75\t0.035\n20\t-310.5\t1.5E-05\n");
}

// With named fields --hex puts a NAME_hex column before each value. For a real that is not
// canonical the value is empty under --lenient, and the hex column is then the place where its
// bytes are kept.
TEST(Dump, HexColumnsKeepEachFieldsBytes) {
    const std::string accounts = Account("0001", kBadDigit, Real8("0.035"));
    const Ran r = Dump(accounts, With(kAccountFields, {"--hex", "--lenient", "--format", "csv"}));
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "offset,balance_hex,balance,rate_hex,rate\r\n0,C1A0000000000000,,BF35000000000000,0.035\r\n");
    // Without named fields the hex column is part of the format, and --hex must not add a second
    // one.
    EXPECT_EQ(Dump(kOne, {"--hex", "--format", "csv"}).Out, "offset,hex,value\r\n0,C110000000000000,1\r\n");  // there already
}

// The second record starts at byte 20, so the cuts leave 16, 10 and 3 bytes of it. No row is
// written for it in any of the cases, not even with 16 bytes, where its balance (bytes 4 to 11) is
// whole.
TEST(Dump, AFileEndingInsideARecordOfFieldsIsAnError) {
    for (const std::size_t cut : {36, 30, 23}) {  // after the last field, inside it, before the first
        const Ran r = Dump(kAccounts.substr(0, cut), With(kAccountFields, {"--format", "csv"}));
        EXPECT_EQ(r.Status, 1) << cut;
        EXPECT_EQ(r.Out, "offset,balance,rate\r\n0,1520.75,0.035\r\n");
        EXPECT_EQ(r.Err, "decreal dump: <stdin> ends inside a record: " + std::to_string(cut - 20) +
                             " byte(s) at offset 20 (record 1; a record is 20 bytes)\n");
    }
}

TEST(Dump, ALongRecordCutShortInAFileIsAnError) {
    // The gap after the field is long enough to be sought over, and a seek past the end succeeds.
    const std::string file = kOne + std::string(99992, '\0') + kOne + std::string(50000, '\0');
    // The first record is 8 + 99992 = 100000 bytes and gives its row. The second has 8 + 50000 =
    // 50008 bytes: its field is whole, but the record is not, so it must be reported and not
    // written.
    const Ran r = Dump(file, {"--stride", "100000", "--field", "x:0", "--format", "csv"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "offset,x\r\n0,1\r\n");
    EXPECT_EQ(
        r.Err,
        "decreal dump: <stdin> ends inside a record: 50008 byte(s) at offset 100000 (record 1; a record is 100000 bytes)\n");
}

// By default the data formats stop at such a real with status 1, after the header and the rows
// before it. With --lenient the row is written without a value, the reason goes to the error
// stream and the status is 0.
TEST(Dump, ANonCanonicalRealStopsTheDataFormatsUnlessLenient) {
    const std::string file = kOne + kBadDigit + kOne;
    const std::string why =
        "C1A0000000000000 is not canonical: a digit is not decimal: a nibble of bytes 1 to 7 is above 9 (digit 1)";
    const Ran stopped = Dump(file, {"--format", "csv"});
    EXPECT_EQ(stopped.Status, 1);
    EXPECT_EQ(stopped.Out, "offset,hex,value\r\n0,C110000000000000,1\r\n");
    EXPECT_EQ(stopped.Err,
              "decreal dump: <stdin>: record 1 at offset 8: " + why +
                  "; --errors column writes its bytes (r:HEX, which pack reads back) and the error in a column and goes on\n");

    const Ran lenient = Dump(file, {"--format", "csv", "--lenient"});
    EXPECT_EQ(lenient.Status, 0);
    EXPECT_EQ(lenient.Out, "offset,hex,value\r\n0,C110000000000000,1\r\n8,C1A0000000000000,\r\n16,C110000000000000,1\r\n");
    EXPECT_EQ(lenient.Err, "decreal dump: <stdin>: record 1 at offset 8: " + why + "; written with an empty value\n");
    // In JSON the missing value is null and not an empty string.
    EXPECT_NE(
        Dump(file, {"--format", "json", "--lenient"}).Out.find("\n{\"offset\":8,\"hex\":\"C1A0000000000000\",\"value\":null}\n"),
        std::string::npos);

    // With named fields the message gives the offset of the field itself, 4, and its name. The
    // other field of the record keeps its value.
    const std::string accounts = Account("0001", kBadDigit, Real8("1"));
    const Ran field = Dump(accounts, With(kAccountFields, {"--format", "json", "--lenient"}));
    EXPECT_EQ(field.Out, "{\"offset\":0,\"balance\":null,\"rate\":\"1\"}\n");
    EXPECT_EQ(field.Err,
              "decreal dump: <stdin>: record 0 at offset 4 (field 'balance'): " + why + "; written with an empty value\n");
}

// Each case is a mistake in the command line: status 2 and no output, not even a header. The input
// is a valid real, so the refusal can only come from the options.
TEST(Dump, RefusesFieldsThatDoNotFitTheRecord) {
    // A real takes 8 bytes, so one at 13 would need 21 bytes of a record of 20, and reals at 0 and
    // 7 share byte 7. Without --stride a record is 8 bytes. The very large offset must be refused
    // as it stands and not wrap round. The names of the output columns must differ as well,
    // including offset and the NAME_hex columns that --hex adds.
    const struct {
        std::vector<std::string_view> Args;
        std::string_view Message;
    } cases[] = {
        {{"--stride", "20", "--field", "a:13"}, "field 'a' (real at offset 13) ends past the record of 20 bytes"},
        {{"--field", "a:8"}, "field 'a' (real at offset 8) ends past the record of 8 bytes"},
        {{"--stride", "20", "--field", "a:99999999999999999"},
         "field 'a' (real at offset 99999999999999999) ends past the record of 20 bytes"},
        {{"--stride", "20", "--field", "a:0", "--field", "b:7"},
         "fields 'a' (real at offset 0) and 'b' (real at offset 7) overlap"},
        {{"--stride", "20", "--field", "a:0", "--field", "a:8"}, "two fields are named 'a'"},
        {{"--stride", "2000000", "--field", "a:0"}, "--stride with --field is at most 1048576"},
        {{"--stride", "20", "--field", "offset:0"}, "two columns would be named 'offset'"},
        {{"--stride", "20", "--field", "a:0", "--field", "a_hex:8", "--hex"}, "two columns would be named 'a_hex'"},
        {{"--format", "xml"}, "--format is text, csv, tsv or json, not 'xml'"},
        {{"--lenient=yes"}, "option '--lenient' takes no value"},
    };
    for (const auto& c : cases) {
        const Ran r = Dump(kOne, c.Args);
        EXPECT_EQ(r.Status, 2) << c.Message;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "decreal dump: " + std::string(c.Message) + " (see 'decreal help dump')\n");
    }
}

TEST(Pack, ReadsTheValueColumnOfCsvAndTsv) {
    // Without --column pack takes the column named value. The other columns are not looked at, so
    // the x under hex does no harm, and the empty line between the rows gives no record.
    const Ran csv = Pack("offset,hex,value\r\n0,C110000000000000,1\r\n\r\n8,x,\"-2.5\"\r\n16,,1.5E-05\r\n", {"--format", "csv"});
    EXPECT_EQ(csv.Status, 0);
    EXPECT_EQ(csv.Err, "");
    EXPECT_EQ(csv.Out, kOne + Real8("-2.5") + Real8("0.000015"));
    // The column is found by its name in the header, here as the second one.
    const Ran tsv = Pack("rate\tbalance\n0.035\t1520.75\n", {"--format", "tsv", "--column", "balance"});
    EXPECT_EQ(tsv.Out, Real8("1520.75"));
    EXPECT_EQ(Pack("value\n", {"--format", "csv"}).Out, "");  // a header alone: no record, no error
    // A spreadsheet's "CSV UTF-8" starts with a byte order mark; in a value it is refused.
    EXPECT_EQ(Pack("\xEF\xBB\xBFvalue\r\n1\r\n", {"--format", "csv"}).Out, kOne);
    // The literal is split because a hex escape takes in all the hex digits that follow: unsplit,
    // the 1 would become part of \xBF.
    EXPECT_EQ(Pack("value\r\n\xEF\xBB\xBF"
                   "1\r\n",
                   {"--format", "csv"})
                  .Status,
              1);
}

TEST(Pack, RefusesBadRowsOfCsvInTheirPlace) {
    const std::string input = "a,value\n1,2\n3\n4,5,6\n5,\n6,1e99\n7,1234567890123456\n8,r:C120000000000000\n9,\"x\"y\n10,3\n";
    const Ran stopped = Pack(input, {"--format", "csv"});
    EXPECT_EQ(stopped.Status, 1);
    EXPECT_EQ(stopped.Out, Real8("2"));
    EXPECT_EQ(
        stopped.Err,
        "decreal pack: <stdin>:3: 1 field(s) where the header has 2\n"
        "decreal pack: stopped there: the 1 record(s) before it are written, nothing after it (--placeholder VALUE writes VALUE "
        "in place of each such line and goes on)\n");
    const Ran r = Pack(input, {"--format", "csv", "--placeholder", "0"});
    EXPECT_EQ(r.Status, 1);
    const std::string zero = Real8("0");
    EXPECT_EQ(r.Out, Real8("2") + zero + zero + zero + zero + zero + Real8("2"));
    EXPECT_EQ(
        r.Err,
        "decreal pack: <stdin>:3: 1 field(s) where the header has 2\n"
        "decreal pack: <stdin>:4: 3 field(s) where the header has 2\n"
        "decreal pack: <stdin>:5: column 'value' is empty (dump --lenient leaves a real that is not canonical empty; its hex "
        "column keeps it)\n"
        "decreal pack: <stdin>:6: column 'value': '1e99' is beyond the largest real, 9.9999999999999E+62\n"
        "decreal pack: <stdin>:7: column 'value': '1234567890123456' could be a number or 16 hex digits: write "
        "r:1234567890123456 for the stored bytes, or 1234567890123456. for the number\n"
        "decreal pack: <stdin>:9: text after the closing quote of field 2; nothing after it is read\n"
        "decreal pack: 5 line(s) written as the placeholder\n");
}

// Refused before any row is read, because either column could be the one that is meant.
TEST(Pack, RefusesAHeaderThatNamesAColumnTwice) {
    const Ran r = Pack("value,x,value\n1,2,3\n", {"--format", "csv"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "decreal pack: <stdin>:1: the header names the column 'value' twice\n");
    // After a byte order mark the header may be quoted.
    EXPECT_EQ(Pack("\xEF\xBB\xBF\"value\",\"x\"\r\n\"1\",\"a,b\"\r\n", {"--format", "csv"}).Out, kOne);
}

TEST(Pack, RefusesCsvWithoutTheColumn) {
    // A header without the column, an input without a header, and a name in the wrong case: column
    // names are compared exactly.
    for (const std::string_view input : {"offset,hex\n0,C110000000000000\n", "", "VALUE\n1\n"}) {
        const Ran r = Pack(input, {"--format", "csv"});
        EXPECT_EQ(r.Status, 1) << input;
        EXPECT_EQ(r.Out, "") << input;
    }
    EXPECT_EQ(Pack("offset,hex\n0,x\n", {"--format", "csv"}).Err,
              "decreal pack: <stdin>:1: no column 'value' in the header ('offset', 'hex')\n");
    EXPECT_EQ(Pack("", {"--format", "csv"}).Err, "decreal pack: <stdin>: no header row naming the columns\n");
    // Status 2 is for a command line that cannot be carried out, status 1 for input that is at
    // fault. JSON is a format that dump writes but pack does not read.
    EXPECT_EQ(Pack("1\n", {"--column", "value"}).Status, 2);  // --column needs a CSV or TSV
    EXPECT_EQ(Pack("1\n", {"--format", "json"}).Status, 2);
}

TEST(Pack, ReadsStoredBytesFromAHexColumn) {
    const Ran r = Pack("offset,hex,value\n0,C110000000000000,1\n8,C1A0000000000000,\n16,c1 10 00 00 00 00 00 00,\n24,C11,\n",
                       {"--format", "csv", "--column", "hex", "--bytes"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, kOne + kBadDigit + kOne);  // as they stand, not canonical ones too
    EXPECT_TRUE(r.Err.starts_with(
        "decreal pack: <stdin>:5: column 'hex': 'C11' is not 16 hex digits (the stored bytes, byte 0 first)\n"));
    // Plain lines mark stored bytes one by one with r: instead.
    EXPECT_EQ(Pack("1\n", {"--bytes"}).Status, 2);  // a column of bytes is a CSV or TSV column
}

// The value column of this dump is empty where a real is not canonical, so it could not be packed
// in full. The hex column holds the 8 bytes of each record, and --bytes writes them without
// judging them.
TEST(PackDump, ALenientDumpComesBackByteForByteFromItsHexColumn) {
    const std::string file = kOne + kBadDigit + std::string("\x7F\0\0\0\0\0\0\0", 8) + Real8("-2.5");
    const Ran dumped = Dump(file, {"--format", "tsv", "--lenient"});
    EXPECT_EQ(dumped.Status, 0);
    const Ran packed = Pack(dumped.Out, {"--format", "tsv", "--column", "hex", "--bytes"});
    EXPECT_EQ(packed.Status, 0) << packed.Err;
    EXPECT_TRUE(packed.Out == file);
}

TEST(PackDump, CsvRoundTripKeepsEveryCanonicalReal) {
    std::mt19937_64 engine(4242);
    std::string file;
    for (int k = 0; k < 5000; ++k) {
        // The first byte runs from 0x80 to 0xFF, which covers the exponents -64 to 63 of a
        // positive real. The other seven bytes are filled below with two decimal digits each.
        Real::Bytes bytes{static_cast<std::uint8_t>(0x80 + engine() % 128)};
        for (std::size_t b = 1; b < 8; ++b) bytes[b] = static_cast<std::uint8_t>(engine() % 10 << 4 | engine() % 10);
        // A canonical real does not start with the digit 0. Setting this bit raises an even first
        // digit by one, 0 to 1 or 8 to 9, and leaves an odd one alone, so the nibble stays
        // decimal.
        bytes[1] = static_cast<std::uint8_t>(bytes[1] | 0x10);  // a first digit of at least 1
        // About half of the reals are negative. They are made by Negate, since the stored form of
        // a negative real differs in its digits too and not just in a sign bit.
        const Real x = engine() % 2 ? Negate(Real::FromBytes(bytes)).value() : Real::FromBytes(bytes);
        file += std::string(reinterpret_cast<const char*>(x.ToBytes().data()), 8);
    }
    for (const std::string_view format : {"csv", "tsv"}) {
        const Ran dumped = Dump(file, {"--format", format});
        // An assertion that ends the test, because packing a dump that stopped halfway would only
        // add failures that follow from the first.
        ASSERT_EQ(dumped.Status, 0) << dumped.Err;
        const Ran packed = Pack(dumped.Out, {"--format", format});
        EXPECT_EQ(packed.Status, 0) << packed.Err.substr(0, 300);
        // The whole file of 40000 bytes is compared at once, and a failure names the format
        // without printing the bytes.
        EXPECT_TRUE(packed.Out == file) << format;
    }
}

}  // namespace
}  // namespace decreal::tool
