// One field of a record as text and back: each type's values, the bytes kept exactly, and the
// texts refused.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "records/field_codec.hpp"

namespace {

using decreal::records::DecodeField;
using decreal::records::EncodeField;
using decreal::records::EncodeRules;
using decreal::records::Field;
using decreal::records::ParseFieldType;

// A type that does not parse is reported as a failure here, but the field is still returned, so
// the calling test runs on.
Field Make(std::string_view type, std::uint32_t offset = 0) {
    Field f{"f", offset, {}, false};
    std::string error;
    EXPECT_TRUE(ParseFieldType(type, f.Type, error)) << error;
    return f;
}

// Taking int lets the tables mix hex constants and characters such as 'A' without narrowing
// errors; each value is cast to a byte here.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> bytes;
    for (const int b : list) bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

// Encodes `text` into a record of `size` 0xEE bytes.
std::vector<std::uint8_t> Encoded(const Field& f, std::string_view text, std::string& error, std::size_t size = 16) {
    // The 0xEE filling makes bytes that the encoder did not write visible in the result.
    std::vector<std::uint8_t> record(size, 0xEE);
    bool cut = false;
    // A refusal gives an empty vector, which differs from any non-empty record a test expects, and
    // the reason stays in error for the failure message.
    if (!EncodeField(f, text, record, EncodeRules{}, error, cut)) return {};
    return record;
}

TEST(FieldCodec, EachTypeBothWays) {
    // Integers are stored low byte first, so 34 12 is 0x1234, or 4660. In a real the first byte
    // carries the exponent: C1 goes with 1 and BC, five lower, with 1.5E-05. A text field drops
    // only its own trailing padding, so the blank-padded one keeps its zeros and the zero-padded
    // one keeps its blank.
    const struct {
        std::string_view Type;
        std::vector<std::uint8_t> Stored;
        std::string_view Text;
    } cases[] = {
        {"real", Bytes({0xC1, 0x10, 0, 0, 0, 0, 0, 0}), "1"},
        {"real", Bytes({0xBC, 0x15, 0, 0, 0, 0, 0, 0}), "1.5E-05"},
        {"int8", Bytes({0x80}), "-128"},
        {"uint8", Bytes({0xFF}), "255"},
        {"int16", Bytes({0x00, 0x80}), "-32768"},
        {"uint16", Bytes({0x34, 0x12}), "4660"},
        {"int32", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "-1"},
        {"int32", Bytes({0xFF, 0xFF, 0xFF, 0x7F}), "2147483647"},
        {"uint32", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},
        {"bytes:3", Bytes({0x00, 0xAB, 0x7F}), "00AB7F"},
        {"text:6", Bytes({'A', 'B', ' ', 'c', ' ', ' '}), "AB c"},
        {"text:4", Bytes({0x82, 0xC9, 0xE1, ' '}), "\xC3\xA9\xE2\x95\x94\xC3\x9F"},  // é ╔ ß
        {"text:4", Bytes({'A', 0, 0, 0}), std::string_view("A\0\0\0", 4)},
        {"text:4:zero", Bytes({'A', ' ', 0, 0}), "A "},
        {"text:3:ascii", Bytes({'\t', 'x', ' '}), "\tx"},
        {"text:3", Bytes({' ', ' ', ' '}), ""},
    };
    for (const auto& c : cases) {
        const Field f = Make(c.Type, 2);
        // The field sits at offset 2 with two guard bytes before it and three after. A four-byte
        // field thus gives a nine-byte record, and comparing whole records also shows a write
        // outside the field.
        std::vector<std::uint8_t> record(2 + c.Stored.size() + 3, 0x5A);
        std::copy(c.Stored.begin(), c.Stored.end(), record.begin() + 2);
        // The text starts with a marker because DecodeField adds to the string; a decoder that
        // replaced the content would lose it.
        std::string text = "<";  // appended to
        std::string error;
        ASSERT_TRUE(DecodeField(f, record, text, error)) << c.Type << ": " << error;
        EXPECT_EQ(std::string_view(text).substr(0, 1), "<");
        EXPECT_EQ(std::string_view(text).substr(1), c.Text) << c.Type;
        std::vector<std::uint8_t> back(record.size(), 0x5A);
        // cut starts as true, so the check below holds only if EncodeField itself resets it.
        bool cut = true;
        ASSERT_TRUE(EncodeField(f, c.Text, back, EncodeRules{}, error, cut)) << c.Type << " " << c.Text << ": " << error;
        EXPECT_EQ(back, record) << c.Type << " " << c.Text;
        EXPECT_FALSE(cut);
    }
}

TEST(FieldCodec, EveryByteOfATextComesBack) {
    std::mt19937 random(437);
    for (const std::string_view type : {"text:7", "text:7:zero"}) {
        const Field f = Make(type);
        for (int n = 0; n < 3000; ++n) {
            std::vector<std::uint8_t> record(7);
            // About a quarter of the bytes are a blank or a zero, evenly split. These are the two
            // padding bytes, so records ending in padding, in the other type's padding or in a mix
            // of both come up often.
            for (auto& b : record) b = static_cast<std::uint8_t>(random() % 4 == 0 ? (random() % 2 ? ' ' : 0) : random() % 256);
            std::string text;
            std::string error;
            ASSERT_TRUE(DecodeField(f, record, text, error));
            // The record is as long as the field, so equality means that decoding lost nothing,
            // whatever the seven bytes were.
            EXPECT_EQ(Encoded(f, text, error, 7), record) << type << " " << text << ": " << error;
        }
    }
}

// The messages begin with the field's bytes in hex, and positions count from 0: in 61 82 20 the
// byte 82 is at 1. Only the start of each message is compared.
TEST(FieldCodec, DecodingFailsWithTheBytes) {
    const struct {
        std::string_view Type;
        std::vector<std::uint8_t> Stored;
        std::string_view Error;
    } cases[] = {
        {"real", Bytes({0, 0, 0, 0, 0, 0, 0, 0}), "0000000000000000 is not canonical: a zero other than the canonical one"},
        {"real", Bytes({0xC1, 0xA0, 0, 0, 0, 0, 0, 0}), "C1A0000000000000 is not canonical:"},
        {"text:3:ascii", Bytes({'a', 0x82, ' '}), "618220 holds byte 82 (at 1), which is not ASCII"},
    };
    for (const auto& c : cases) {
        std::string out = "kept";
        std::string error;
        EXPECT_FALSE(DecodeField(Make(c.Type), c.Stored, out, error)) << c.Type;
        // A failed decode must add nothing to the output, not even the characters before the bad
        // byte.
        EXPECT_EQ(out, "kept");
        EXPECT_TRUE(error.starts_with(c.Error)) << error;
    }
}

TEST(FieldCodec, RefusesTextsThatAreNotValuesAndLeavesTheRecord) {
    // The number cases cover syntax, lost digits and magnitude separately. The text cases separate
    // length, characters missing from the code page, and bytes that are not UTF-8; é has a code
    // page 437 byte, yet the ascii type refuses it.
    const struct {
        std::string_view Type, Text, Error;
    } cases[] = {
        {"real", "", "'' is not a number"},
        {"real", "abc", "'abc' is not a number"},
        {"real", "123456789012345", "more than the 14 significant digits"},
        {"real", "1E-70", "below the smallest real"},
        {"real", "1E70", "beyond the largest real"},
        {"real", "r:C11", "is not r: and 16 hex digits"},
        {"int8", "128", "'128' is not a whole number from -128 to 127 (int8)"},
        {"uint16", "-1", "from 0 to 65535"},
        {"int16", "1.0", "whole number"},
        {"int16", "", "whole number"},
        {"int16", "+-1", "whole number"},
        {"uint32", "4294967296", "from 0 to 4294967295"},
        {"bytes:2", "ABC", "'ABC' is not 4 hex digits (bytes:2)"},
        {"bytes:2", "AB G", "is not 4 hex digits"},
        {"text:2", "abc", "'abc' is longer than the field's 2 bytes"},
        {"text:2", "\xE2\x82\xAC", "holds U+20AC, which code page 437 does not have"},
        {"text:2:ascii", "\xC3\xA9", "holds U+00E9, which is not ASCII"},
        {"text:2", "\xC3", "the text is not UTF-8 (at byte 0)"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record(16, 0xEE);
        std::string error;
        bool cut = false;
        EXPECT_FALSE(EncodeField(Make(c.Type), c.Text, record, EncodeRules{}, error, cut)) << c.Type << " " << c.Text;
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Type << " " << c.Text << ": " << error;
        // A refused text leaves all 16 bytes as they were, so a caller never finds a half-written
        // field.
        EXPECT_EQ(record, std::vector<std::uint8_t>(16, 0xEE));
    }
}

TEST(FieldCodec, RealsTakeStoredBytesAndTheCutRule) {
    std::string error;
    // The r: form stores the sixteen hex digits as they are, with blanks around it allowed. It can
    // therefore write a pattern that DecodeField refuses as not canonical, as here.
    EXPECT_EQ(Encoded(Make("real"), " r:0000000000000000 ", error, 8), std::vector<std::uint8_t>(8, 0)) << error;
    std::vector<std::uint8_t> record(8);
    bool cut = false;
    EncodeRules rules;
    rules.Numbers.Cut = true;
    // Fifteen digits are one too many. With Cut set the final 5 is dropped, not rounded: the
    // digits kept are 12345678901234, and the first byte CF is C1 plus the exponent 14.
    ASSERT_TRUE(EncodeField(Make("real"), "123456789012345", record, rules, error, cut));
    EXPECT_TRUE(cut);
    EXPECT_EQ(record, Bytes({0xCF, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}));
    // The same cut variable is still true from the call before, so this also shows that an
    // encoding without loss sets it back.
    ASSERT_TRUE(EncodeField(Make("real"), "1.5e-5", record, rules, error, cut));
    EXPECT_FALSE(cut);
}

}  // namespace
