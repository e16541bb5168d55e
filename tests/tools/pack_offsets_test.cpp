// pack on a random corpus of broken input: every record it writes is at the offset its line
// gives it. Line k of the data holds a value that says k, so a record that moved shows it.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include <random>
#include <string>
#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/dump_pack.hpp"

namespace decreal::tool {
namespace {

// Lines that pack must refuse, of every kind: not numbers, numbers a real cannot hold,
// ambiguous hex, lines too long, broken E notation.
const std::vector<std::string> kBroken{"abc",
                                       "1.2.3",
                                       "1e",
                                       "1E+",
                                       "--1",
                                       "1,5",
                                       "0x10",
                                       "C114142135623731",
                                       "1234567890123456",
                                       "123456789012345",
                                       "1E-70",
                                       "1E63",
                                       "r:C11",
                                       "r:GG00000000000000",
                                       "1 2",
                                       std::string(5000, '7'),
                                       "1.5E-05x",
                                       "\x01",
                                       "+",
                                       "e5"};

std::string Value(std::size_t k) { return std::to_string(k) + ".25"; }

// The value each record holds: k for the record of data line k, -1 for the placeholder,
// -2 for anything else.
std::vector<long> Readings(const std::string& out) {
    std::vector<long> values;
    for (std::size_t at = 0; at + 8 <= out.size(); at += 8) {
        Real::Bytes bytes;
        for (std::size_t b = 0; b < 8; ++b) bytes[b] = static_cast<std::uint8_t>(out[at + b]);
        const Real x = Real::FromBytes(bytes);
        if (bytes == Real::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) {
            values.push_back(-1);
            continue;
        }
        const std::string text(x.ToText().view());
        values.push_back(text.ends_with(".25") ? std::stol(text.substr(0, text.size() - 3)) : -2);
    }
    return values;
}

struct Corpus {
    std::string Input;
    std::vector<bool> Bad;  // for each data line
};

Corpus Make(std::mt19937& random, bool csv) {
    Corpus c;
    if (csv) c.Input = random() % 2 ? "id,value\r\n" : "\xEF\xBB\xBF\"id\",\"value\"\n";
    const std::size_t lines = 1 + random() % 60;
    for (std::size_t k = 0; k < lines; ++k) {
        const bool bad = random() % 6 == 0;
        c.Bad.push_back(bad);
        std::string value = bad ? kBroken[random() % kBroken.size()] : Value(k);
        if (csv) {
            if (bad && random() % 4 == 0) value = "1,2";                 // a field too many
            if (bad && random() % 8 == 0) value = "";                    // an empty value
            if (!bad && random() % 3 == 0) value = "\"" + value + "\"";  // quoted
            if (bad && value.find(',') == std::string::npos && random() % 3 == 0) value = "\"" + value + "\"";
            c.Input += "\"" + std::to_string(k) + "\nnote, " + std::to_string(k + 1) + "\"," + value;
        } else {
            c.Input += value;
            if (random() % 5 == 0) c.Input += "\n# a comment\n";
        }
        c.Input += random() % 2 ? "\r\n" : "\n";
    }
    return c;
}

void Check(const Corpus& c, const std::vector<std::string_view>& format, std::string_view label) {
    const auto pack = [&](std::vector<std::string_view> args) {
        return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack(args, in, out, err, false); },
                             c.Input);
    };
    std::size_t firstBad = c.Bad.size();
    for (std::size_t k = 0; k < c.Bad.size(); ++k) {
        if (c.Bad[k]) {
            firstBad = k;
            break;
        }
    }
    // Stopped at the first bad line: the records before it, each in its place.
    const test::Ran stopped = pack(format);
    std::vector<long> expected;
    for (std::size_t k = 0; k < firstBad; ++k) expected.push_back(static_cast<long>(k));
    EXPECT_EQ(stopped.Out.size() % 8, 0u);
    EXPECT_EQ(Readings(stopped.Out), expected) << label << "\n" << stopped.Err.substr(0, 400);
    EXPECT_EQ(stopped.Status, firstBad < c.Bad.size() ? 1 : 0) << label;
    // With a placeholder: one record a line, the placeholder where the line was bad.
    std::vector<std::string_view> args = format;
    args.insert(args.end(), {"--placeholder", "r:FFFFFFFFFFFFFFFF"});
    const test::Ran placed = pack(args);
    expected.clear();
    for (std::size_t k = 0; k < c.Bad.size(); ++k) expected.push_back(c.Bad[k] ? -1 : static_cast<long>(k));
    const std::vector<long> got = Readings(placed.Out);
    // A broken CSV record (a quote left open) ends the run; all before it stand where they are.
    ASSERT_LE(got.size(), expected.size()) << label;
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin())) << label << "\n" << placed.Err.substr(0, 400);
}

TEST(PackOffsets, NoRecordOfBrokenInputIsWrittenAtTheWrongOffset) {
    std::mt19937 random(2107);
    for (int n = 0; n < 300; ++n) {
        const Corpus lines = Make(random, false);
        Check(lines, {}, "lines " + std::to_string(n));
        const Corpus csv = Make(random, true);
        Check(csv, {"--format", "csv"}, "csv " + std::to_string(n));
    }
}

}  // namespace
}  // namespace decreal::tool
