/*
 * Reads one JSON document into a tree of JsonValue by recursive descent. ReadJson clears the
 * result and hands the text to a JsonReader, whose methods share one position that moves forward
 * through the text. Value looks at the next character and picks the method for that kind, and
 * Object and Array call Value again for what they hold. The first problem is kept in why_ and
 * passed up as false, and Document then has Fail turn the position into a line and column.
 */
#include <algorithm>

#include "records/json.hpp"
#include "records/utf8.hpp"

namespace decreal::records {

JsonValue::~JsonValue() = default;

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonMember& member : Members) {
        if (member.Key == key) return &member.Value;
    }
    return nullptr;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Invariant: pos_ does not pass text_.size(), which keeps the substr calls and the subtraction in
// Hex4 in range. After a method returns false nothing moves pos_ any more, so it still marks the
// place of the problem for Fail.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool Document(JsonValue& value, std::string& error) {
        if (!Value(value, 0)) return Fail(error);
        // Blanks may follow the value; whatever else is left is refused, so 'null x' and '1 2'
        // fail here.
        SkipBlanks();
        if (pos_ != text_.size()) {
            why_ = "text after the end of the document";
            return Fail(error);
        }
        return true;
    }

private:
    // Counts from the start of the text up to pos_, which costs time only on failure. Columns
    // count bytes, so an é before the problem adds two.
    bool Fail(std::string& error) const {
        long line = 1;
        long column = 1;
        for (std::size_t k = 0; k < std::min(pos_, text_.size()); ++k) {
            if (text_[k] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why_;
        return false;
    }
    bool Stop(std::string why) {
        why_ = std::move(why);
        return false;
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return Stop("not a JSON value");
        pos_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        SkipBlanks();
        if (pos_ == text_.size()) return Stop("the document ends where a value should be");
        const char c = text_[pos_];
        if (c == '{' || c == '[') {
            // The outermost container arrives with depth 0 and the 32nd with depth 31; the 33rd
            // arrives with 32 and is refused. This bounds the recursion, and so the stack,
            // whatever the input.
            if (depth == MaxJsonDepth)
                return Stop("arrays and objects nested more than " + std::to_string(MaxJsonDepth) + " deep");
            return c == '{' ? Object(value, depth + 1) : Array(value, depth + 1);
        }
        if (c == '"') {
            value.Type = JsonValue::Kind::String;
            return String(value.Text);
        }
        if (c == 't' || c == 'f') {
            value.Type = JsonValue::Kind::Bool;
            value.Boolean = c == 't';
            return Literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            value.Type = JsonValue::Kind::Null;
            return Literal("null");
        }
        value.Type = JsonValue::Kind::Number;
        return Number(value.Text);
    }

    bool Object(JsonValue& value, int depth) {
        value.Type = JsonValue::Kind::Object;
        ++pos_;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            // After a comma the loop comes back here and demands a key, which is how {"a":1,} is
            // refused.
            SkipBlanks();
            std::string key;
            if (pos_ == text_.size() || text_[pos_] != '"') return Stop("an object's member starts with its key in quotes");
            if (!String(key)) return false;
            // Looked up before the value is read, so the error points just behind the second key;
            // at most 64 bytes of the key are quoted.
            if (value.Find(key) != nullptr) return Stop("the key \"" + key.substr(0, 64) + "\" appears twice in one object");
            SkipBlanks();
            if (pos_ == text_.size() || text_[pos_] != ':') return Stop("a ':' after the key");
            ++pos_;
            JsonValue member;
            if (!Value(member, depth)) return false;
            value.Members.push_back(JsonMember{std::move(key), std::move(member)});
            SkipBlanks();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Stop("a ',' or the '}' that ends the object");
        }
    }

    bool Array(JsonValue& value, int depth) {
        value.Type = JsonValue::Kind::Array;
        ++pos_;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            // The element is built in place. The reference stays valid while Value fills it,
            // because nothing is added to this Items until the call returns. After a comma a ']'
            // does not start a value, which refuses [1,].
            if (!Value(value.Items.emplace_back(), depth)) return false;
            SkipBlanks();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Stop("a ',' or the ']' that ends the array");
        }
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool Number(std::string& out) {
        const std::size_t start = pos_;
        const auto digits = [this] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
            return pos_ - from;
        };
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const std::size_t first = pos_;
        const std::size_t whole = digits();
        if (whole == 0) return Stop(pos_ == start ? "not a JSON value" : "a digit after '-'");
        // '0', '-0' and '0.5' pass because their whole part has one digit; '01' has two and starts
        // with 0.
        if (whole > 1 && text_[first] == '0') return Stop("a number with a leading zero");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) return Stop("a digit after the decimal point");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) return Stop("a digit in the exponent");
        }
        // The text is kept, not converted, so no precision is lost and 1.50 stays '1.50'.
        out.assign(text_.substr(start, pos_ - start));
        return true;
    }

    bool Hex4(char32_t& unit) {
        if (text_.size() - pos_ < 4) return Stop("four hex digits after \\u");
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text_[pos_++];
            const int d = IsDigit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return Stop("four hex digits after \\u");
            unit = unit << 4 | static_cast<char32_t>(d);
        }
        return true;
    }

    bool Escape(std::string& out) {
        if (pos_ == text_.size()) return Stop("a string that is not closed");
        const char c = text_[pos_++];
        // The two strings pair up by index: 'n' is at 5 in from, and index 5 of to is a line feed.
        static constexpr std::string_view from = "\"\\/bfnrt";
        static constexpr std::string_view to = "\"\\/\b\f\n\r\t";
        if (const std::size_t k = from.find(c); k != std::string_view::npos) {
            out += to[k];
            return true;
        }
        if (c != 'u') return Stop("an escape that JSON does not have");
        char32_t unit = 0;
        if (!Hex4(unit)) return false;
        // A low half is legal only after a high one, and the branch below consumes such a pair
        // whole, so one met here stands alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return Stop("a low surrogate without a high one before it");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return Stop("a high surrogate without a low one after it");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Stop("a high surrogate without a low one after it");
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        return true;
    }

    // Appends to out and so expects it empty, as Object and Value pass it.
    bool String(std::string& out) {
        ++pos_;  // the opening quote
        for (;;) {
            if (pos_ == text_.size()) return Stop("a string that is not closed");
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                ++pos_;
                if (!Escape(out)) return false;
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20) return Stop("a control character inside a string (write it as \\u00XX)");
            const std::size_t from = pos_;
            char32_t character = 0;
            if (!NextCharacter(text_, pos_, character)) return Stop("bytes that are not UTF-8");
            // The bytes are copied as they stand once NextCharacter has accepted them as a
            // character.
            out.append(text_.substr(from, pos_ - from));
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string why_;
};

}  // namespace

bool ReadJson(std::string_view text, JsonValue& value, std::string& error) {
    // Drops what the caller's value held, since the reader appends to Items and Members. After a
    // failure value may hold the part read so far.
    value = JsonValue{};
    JsonReader reader(text);
    return reader.Document(value, error);
}

}  // namespace decreal::records
