// dump and pack with a record layout: what each format writes, fields that do not decode,
// records of zero bytes only, and the rows pack refuses.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/dump_pack.hpp"

namespace decreal::tool {
namespace {

using test::Ran;
using namespace std::string_literals;

// The length 8 is passed because a real's bytes may contain zeros, where a plain C string would
// end. The copy is made within the full expression, while the temporary that owns the bytes still
// lives.
std::string Real8(std::string_view number) {
    return std::string(reinterpret_cast<const char*>(Real::Parse(number).value().ToBytes().data()), 8);
}

// Records of 16 bytes: an int16 at 0, a real at 2, a text:4:ascii at 10, 2 bytes of gap at 14.
constexpr std::string_view kLayout = R"({"stride": 16, "fields": [
    {"name": "id", "offset": 0, "type": "int16"},
    {"name": "amount", "offset": 2, "type": "real"},
    {"name": "code", "offset": 10, "type": "text:4:ascii"}]})";

// Every test gets the layout as a real file, since the commands take it by path. The process id in
// the name keeps test processes running side by side from overwriting or removing each other's
// file; within one process the tests run in turn and reuse the name.
class LayoutData : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() / ("layout_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a command opens it.
        std::ofstream(path_) << kLayout;
        layout_ = path_.string();
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // The layout option goes in front of the test's own arguments and "-" goes last, which makes
    // the command read the given bytes as standard input. The arguments are taken by value, so the
    // caller's list stays as it was.
    Ran Dump(std::string_view file, std::vector<std::string_view> args) const {
        args.insert(args.begin(), {"--layout", layout_});
        args.push_back("-");
        return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, file);
    }
    // No "-" is added here: with no file named, pack reads standard input, and its messages call
    // it <stdin>. A test can still name files among the arguments, as the one for several inputs
    // does.
    Ran Pack(std::string_view input, std::vector<std::string_view> args) const {
        args.insert(args.begin(), {"--layout", layout_});
        return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack(args, in, out, err, false); },
                             input);
    }

    std::filesystem::path path_;
    // Owns the characters that the string_view after "--layout" points to, so it has to stay
    // unchanged while a command runs.
    std::string layout_;
};

// The int16 is stored low byte first, so 07 00 is 7. The code is padded with two blanks to its 4
// bytes, and the gap gets nonzero bytes so that losing it would show: 2 + 8 + 4 + 2 = 16.
const std::string kRecord = std::string("\x07\x00", 2) + Real8("-2.5") + "AB  " + std::string("\x01\x02", 2);
// Two of the three fields are broken: the real has the nibble A where a decimal digit belongs, and
// the code holds byte 82, which is beyond ASCII. The id is FF FF, a proper -1, so a test can see
// that good fields of a bad record are still written.
const std::string kBadReal =
    std::string("\xFF\xFF", 2) + std::string("\xC1\xA0\0\0\0\0\0\0", 8) + "x\x82y " + std::string("\0\0", 2);
// The parentheses matter: with braces this would be a string of two characters, not 16 zero bytes.
const std::string kZeros(16, '\0');

// The gap is written as hex under its offset, gap@14, so that no byte of the record goes unseen.
// The padding blanks of the code are dropped. CSV ends its lines with CR LF, the other formats
// with LF alone, and JSON writes the field values as strings.
TEST_F(LayoutData, WritesEveryFieldAndGapInEachFormat) {
    const struct {
        std::string_view Format, Out;
    } cases[] = {
        {"csv", "offset,id,amount,code,gap@14\r\n0,7,-2.5,AB,0102\r\n"},
        {"tsv", "offset\tid\tamount\tcode\tgap@14\n0\t7\t-2.5\tAB\t0102\n"},
        {"json", "{\"offset\":0,\"id\":\"7\",\"amount\":\"-2.5\",\"code\":\"AB\",\"gap@14\":\"0102\"}\n"},
        {"text", "0  id=7  amount=-2.5  code=\"AB\"  gap@14=0102\n"},
    };
    for (const auto& c : cases) {
        const Ran r = Dump(kRecord, {"--format", c.Format});
        EXPECT_EQ(r.Status, 0) << c.Format << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Format;
    }
    // With --hex a real gets a second column in front of its value; the int16 and the text do not.
    EXPECT_EQ(Dump(kRecord, {"--format", "csv", "--hex"}).Out,
              "offset,id,amount_hex,amount,code,gap@14\r\n0,7,3E75000000000000,-2.5,AB,0102\r\n");
}

