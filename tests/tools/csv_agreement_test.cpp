// The CSV reader against Python's csv module (strict=True) on a random corpus of quoted,
// multi-line and BOM-prefixed documents, some of them broken: the same records, and an error
// at the same record.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "records/json.hpp"
#include "tests/tools/streams.hpp"
#include "tools/decreal/delimited.hpp"

namespace decreal::tool {
namespace {

using Records = std::vector<std::vector<std::string>>;

// What one reader makes of one document: the records before the first error, and whether there was
// an error. ReadOurs and the Python script both fill it this way, so equal Rows together with
// equal Error mean that both failed at the same record.
struct Parsed {
    Records Rows;
    bool Error = false;
};

// Stops at the first malformed record and leaves it out of Rows, as the Python loop does when
// csv.Error ends it.
Parsed ReadOurs(const std::string& document) {
    test::Stream in(document);
    ByteStream bytes(in.get());
    DelimitedReader reader(bytes, Delimited::Csv);
    Parsed parsed;
    std::vector<std::string> fields;
    std::string error;
    while (reader.Next(fields, error)) {
        // Next also returns true for a malformed record, with error set, so the error has to be
        // looked at before the fields are kept.
        if (!error.empty()) {
            parsed.Error = true;
            break;
        }
        parsed.Rows.push_back(fields);
    }
    return parsed;
}

// A field: plain, or quoted with what only quotes carry, now and then very long.
std::string RandomField(std::mt19937& random, bool& quoted) {
    static const std::vector<std::string> pieces{"a",  "7",        " ",   ",",       "\"", "\r\n", "\n",
                                                 "\r", "\xC3\xA9", "x y", "1.5E-05", "\t", "'"};
    std::string text;
    // One field in fifty gets 20000 to 79999 pieces, the others 0 to 5, so empty fields are common
    // too.
    const std::size_t count = random() % 50 == 0 ? 20000 + random() % 60000 : random() % 6;
    for (std::size_t k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
    // A comma, a quote, a CR or an LF makes the quotes necessary. A quarter of the remaining
    // fields are quoted without need, which must not change what is read.
    quoted = text.find_first_of(",\"\r\n") != std::string::npos || (random() % 4 == 0);
    if (!quoted) return text;
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string RandomDocument(std::mt19937& random) {
    std::string doc = random() % 3 == 0 ? "\xEF\xBB\xBF" : "";
    const std::size_t rows = random() % 8;
    // The last entry leaves an empty line between two records. Neither side may count it as a
    // record.
    static const std::vector<std::string> ends{"\r\n", "\n", "\r", "\r\n\r\n"};
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t fields = 1 + random() % 5;
        for (std::size_t f = 0; f < fields; ++f) {
            bool quoted = false;
            if (f > 0) doc += ',';
            doc += RandomField(random, quoted);
            // Strict reading makes this an error, so the document is broken from this record on.
            if (quoted && random() % 40 == 0) doc += "x";  // text after the closing quote
        }
        if (r + 1 < rows || random() % 2 == 0) doc += ends[random() % ends.size()];
    }
    // This breaks the document where a field can start or where a quoted field has just closed.
    // After the text of an unquoted field the quote is only a character, and the document stays
    // valid.
    if (random() % 40 == 0) doc += "\"not closed";
    return doc;
}

// Prints one line of JSON for each file, in the order of the arguments. The utf-8-sig codec drops
// a byte order mark and newline="" leaves line ends to the csv module. The raised limit matters
// because the default, 131072 characters, would turn a longer field into a csv.Error. Empty rows
// are dropped, as DelimitedReader gives no record for an empty line.
constexpr const char* kPythonReader = R"(
import csv, json, sys
csv.field_size_limit(sys.maxsize)
for name in sys.argv[1:]:
    rows, error = [], False
    with open(name, encoding="utf-8-sig", newline="") as f:
        try:
            for row in csv.reader(f, strict=True):
                if row:
                    rows.append(row)
        except csv.Error:
            error = True
    print(json.dumps({"rows": rows, "error": error}))
)";

TEST(CsvAgreement, ReadsWhatPythonsCsvModuleReads) {
    if (std::system("python3 -c 'import csv, json' 2>/dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("decreal_csv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The fixed seed gives the same corpus on every run, so a document number in a failure message
    // can be looked up again.
    std::mt19937 random(4180);
    std::vector<std::string> documents;
    std::string command = "python3 " + (dir / "read.py").string();
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before Python starts.
    std::ofstream(dir / "read.py") << kPythonReader;
    for (int k = 0; k < 400; ++k) {
        documents.push_back(RandomDocument(random));
        const std::filesystem::path file = dir / (std::to_string(k) + ".csv");
        std::ofstream(file, std::ios::binary) << documents.back();
        command += " " + file.string();
    }
    std::FILE* python = ::popen(command.c_str(), "r");
    ASSERT_NE(python, nullptr);
    std::string output;
    char chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, python)) > 0;) output.append(chunk, n);
    // The script catches csv.Error itself, so a broken document does not change its exit status.
    // Anything but 0 means that the script could not do its work.
    ASSERT_EQ(::pclose(python), 0);
    std::filesystem::remove_all(dir);

    std::size_t at = 0;
    int errors = 0;
    int multiline = 0;
    for (std::size_t k = 0; k < documents.size(); ++k) {
        // json.dumps escapes line ends inside strings, so a raw newline can only be the end of an
        // answer, and answer k belongs to document k.
        const std::size_t end = output.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "python gave fewer answers than documents";
        records::JsonValue answer;
        std::string error;
        ASSERT_TRUE(records::ReadJson(std::string_view(output).substr(at, end - at), answer, error)) << error;
        at = end + 1;
        Parsed expected;
        expected.Error = answer.Find("error")->Boolean;
        for (const records::JsonValue& row : answer.Find("rows")->Items) {
            expected.Rows.emplace_back();
            for (const records::JsonValue& field : row.Items) expected.Rows.back().push_back(field.Text);
        }
        const Parsed ours = ReadOurs(documents[k]);
        EXPECT_EQ(ours.Error, expected.Error) << "document " << k << ": " << documents[k].substr(0, 200);
        EXPECT_TRUE(ours.Rows == expected.Rows) << "document " << k << ": " << documents[k].substr(0, 200);
        errors += expected.Error ? 1 : 0;
        multiline += documents[k].find("\"\r") != std::string::npos || documents[k].find("\n\"") != std::string::npos ? 1 : 0;
    }
    // These two bounds guard the corpus itself: agreement on documents that are nearly all plain
    // and valid would show little.
    EXPECT_GT(errors, 5) << "the corpus holds broken documents";
    EXPECT_GT(multiline, 50) << "the corpus holds quoted line ends";
}

}  // namespace
}  // namespace decreal::tool
