/*
 * Writes single CSV or TSV fields and reads records back as lists of fields. DelimitedReader::Next
 * takes one line from the LineReader and splits a TSV line itself, while ReadQuoted handles a CSV
 * line and pulls in further lines as long as a quote is open. Next and ReadQuoted share the buffer
 * line_ and the count line_number_, so the text of a field is copied out before the next line
 * replaces the buffer.
 */
#include "tools/decreal/delimited.hpp"

namespace decreal::tool {

void AppendField(std::string& out, Delimited format, std::string_view field) {
    if (format == Delimited::Tsv || field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // The field a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool DelimitedReader::Next(std::vector<std::string>& fields, std::string& error) {
    fields.clear();
    error.clear();
    bool cut = false;
    if (!lines_.Next(line_, cut)) return false;
    // first_ stays at the record's opening line while ReadQuoted moves line_number_ on, so Line()
    // can name where a record of several lines began.
    first_ = ++line_number_;
    if (cut || line_.size() > MaxRecord) {
        error = "the record is longer than " + std::to_string(MaxRecord) + " bytes";
        return true;
    }
    if (format_ == Delimited::Tsv) {
        std::string_view rest = line_;
        for (std::size_t tab; (tab = rest.find('\t')) != std::string_view::npos; rest.remove_prefix(tab + 1)) {
            fields.emplace_back(rest.substr(0, tab));
        }
        // What follows the last tab is a field too, so two tabs give three fields and an empty
        // line gives one empty field.
        fields.emplace_back(rest);
        return true;
    }
    if (!ReadQuoted(line_, fields, error)) fields.clear();
    return true;
}

// RFC 4180 strictly: a field is plain text without quotes, or wholly in quotes.
bool DelimitedReader::ReadQuoted(std::string_view line, std::vector<std::string>& fields, std::string& error) {
    std::string field;
    std::size_t size = 0;
    bool quoted = false;    // inside a quoted field
    bool closed = false;    // after a quoted field's closing quote
    for (;;) {
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (quoted) {
                if (c != '"') {
                    field += c;
                } else if (k + 1 < line.size() && line[k + 1] == '"') {
                    field += '"';
                    ++k;
                } else {
                    quoted = false;
                    closed = true;
                }
            } else if (c == ',') {
                fields.push_back(std::move(field));
                field.clear();
                closed = false;
            } else if (closed) {
                error = "text after the closing quote of field " + std::to_string(fields.size() + 1);
                return false;
            } else if (c == '"') {
                if (!field.empty()) {
                    error = "a quote inside field " + std::to_string(fields.size() + 1) + ", which does not start with one";
                    return false;
                }
                quoted = true;
            } else {
                field += c;
            }
        }
        if (!quoted) break;
        bool cut = false;
        // The length is added before Next overwrites line_, which line still views; the 1 counts
        // the line end.
        size += line.size() + 1;
        if (!lines_.Next(line_, cut)) {
            error = "a quoted field is not closed before the end of the input";
            return false;
        }
        ++line_number_;
        if (cut || size + line_.size() > MaxRecord) {
            error = "the record is longer than " + std::to_string(MaxRecord) + " bytes";
            return false;
        }
        field += '\n';
        line = line_;
    }
    fields.push_back(std::move(field));
    return true;
}

}  // namespace decreal::tool