TEST_F(LayoutData, AFieldThatDoesNotDecodeStopsOrGoesToTheErrorsColumn) {
    // The good record is written before the bad one is met, so its row stays in the output
    // although the status is 1. The offset in the message is the field's and not the record's: 16
    // + 2 = 18.
    const Ran stopped = Dump(kRecord + kBadReal, {"--format", "csv"});
    EXPECT_EQ(stopped.Status, 1);
    EXPECT_EQ(stopped.Out, "offset,id,amount,code,gap@14\r\n0,7,-2.5,AB,0102\r\n");
    EXPECT_TRUE(stopped.Err.starts_with(
        "decreal dump: <stdin>: record 1 at offset 18 (field 'amount'): C1A0000000000000 is not canonical"))
        << stopped.Err;
    // With the errors column the run goes on and ends with status 0. The broken real is written as
    // r: and its hex digits, so its bytes are not lost, and the code shows byte 82 as é. Both
    // reasons share one cell, joined by "; ", and the cell is quoted because its text contains a
    // comma. The good row gets an empty cell.
    const Ran column = Dump(kRecord + kBadReal, {"--format", "csv", "--errors", "column"});
    EXPECT_EQ(column.Status, 0) << column.Err;
    EXPECT_EQ(column.Out,
              "offset,id,amount,code,gap@14,errors\r\n0,7,-2.5,AB,0102,\r\n"
              "16,-1,r:C1A0000000000000,x\xC3\xA9y,0000,\"amount: C1A0000000000000 is not canonical: a digit is not decimal: a "
              "nibble of bytes 1 to 7 is above 9 (digit 1); code: 78827920 holds byte 82 (at 1), which is not ASCII\"\r\n");
    // A record without errors has null here, where CSV leaves the cell empty.
    const Ran json = Dump(kRecord, {"--format", "json", "--errors", "column"});
    EXPECT_EQ(json.Out, "{\"offset\":0,\"id\":\"7\",\"amount\":\"-2.5\",\"code\":\"AB\",\"gap@14\":\"0102\",\"errors\":null}\n");
    // Lenient also ends with status 0 but puts null in place of the broken values and adds no
    // errors key. The reasons go to the error stream, one line for each of the two fields.
    const Ran lenient = Dump(kBadReal, {"--format", "json", "--lenient"});
    EXPECT_EQ(lenient.Status, 0);
    EXPECT_EQ(lenient.Out, "{\"offset\":0,\"id\":\"-1\",\"amount\":null,\"code\":null,\"gap@14\":\"0000\"}\n");
    EXPECT_EQ(std::count(lenient.Err.begin(), lenient.Err.end(), '\n'), 2) << lenient.Err;
}

