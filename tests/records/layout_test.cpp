// Record layouts from JSON: the types, the gaps between fields, and the layouts refused.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "records/layout.hpp"

namespace {

using decreal::records::FieldKind;
using decreal::records::FieldType;
using decreal::records::Layout;
using decreal::records::Padding;
using decreal::records::ParseFieldType;
using decreal::records::ParseLayout;
using decreal::records::TypeName;

TEST(Layout, ReadsFieldsAndKeepsTheGaps) {
    Layout layout;
    std::string error;
    // The fields are listed out of order on purpose; the layout must come back sorted by offset,
    // with the holes filled in.
    ASSERT_TRUE(ParseLayout(R"({"stride": 24, "header": 128, "fields": [
        {"name": "rate", "offset": 12, "type": "real"},
        {"name": "account", "offset": 0, "type": "int32"},
        {"name": "flag", "offset": 20, "type": "uint8"}]})",
                            layout, error))
        << error;
    EXPECT_EQ(layout.Stride, 24u);
    EXPECT_EQ(layout.Header, 128u);
    // The expected fields tile the whole stride. account ends at 4 and rate starts at 12, which
    // leaves gap@4 with 8 bytes; flag ends at 21 and the stride is 24, which leaves gap@21 with 3.
    const struct {
        std::string_view Name;
        std::uint32_t Offset, Size;
        bool Gap;
    } expected[] = {
        {"account", 0, 4, false}, {"gap@4", 4, 8, true}, {"rate", 12, 8, false}, {"flag", 20, 1, false}, {"gap@21", 21, 3, true}};
    // The count must match before the loop starts, because k indexes both lists.
    ASSERT_EQ(layout.Fields.size(), std::size(expected));
    for (std::size_t k = 0; k < layout.Fields.size(); ++k) {
        EXPECT_EQ(layout.Fields[k].Name, expected[k].Name);
        EXPECT_EQ(layout.Fields[k].Offset, expected[k].Offset);
        EXPECT_EQ(layout.Fields[k].Type.Size, expected[k].Size);
        EXPECT_EQ(layout.Fields[k].Gap, expected[k].Gap);
    }
    // NamedFields leaves out the two gaps, so three of the five entries remain.
    EXPECT_EQ(NamedFields(layout).size(), 3u);
}

TEST(Layout, ReadsEachType) {
    // Name is what TypeName gives back, and it is a normal form rather than the input. Blank
    // padding is the default and is left out, and ascii comes before zero whichever order was
    // written, so text:4:zero:ascii returns as text:4:ascii:zero.
    const struct {
        std::string_view Text;
        FieldKind Kind;
        std::uint32_t Size;
        Padding Pad;
        bool Ascii;
        std::string_view Name;
    } cases[] = {
        {"real", FieldKind::Real, 8, Padding::Blank, false, "real"},
        {"int8", FieldKind::Int8, 1, Padding::Blank, false, "int8"},
        {"uint16", FieldKind::UInt16, 2, Padding::Blank, false, "uint16"},
        {"int32", FieldKind::Int32, 4, Padding::Blank, false, "int32"},
        {"uint32", FieldKind::UInt32, 4, Padding::Blank, false, "uint32"},
        {"bytes:3", FieldKind::Bytes, 3, Padding::Blank, false, "bytes:3"},
        {"text:10", FieldKind::Text, 10, Padding::Blank, false, "text:10"},
        {"text:10:blank", FieldKind::Text, 10, Padding::Blank, false, "text:10"},
        {"text:4:zero", FieldKind::Text, 4, Padding::Zero, false, "text:4:zero"},
        {"text:4:zero:ascii", FieldKind::Text, 4, Padding::Zero, true, "text:4:ascii:zero"},
        {"text:4:ascii", FieldKind::Text, 4, Padding::Blank, true, "text:4:ascii"},
    };
    for (const auto& c : cases) {
        FieldType t;
        std::string error;
        ASSERT_TRUE(ParseFieldType(c.Text, t, error)) << c.Text << ": " << error;
        EXPECT_EQ(t.Kind, c.Kind);
        EXPECT_EQ(t.Size, c.Size);
        EXPECT_EQ(t.Pad, c.Pad);
        EXPECT_EQ(t.Ascii, c.Ascii);
        EXPECT_EQ(TypeName(t), c.Name);
    }
    // Type names are case-sensitive. Sizes must be present, above zero, without leading zeros and
    // within a limit. An option may appear once, the two paddings exclude each other, and only
    // text takes options.
    for (const std::string_view bad :
         {"", "Real", "int64", "bytes", "bytes:", "bytes:0", "bytes:-1", "bytes:04", "bytes:2:zero", "text:5:ascii:ascii",
          "text:5:zero:blank", "text:5:", "text:x", "real:8", "text:2000000"}) {
        FieldType t;
        std::string error;
        EXPECT_FALSE(ParseFieldType(bad, t, error)) << bad;
        // A refusal must also explain itself, since callers show this string to the user.
        EXPECT_FALSE(error.empty());
    }
}

