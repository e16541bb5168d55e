// The JSON reader: the documents a layout is written in, and every way a document is refused.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "records/json.hpp"

namespace {

using decreal::records::JsonValue;
using decreal::records::ReadJson;
using namespace std::string_literals;

TEST(JsonReading, ReadsEveryKindOfValue) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(ReadJson(R"( {"a": [1, -2.5e3, true, false, null], "b": {"c": "x\"\\\/\n\u00e9\ud83d\ude00"}} )", v, error))
        << error;
    ASSERT_EQ(v.Type, JsonValue::Kind::Object);
    const JsonValue* a = v.Find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Items.size(), 5u);
    // Numbers keep the text they were written in, so no digits are lost to a binary type before
    // the caller reads them.
    EXPECT_EQ(a->Items[0].Text, "1");
    EXPECT_EQ(a->Items[1].Text, "-2.5e3");
    EXPECT_TRUE(a->Items[2].Boolean);
    EXPECT_EQ(a->Items[4].Type, JsonValue::Kind::Null);
    EXPECT_EQ(v.Find("b")->Find("c")->Text, "x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(v.Find("z"), nullptr);
}

TEST(JsonReading, RefusesWhatIsNotOneDocument) {
    // Text is a std::string so that the last case can hold a zero byte, which must not be taken
    // for the end of the document. The forty brackets must be refused for their depth before the
    // missing values matter.
    const struct {
        std::string Text;
        std::string_view Why;
    } cases[] = {
        {"", "ends where a value"},
        {"{\"a\": 1,}", "key in quotes"},
        {"[1,]", "not a JSON value"},
        {"{\"a\": 1, \"a\": 2}", "appears twice"},
        {"[1] [2]", "after the end"},
        {"01", "leading zero"},
        {"1.", "after the decimal point"},
        {"1e", "exponent"},
        {"-", "after '-'"},
        {"\"a\tb\"", "control character"},
        {"\"\\ud800\"", "high surrogate"},
        {"\"\\udc00\"", "low surrogate"},
        {"\"\\x\"", "escape"},
        {"\"\xC3\"", "not UTF-8"},
        {"\"\xC0\xAF\"", "not UTF-8"},
        {"\"abc", "not closed"},
        {"tru", "not a JSON value"},
        {"{\"a\" 1}", "':'"},
        {std::string(40, '['), "nested"},
        {"[1"s + std::string(1, '\0') + "]", "','"},
    };
    for (const auto& c : cases) {
        JsonValue v;
        std::string error;
        EXPECT_FALSE(ReadJson(c.Text, v, error)) << c.Text;
        EXPECT_NE(error.find(c.Why), std::string::npos) << c.Text << ": " << error;
        // Every refusal gives its position first, even for an empty document.
        EXPECT_TRUE(error.starts_with("line ")) << error;
    }
    JsonValue v;
    std::string error;
    EXPECT_FALSE(ReadJson("{\n  \"a\": x}", v, error));
    // Lines and columns count from 1: two blanks, "a", the colon and a blank fill columns 1 to 7,
    // so x is in column 8.
    EXPECT_EQ(error, "line 2, column 8: not a JSON value");
}

TEST(JsonWriting, EscapesBytesAndKeepsText) {
    std::string out;
    // AppendJsonString escapes byte by byte, so the two UTF-8 bytes of é become two separate
    // escapes.
    decreal::records::AppendJsonString(out, "a\"\\\x01\xC3\xA9");
    EXPECT_EQ(out, R"("a\"\\\u0001\u00c3\u00a9")");
    out.clear();
    // AppendJsonText leaves UTF-8 as it is and escapes the quote, the newline and 7F, which is why
    // this output reads back to the same text.
    decreal::records::AppendJsonText(out, "a\"\n\x7F\xC3\xA9");
    EXPECT_EQ(out, "\"a\\\"\\u000a\\u007f\xC3\xA9\"");
    JsonValue back;
    std::string error;
    ASSERT_TRUE(ReadJson(out, back, error)) << error;
    EXPECT_EQ(back.Text, "a\"\n\x7F\xC3\xA9");
}

}  // namespace