TEST_F(LayoutData, RecordsOfZeroBytesAreCountedReadAsZeroOrSkipped) {
    // Four records at offsets 0, 16, 32 and 48; the second and the fourth are zero bytes only. One
    // has a row after it and one ends the file, which matters for what can be restored later.
    const std::string file = kRecord + kZeros + kRecord + kZeros;
    const Ran stopped = Dump(file, {"--format", "csv"});
    EXPECT_EQ(stopped.Status, 1);
    EXPECT_NE(stopped.Err.find("the record is zero bytes only, never written: --zero-records zero reads its reals as 0"),
              std::string::npos);
    // Read as zero, the record keeps its row: id and amount are 0, and the four zero bytes of the
    // code appear as four ␀ signs, not as blanks or an empty cell.
    const Ran zero = Dump(file, {"--format", "csv", "--zero-records", "zero"});
    EXPECT_EQ(zero.Status, 0);
    EXPECT_EQ(zero.Out,
              "offset,id,amount,code,gap@14\r\n0,7,-2.5,AB,0102\r\n16,0,0,\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80,"
              "0000\r\n32,7,-2.5,AB,0102\r\n48,0,0,"
              "\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80,0000\r\n");
    EXPECT_EQ(
        zero.Err,
        "decreal dump: <stdin>: 2 record(s) of zero bytes only, never written, their reals read as 0 (--zero-records zero)\n");
    // Skipping does not renumber the rows: the second one still says 32, and that jump is the
    // trace the zero record leaves. The record at 48 has no row behind it, hence the "last 1" in
    // the message.
    const Ran skip = Dump(file, {"--format", "csv", "--zero-records", "skip"});
    EXPECT_EQ(skip.Out, "offset,id,amount,code,gap@14\r\n0,7,-2.5,AB,0102\r\n32,7,-2.5,AB,0102\r\n");
    EXPECT_EQ(skip.Err,
              "decreal dump: <stdin>: 2 record(s) of zero bytes only, never written, left out "
              "(--zero-records skip); 'decreal pack --restore-zero-records' puts them back from the offsets of the rows "
              "after them, all but the last 1, after the last row, where no offset shows them\n");
    // The listing shows them and counts them.
    const Ran listing = Dump(file, {});
    EXPECT_EQ(listing.Status, 0);
    EXPECT_NE(listing.Err.find("2 record(s) of zero bytes only"), std::string::npos);
    // A lone real of zero bytes too.
    const auto dumpReals = [](std::string_view f, std::vector<std::string_view> args) {
        // This helper passes no layout, so the input is read as bare reals of 8 bytes.
        args.push_back("-");
        return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, f);
    };
    // The zero bytes stay visible in the hex column, so the row still differs from a real that was
    // stored as 0.
    EXPECT_EQ(dumpReals(std::string(8, '\0') + Real8("1"), {"--format", "csv", "--zero-records", "zero"}).Out,
              "offset,hex,value\r\n0,0000000000000000,0\r\n8,C110000000000000,1\r\n");
}

// The records of zero bytes 'dump --zero-records skip' leaves out come back where the offsets
// of the rows after them show the gap, with --restore-zero-records; without it the gap is
// refused, with the option named. Those after the last row no offset shows.
TEST_F(LayoutData, PackRestoresTheZeroRecordsDumpSkipped) {
    // Two zero records in the middle and one at the end, 80 bytes in total. After the first row 16
    // bytes are written, and the next row says 48, so (48 - 16) / 16 = 2 records are missing.
    const std::string file = kRecord + kZeros + kZeros + kRecord + kZeros;
    for (const std::string_view format : {"csv", "tsv", "json", "text"}) {
        const Ran skipped = Dump(file, {"--format", format, "--zero-records", "skip"});
        ASSERT_EQ(skipped.Status, 0) << skipped.Err;
        // Without the option the gap is an error: pack does not fill in records on its own, but
        // the message counts them and names the option that would.
        const Ran refused = Pack(skipped.Out, {"--format", format});
        EXPECT_EQ(refused.Status, 1) << format;
        EXPECT_NE(refused.Err.find("the row's offset '48' is not where its record goes, 16: 2 record(s) before it are "
                                   "missing ('dump --zero-records skip' leaves out records of zero bytes only: "
                                   "--restore-zero-records writes them back)"),
                  std::string::npos)
            << format << "\n"
            << refused.Err;
        const Ran restored = Pack(skipped.Out, {"--format", format, "--restore-zero-records"});
        EXPECT_EQ(restored.Status, 0) << format << "\n" << restored.Err;
        // 64 bytes are the four records up to the last row. The fifth, a zero record behind it,
        // does not come back.
        EXPECT_EQ(restored.Out, file.substr(0, 64)) << format;
        EXPECT_EQ(restored.Err,
                  "decreal pack: 2 record(s) of zero bytes written where the offsets left them out (--restore-zero-records)\n");
    }
    const std::string header = "offset,id,amount,code,gap@14\n";
    // Offsets that no run of whole zero records explains: 24 is half a record past 16, 0 lies
    // behind the 32 already reached, and x is no number. The last is a multiple of 16 and so would
    // fit, but the gap before it is over the limit; without that limit one mistyped offset could
    // fill the disk.
    const struct {
        std::string Input;
        std::string_view Error;
    } cases[] = {
        {header + "0,7,-2.5,AB,0102\n24,7,-2.5,AB,0102\n", "'24' is not where its record goes, 16: a row before it is missing"},
        {header + "16,7,-2.5,AB,0102\n0,7,-2.5,AB,0102\n", "'0' is not where its record goes, 32: a row before it is missing"},
        {header + "x,7,-2.5,AB,0102\n", "'x' is not where its record goes, 0"},
        {header + "99999999999999984,7,-2.5,AB,0102\n", "a gap of more than 4294967296 bytes is not filled"},
    };
    for (const auto& c : cases) {
        const Ran r = Pack(c.Input, {"--format", "csv", "--restore-zero-records"});
        EXPECT_EQ(r.Status, 1) << c.Input;
        EXPECT_NE(r.Err.find(c.Error), std::string::npos) << c.Input << "\n" << r.Err;
    }
}

