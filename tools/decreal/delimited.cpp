#include "tools/decreal/delimited.hpp"

namespace decreal::tool {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }

// Whether a CSV field must be quoted: a plain loop, for the dump of every value goes through it.
bool NeedsQuotes(std::string_view field) {
    for (const char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

}  // namespace

void AppendField(std::string& out, Delimited format, std::string_view field) {
    if (format == Delimited::Tsv || !NeedsQuotes(field)) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void DelimitedReader::EndLine(int c) {
    if (c == '\r' && in_.Peek() == '\n') in_.Get();
    ++line_;
}

bool DelimitedReader::Next(std::vector<std::string>& fields, std::string& error) {
    fields.clear();
    error.clear();
    if (broken_) return false;
    if (!started_) {
        started_ = true;
        // A byte order mark, or as much of one as the stream starts with, is put back as text.
        std::string start;
        while (start.size() < kByteOrderMark.size() && in_.Peek() == static_cast<std::uint8_t>(kByteOrderMark[start.size()])) {
            start += static_cast<char>(in_.Get());
        }
        if (start != kByteOrderMark && !start.empty()) fields.emplace_back(std::move(start));
    }
    int c = in_.Get();
    while (fields.empty() && IsLineEnd(c)) {  // lines with nothing on them
        EndLine(c);
        c = in_.Get();
    }
    if (c < 0 && fields.empty()) return false;
    first_ = line_;
    const char separator = Separator(format_);
    std::string field = fields.empty() ? std::string() : std::move(fields.back());
    if (!fields.empty()) fields.pop_back();
    bool atStart = field.empty();  // nothing of the field read yet: a quote would open it
    for (;; c = in_.Get()) {
        if (c == '"' && atStart && format_ == Delimited::Csv) {
            // A quoted field: to its closing quote, then a separator or the end of the record.
            for (;;) {
                c = in_.Get();
                if (c < 0) {
                    error = "a quoted field (field " + std::to_string(fields.size() + 1) +
                            ") is not closed before the end of the input";
                    broken_ = true;
                    return true;
                }
                if (c == '"') {
                    if (in_.Peek() != '"') break;
                    in_.Get();
                } else if (c == '\n' || (c == '\r' && in_.Peek() != '\n')) {
                    ++line_;  // a line end, kept as it stands
                }
                field += static_cast<char>(c);
            }
            c = in_.Get();
            if (c >= 0 && c != separator && !IsLineEnd(c)) {
                error = "text after the closing quote of field " + std::to_string(fields.size() + 1);
                broken_ = true;
                return true;
            }
        } else {
            atStart = false;
            if (c >= 0 && c != separator && !IsLineEnd(c)) {
                field += static_cast<char>(c);
                continue;
            }
        }
        if (fields.size() == MaxFields) {
            error = "more than " + std::to_string(MaxFields) + " fields in one record";
            broken_ = true;
            return true;
        }
        fields.push_back(std::move(field));
        field.clear();
        if (c != separator) {
            if (c >= 0) EndLine(c);
            return true;
        }
        atStart = true;
    }
}

}  // namespace decreal::tool