TEST(Layout, RefusesLayoutsThatDoNotDescribeARecord) {
    // Builds one field object. Names and types go in without escaping, so the cases can only use
    // plain ones.
    const auto field = [](std::string_view name, int offset, std::string_view type) {
        return "{\"name\": \"" + std::string(name) + "\", \"offset\": " + std::to_string(offset) + ", \"type\": \"" +
               std::string(type) + "\"}";
    };
    // The stride is passed as raw text rather than a number, so that cases can write 8.0, -8 or a
    // quoted "8", which an int parameter could not express.
    const auto layout = [](std::string_view stride, const std::string& fields) {
        return "{\"stride\": " + std::string(stride) + ", \"fields\": [" + fields + "]}";
    };
    // Two different rules cover the end of the record. Offset 17 fails the range check against a
    // stride of 16, while offset 10 passes it and is refused because the 8 bytes of a real would
    // end at 18. The name gap@0 is refused, so a field cannot take a name of the kind given to
    // gaps. Messages count fields from 1.
    const struct {
        std::string Json;
        std::string_view Why;
    } cases[] = {
        {layout("16", field("a", 0, "real") + ", " + field("b", 4, "int32")),
         "fields 'a' (real at offset 0) and 'b' (int32 at offset 4) overlap"},
        {layout("16", field("a", 10, "real")), "field 'a' (real at offset 10) ends past the record of 16 bytes"},
        {layout("16", field("a", 17, "int8")), "\"offset\" is a whole number from 0 to 16"},
        {layout("16", field("a", 0, "real") + ", " + field("a", 8, "real")), "two fields are named 'a'"},
        {layout("16", field("2a", 0, "real")), "\"name\" is a letter or _"},
        {layout("16", field("gap@0", 0, "real")), "\"name\" is a letter or _"},
        {layout("16", field("a", 0, "float")), "field 1 ('a'): the type is real"},
        {layout("0", field("a", 0, "int8")), "\"stride\" is a whole number from 1 to 1048576, not 0"},
        {layout("8.0", field("a", 0, "real")), "\"stride\" is a whole number"},
        {layout("-8", field("a", 0, "real")), "\"stride\" is a whole number"},
        {layout("\"8\"", field("a", 0, "real")), "\"stride\" is a whole number"},
        {layout("2000000", field("a", 0, "real")), "\"stride\" is a whole number from 1 to 1048576, not 2000000"},
        {layout("8", ""), "\"fields\" is a list of at least one field"},
        {"{\"fields\": [" + field("a", 0, "real") + "]}", "\"stride\" is a whole number"},
        {"{\"stride\": 8, \"Fields\": []}", "the layout has a key 'Fields'"},
        {layout("8", "{\"name\": \"a\", \"offset\": 0, \"type\": \"real\", \"scale\": 2}"), "field 1 has a key 'scale'"},
        {layout("8", "3"), "field 1 is not an object"},
        {"[8]", "a layout is an object"},
        {"{\"stride\": 8,}", "the layout is not JSON: line 1"},
    };
    for (const auto& c : cases) {
        Layout l;
        // The 99 marks the layout as one already in use, so the last check can tell whether a
        // refused document changed it.
        l.Stride = 99;
        std::string error;
        EXPECT_FALSE(ParseLayout(c.Json, l, error)) << c.Json;
        // The whole message may say more than the part sought, so it is searched, not compared.
        EXPECT_NE(error.find(c.Why), std::string::npos) << c.Json << "\n  " << error;
        EXPECT_EQ(l.Stride, 99u) << "a refused layout leaves the old one";
    }
}

}  // namespace