// One real a record, as 'dump --format csv' writes it: the offset column puts them back too.
TEST(PackColumn, RestoresTheZeroRecordsDumpSkipped) {
    // One helper runs either command on bytes in memory, so the output of a dump can be handed
    // straight to a pack. Only dump gets the "-" for standard input.
    const auto run = [](std::string_view input, std::vector<std::string_view> args, bool dump) {
        return test::RunWith(
            [&](std::FILE* in, std::FILE* out, std::FILE* err) {
                if (!dump) return RunPack(args, in, out, err, false);
                args.push_back("-");
                return RunDump(args, in, out, err);
            },
            input);
    };
    // Five reals at 0, 8, 16, 24 and 32, of which the third and fourth are zero bytes. Skipping
    // them leaves the rows 0, 8 and 32.
    const std::string file = Real8("1") + Real8("2") + std::string(16, '\0') + Real8("3");
    const Ran skipped = run(file, {"--format", "csv", "--zero-records", "skip"}, true);
    EXPECT_EQ(skipped.Out, "offset,hex,value\r\n0,C110000000000000,1\r\n8,C120000000000000,2\r\n32,C130000000000000,3\r\n");
    const Ran closed = run(skipped.Out, {"--format", "csv"}, false);
    EXPECT_EQ(closed.Status, 1);
    EXPECT_EQ(closed.Out, Real8("1") + Real8("2"));
    EXPECT_NE(closed.Err.find("<stdin>:4: the row's offset '32' breaks the step of the offsets before it (16 was next): rows "
                              "before it are missing"),
              std::string::npos)
        << closed.Err;
    // Rows one stride apart, whatever the stride, are dump's rows of longer records.
    EXPECT_EQ(
        run("offset,hex,value\n4,C110000000000000,1\n24,C120000000000000,2\n44,C130000000000000,3\n", {"--format", "csv"}, false)
            .Out,
        Real8("1") + Real8("2") + Real8("3"));
    const Ran restored = run(skipped.Out, {"--format", "csv", "--restore-zero-records"}, false);
    EXPECT_EQ(restored.Status, 0) << restored.Err;
    EXPECT_EQ(restored.Out, file);
    // The x is no number and becomes the placeholder, which fills the record at 0. The next row
    // says 16, so one zero record goes in at 8. If the replaced row did not count as a record, two
    // would be inserted.
    const Ran placed =
        run("offset,value\n0,x\n16,1\n", {"--format", "csv", "--restore-zero-records", "--placeholder", "0"}, false);
    EXPECT_EQ(placed.Out, Real8("0") + std::string(8, '\0') + Real8("1")) << "the placeholder takes its record's place";
    // A CSV without an offset column is a fault of the data, status 1. Giving the option for plain
    // lines, without a format that has columns, is a fault of the command line, status 2.
    const Ran noOffsets = run("value\n1\n", {"--format", "csv", "--restore-zero-records"}, false);
    EXPECT_EQ(noOffsets.Status, 1);
    EXPECT_NE(noOffsets.Err.find("--restore-zero-records reads the offset column dump writes"), std::string::npos);
    EXPECT_EQ(run("1\n", {"--restore-zero-records"}, false).Status, 2);
    // To restore, pack counts records of 8 bytes from 0, so a first row at 4 has no place,
    // although the same start is accepted without the option.
    const Ran strided = run("offset,value\n4,1\n", {"--format", "csv", "--restore-zero-records"}, false);
    EXPECT_NE(strided.Err.find("'4' is not where its record goes, 0"), std::string::npos) << strided.Err;
}

TEST_F(LayoutData, PackRefusesRowsThatDoNotMakeARecord) {
    const std::string header = "offset,id,amount,code,gap@14\n";
    // Each input breaks one rule and keeps the rest intact, so the message can only come from that
    // rule. The repeated offset 0 fails because the second record belongs at 16; 1.23456789012345
    // has 15 digits, one more than a real holds; and "01" is one byte for a gap of two.
    const struct {
        std::string Input;
        std::string_view Error;
    } cases[] = {
        {"offset,id,code\n0,7,AB\n", "no column 'amount' for the layout's field of that name"},
        {header + "0,7,-2.5,AB,0102\n0,7,-2.5,AB,0102\n", ":3: the row's offset '0' is not where its record goes, 16"},
        {header + "0,70000,-2.5,AB,0102\n", "field 'id': '70000' is not a whole number from -32768 to 32767 (int16)"},
        {header + "0,7,1.23456789012345,AB,0102\n", "more than the 14 significant digits a real holds (--cut reads it"},
        {header + "0,7,-2.5,ABCDE,0102\n", "'ABCDE' is longer than the field's 4 bytes"},
        {header + "0,7,-2.5,\xC3\xA9,0102\n", "which is not ASCII"},
        {header + "0,7,-2.5,AB,01\n", "field 'gap@14': '01' is not 4 hex digits (bytes:2)"},
        {header + "0,7,,AB,0102\n", "field 'amount': '' is not a number"},
    };
    for (const auto& c : cases) {
        const Ran r = Pack(c.Input, {"--format", "csv"});
        EXPECT_EQ(r.Status, 1) << c.Input;
        EXPECT_NE(r.Err.find(c.Error), std::string::npos) << c.Input << "\n" << r.Err;
        EXPECT_EQ(r.Err.find("--placeholder"), std::string::npos) << r.Err;  // it goes without a layout
    }
    // The offset and gap columns may both be left out: nothing is checked against the offsets
    // then, and the gap is filled with zeros. The fields themselves are required, as the first
    // case above shows.
    EXPECT_EQ(Pack("id,amount,code\n7,-2.5,AB\n", {"--format", "csv"}).Out,
              kRecord.substr(0, 14) + std::string(2, '\0'));  // gap: zeros
    // The 15 digits refused above are accepted once --cut allows the loss.
    EXPECT_EQ(Pack(header + "0,7,1.23456789012345,AB,0102\n", {"--format", "csv", "--cut"}).Status, 0);
    // Options that do not fit the layout are refused with status 2, apart from the status 1 of bad
    // rows.
    EXPECT_EQ(Pack("", {"--format", "csv", "--placeholder", "0"}).Status, 2);
    EXPECT_EQ(Pack("", {"--format", "csv", "--zero-header"}).Status, 2);  // the layout has no header
}

TEST_F(LayoutData, PackReadsTheListing) {
    // No format is named, so this is the listing, and pack reads the same form back as "text".
    const Ran listed = Dump(kRecord + kBadReal, {"--errors", "column", "--hex"});
    EXPECT_EQ(
        listed.Out,
        "0  id=7  amount_hex=3E75000000000000  amount=-2.5  code=\"AB\"  gap@14=0102  errors=\n"
        "16  id=-1  amount_hex=C1A0000000000000  amount=r:C1A0000000000000  code=\"x\xC3\xA9y\"  gap@14=0000  errors=amount: "
        "C1A0000000000000 is not canonical: a digit is not decimal: a nibble of bytes 1 to 7 is above 9 (digit 1); code: "
        "78827920 "
        "holds byte 82 (at 1), which is not ASCII\n");
    // Each dump starts at offset 0, so the first character of the second listing is replaced by
    // 16. Without that change the second row would repeat offset 0 and be refused.
    const Ran packed = Pack(Dump(kRecord, {}).Out + Dump(kRecord, {}).Out.replace(0, 1, "16"), {"--format", "text"});
    EXPECT_EQ(packed.Status, 0) << packed.Err;
    EXPECT_EQ(packed.Out, kRecord + kRecord);
    // Cells are split at two blanks, so a value with single blanks stays whole: "not canonical: a
    // zero" reaches the number check as one piece. A lone - marks a missing value and is not read
    // as a number. Strings must close, and nothing may follow the closing quote before the next
    // cell.
    const struct {
        std::string_view Input, Error;
    } cases[] = {
        {"0  id=7  amount=-2.5  code=\"AB\"  bogus=1\n", "no field of the layout is named 'bogus'"},
        {"0  id=7  amount=-2.5\n", "no cell 'code'="},
        {"0  id=7  amount=-  code=\"AB\"\n", "field 'amount' has no value (-)"},
        {"0  id=7  amount=-2.5  code=\"AB\n", "a string that is not closed"},
        {"0  id=7  amount=-2.5  code=\"AB\"x\n", "text after the string of 'code'"},
        {"0  id=7  amount=not canonical: a zero  code=\"AB\"\n", "'not canonical: a zero' is not a number"},
        {"0  id 7\n", "a cell without NAME="},
    };
    for (const auto& c : cases) {
        const Ran bad = Pack(c.Input, {"--format", "text"});
        EXPECT_EQ(bad.Status, 1) << c.Input;
        EXPECT_NE(bad.Err.find(c.Error), std::string::npos) << c.Input << "\n" << bad.Err;
    }
}

// The same dump is given twice, and its rows say 0 and 16 both times. The second file starts when
// 32 bytes are already written, so a check that ran on across the inputs would refuse its first
// row.
TEST_F(LayoutData, PackChecksTheOffsetsOfEachInputOnItsOwn) {
    const std::string dumped = Dump(kRecord + kRecord, {"--format", "csv"}).Out;
    const std::filesystem::path a = std::filesystem::temp_directory_path() / ("a_" + std::to_string(::getpid()) + ".csv");
    // Binary mode keeps the CR LF line ends of the CSV exactly as dump wrote them. The temporary
    // stream closes here, before pack opens the file.
    std::ofstream(a, std::ios::binary) << dumped;
    // The argument list holds views of this string, so it needs a name and must live until the run
    // is over.
    const std::string path = a.string();
    const Ran both = Pack("", {"--format", "csv", path, path});
    EXPECT_EQ(both.Status, 0) << both.Err;
    EXPECT_EQ(both.Out, kRecord + kRecord + kRecord + kRecord);
    std::filesystem::remove(a);
}

// The two lines differ on purpose. The first has all the keys dump writes, with the id as a string
// and a null in errors; the second has a bare number as id and neither offset nor gap, so its last
// two bytes become zeros. The blank line between them is passed over.
TEST_F(LayoutData, PackReadsJsonLines) {
    const Ran r = Pack(
        "{\"offset\":0,\"id\":\"7\",\"amount\":\"-2.5\",\"code\":\"AB\",\"gap@14\":\"0102\",\"errors\":null}\n\n"
        "{\"id\":7,\"amount\":\"-2.5\",\"code\":\"AB\"}\n",
        {"--format", "json"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, kRecord + kRecord.substr(0, 14) + std::string(2, '\0'));
    // A null amount is what a lenient dump writes for a broken real. It is refused, because the
    // bytes it stood for are gone and no number can be written for it.
    const struct {
        std::string_view Input, Error;
    } cases[] = {
        {"{\"id\":\"7\",\"amount\":null,\"code\":\"AB\"}\n", "the value of 'amount' is not a string"},
        {"{\"id\":\"7\",\"code\":\"AB\"}\n", "no key 'amount'"},
        {"[1]\n", "not a JSON object"},
        {"{\"id\":\"7\",\n", "not JSON: line 1"},
        {"{\"offset\":16,\"id\":\"7\",\"amount\":\"1\",\"code\":\"AB\"}\n",
         "the row's offset '16' is not where its record goes, 0"},
    };
    for (const auto& c : cases) {
        const Ran bad = Pack(c.Input, {"--format", "json"});
        EXPECT_EQ(bad.Status, 1) << c.Input;
        EXPECT_NE(bad.Err.find(c.Error), std::string::npos) << c.Input << "\n" << bad.Err;
    }
}

// A column, key or cell that names no field would have its data dropped: it is refused in each
// form pack reads, unless --ignore-extra-columns; the columns dump writes beside the fields
// (offset, a real's NAME_hex, errors) are not data. A misspelled field is still reported as the
// field that is missing.
TEST_F(LayoutData, PackRefusesColumnsTheLayoutDoesNotName) {
    // A NAME_hex column is known only beside a real. The code is a text, so code_hex counts as a
    // stranger like note does.
    const struct {
        std::string_view Format, Input, Error;
    } cases[] = {
        {"csv", "id,amount,code,note\n7,-2.5,AB,keep me\n", "<stdin>:1: no field of the layout is named 'note'"},
        {"csv", "id,amount,code,code_hex\n7,-2.5,AB,4142\n", "no field of the layout is named 'code_hex'"},
        {"tsv", "id\tamount\tcode\tnote\n7\t-2.5\tAB\tx\n", "no field of the layout is named 'note'"},
        {"json", "{\"id\":\"7\",\"amount\":\"-2.5\",\"code\":\"AB\",\"note\":\"keep me\"}\n",
         "<stdin>:1: no field of the layout is named 'note', so the data of that key would be lost"},
        {"text", "0  id=7  amount=-2.5  code=\"AB\"  note=\"keep me\"\n", "no field of the layout is named 'note'"},
    };
    for (const auto& c : cases) {
        const Ran refused = Pack(c.Input, {"--format", c.Format});
        EXPECT_EQ(refused.Status, 1) << c.Input;
        // The refusal comes before the first record is written, so no partial output is left
        // behind.
        EXPECT_EQ(refused.Out, "") << c.Input;
        EXPECT_NE(refused.Err.find(c.Error), std::string::npos) << c.Input << "\n" << refused.Err;
        EXPECT_NE(refused.Err.find("--ignore-extra-columns"), std::string::npos) << refused.Err;
        // With the option the same input packs, and the result equals the record without its gap:
        // the extra column leaves no trace in the bytes.
        const Ran dropped = Pack(c.Input, {"--format", c.Format, "--ignore-extra-columns"});
        EXPECT_EQ(dropped.Status, 0) << c.Input << "\n" << dropped.Err;
        EXPECT_EQ(dropped.Out, kRecord.substr(0, 14) + std::string(2, '\0')) << c.Input;
    }
    // The columns dump adds by itself pass without the option, so a dump made with --hex and an
    // errors column can be packed as it is.
    const Ran beside = Pack("offset,id,amount_hex,amount,code,errors\n0,7,3E75000000000000,-2.5,AB,\n", {"--format", "csv"});
    EXPECT_EQ(beside.Status, 0) << beside.Err;
    // The name amonut is unknown and amount is missing. The missing field is the one reported,
    // since a message about the extra column would lead the user to ignore it and still fail.
    const Ran misspelled = Pack("id,amonut,code\n7,-2.5,AB\n", {"--format", "csv"});
    EXPECT_NE(misspelled.Err.find("no column 'amount' for the layout's field of that name"), std::string::npos) << misspelled.Err;
    EXPECT_EQ(test::RunWith(
                  [](std::FILE* in, std::FILE* out, std::FILE* err) {
                      const std::vector<std::string_view> args{"--format", "csv", "--ignore-extra-columns"};
                      return RunPack(args, in, out, err, false);
                  },
                  "value\n1\n")
                  .Status,
              2);  // one column of reals, no layout
}

// A text's zero bytes (a field never written) are written as ␀ in CSV and TSV, where raw NUL
// bytes break the readers, and as \u0000 in JSON; pack reads either back as zero bytes.
TEST_F(LayoutData, ZeroBytesOfATextAreShownAndReadBack) {
    // The code is an A and three zero bytes, and its length of 4 is given because a C string would
    // end after the A. Unlike padding blanks, these zeros must survive the round trip.
    const std::string record = std::string("\x07\x00", 2) + Real8("1") + std::string("A\0\0\0", 4) + std::string(2, '\0');
    const struct {
        std::string_view Format, Row;
    } cases[] = {
        {"csv", "0,7,1,A\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80,0000\r\n"},
        {"tsv", "0\t7\t1\tA\xE2\x90\x80\xE2\x90\x80\xE2\x90\x80\t0000\n"},
        {"json", R"({"offset":0,"id":"7","amount":"1","code":"A\u0000\u0000\u0000","gap@14":"0000"})"
                 "\n"},
    };
    for (const auto& c : cases) {
        const Ran dumped = Dump(record, {"--format", c.Format});
        EXPECT_EQ(dumped.Status, 0) << dumped.Err;
        // CSV and TSV have a header line before the row, so only the end of the output is
        // compared.
        EXPECT_TRUE(dumped.Out.ends_with(c.Row)) << c.Format << ": " << dumped.Out;
        const Ran packed = Pack(dumped.Out, {"--format", c.Format});
        EXPECT_EQ(packed.Status, 0) << packed.Err;
        // Comparing all 16 bytes proves that the signs standing for zero bytes were turned back
        // and not stored as their own UTF-8 bytes, which would not even fit the field.
        EXPECT_EQ(packed.Out, record) << c.Format;
    }
}

TEST(LayoutOptions, RefusesLayoutsAndOptionsThatDoNotGoTogether) {
    const std::filesystem::path bad =
        std::filesystem::temp_directory_path() / ("bad_layout_" + std::to_string(::getpid()) + ".json");
    // A real takes 8 bytes, so at offset 4 it would end at 12, past the stride of 8. The message
    // names the field, its type and its offset, so the layout can be corrected without counting.
    std::ofstream(bad) << R"({"stride": 8, "fields": [{"name": "a", "offset": 4, "type": "real"}]})";
    const std::string path = bad.string();
    const auto dump = [](std::vector<std::string_view> args) {
        return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, "");
    };
    EXPECT_EQ(dump({"--layout", path, "-"}).Err,
              "decreal dump: the layout '" + path +
                  "': field 'a' (real at offset 4) ends past the record of 8 bytes (see 'decreal help dump')\n");
    EXPECT_EQ(dump({"--layout", "/nonexistent/layout.json", "-"}).Status, 2);
    EXPECT_EQ(dump({"--layout", path, "--stride", "8", "-"}).Status, 2);
    // Both options say what happens to a field that does not decode, one by a column and one by
    // null values, so giving both is refused.
    EXPECT_EQ(dump({"--errors", "column", "--lenient", "-"}).Status, 2);
    EXPECT_EQ(dump({"--zero-records", "maybe", "-"}).Status, 2);
    std::filesystem::remove(bad);
}

// This layout asks for a header of 4 bytes before the records. The zero header and a header taken
// from a file are two answers to the same question: one alone works, both together are a usage
// error.
TEST(LayoutOptions, PackTakesOneHeaderAndSaysWhyItCannotReadIt) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("header_layout_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"stride": 8, "header": 4, "fields": [{"name": "a", "offset": 0, "type": "real"}]})";
    const std::string path = file.string();
    const auto pack = [](std::vector<std::string_view> args) {
        return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack(args, in, out, err, false); },
                             "a\n1\n");
    };
    EXPECT_EQ(pack({"--layout", path, "--format", "csv", "--zero-header"}).Status, 0);
    EXPECT_EQ(pack({"--layout", path, "--format", "csv", "--zero-header", "--header-from", path}).Status, 2);
    // The options are in order here, and it is reading the header that fails, so the status is 1
    // and not 2. The reason after the path is the system's own text for reading a directory.
    const Ran directory = pack({"--layout", path, "--format", "csv", "--header-from", "/"});
    EXPECT_EQ(directory.Status, 1);
    EXPECT_EQ(directory.Err, "decreal pack: reading '/': Is a directory\n");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace decreal::tool
