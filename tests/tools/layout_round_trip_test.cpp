// dump --layout and pack --layout: random layouts and random records come back byte for byte
// through CSV, TSV, JSON Lines and the listing, gaps, headers and fields that do not decode included.

#include <gtest/gtest.h>

#include <decreal/decreal.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/streams.hpp"
#include "tools/decreal/dump_pack.hpp"

namespace decreal::tool {
namespace {

using test::Ran;

// Makes random record layouts and binary files that fit them, dumps each file to text, packs the
// text again and requires the same bytes back. The data passes through the commands' streams,
// while the layout and the header's source go to disk, since the commands are given them by path.
// One generator with a fixed seed is passed through the layout, the field bytes and the test, so
// adding or moving a draw changes the cases after it.
struct TempFile {
    // The process id keeps test processes running at once apart. Within one process the same name
    // means the same file, so two objects of one name must not be alive together.
    explicit TempFile(const std::string& name, const std::string& content)
        : Path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before a command opens the path.
        std::ofstream(Path, std::ios::binary) << content;
    }
    ~TempFile() { std::filesystem::remove(Path); }
    std::filesystem::path Path;
};

Ran Dump(std::string_view file, std::vector<std::string_view> args) {
    args.push_back("-");
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunDump(args, in, out, err); }, file);
}
Ran Pack(std::string_view input, std::vector<std::string_view> args) {
    return test::RunWith([&](std::FILE* in, std::FILE* out, std::FILE* err) { return RunPack(args, in, out, err, false); },
                         input);
}

struct RandomField {
    std::string Type;
    std::uint32_t Offset = 0;
    std::uint32_t Size = 0;
};

struct RandomLayout {
    std::string Json;
    std::vector<RandomField> Fields;
    std::uint32_t Stride = 0;
    std::uint32_t Header = 0;
};

// Places one to six fields from left to right, so offsets rise and no two fields overlap. A real
// at 0, a gap of 3 and an int16 at 11 end at 13; a tail of 2 then makes the stride 15.
RandomLayout MakeLayout(std::mt19937& random) {
    static const std::vector<std::pair<std::string, std::uint32_t>> kinds{{"real", 8},   {"int8", 1},  {"uint8", 1}, {"int16", 2},
                                                                          {"uint16", 2}, {"int32", 4}, {"uint32", 4}};
    RandomLayout l;
    l.Header = random() % 3 == 0 ? static_cast<std::uint32_t>(random() % 17) : 0;
    std::uint32_t at = 0;
    const std::size_t count = 1 + random() % 6;
    for (std::size_t k = 0; k < count; ++k) {
        at += random() % 3 == 0 ? static_cast<std::uint32_t>(random() % 5) : 0;  // a gap
        RandomField f;
        const unsigned pick = random() % 10;
        // Picks 0 to 6 index the kinds, so that table must keep seven entries; 7 gives bytes, 8
        // and 9 give text, as in "text:5:ascii:zero".
        if (pick < 7) {
            f.Type = kinds[pick].first;
            f.Size = kinds[pick].second;
        } else {
            f.Size = 1 + static_cast<std::uint32_t>(random() % 9);
            static const std::vector<std::string> texts{"", ":zero", ":ascii", ":ascii:zero"};
            f.Type =
                (pick == 7 ? "bytes:" : "text:") + std::to_string(f.Size) + (pick == 7 ? "" : texts[random() % texts.size()]);
        }
        f.Offset = at;
        at += f.Size;
        l.Fields.push_back(f);
    }
    l.Stride = at + (random() % 3 == 0 ? static_cast<std::uint32_t>(random() % 4) : 0);
    l.Json = "{\"stride\": " + std::to_string(l.Stride) + ", \"header\": " + std::to_string(l.Header) + ", \"fields\": [";
    for (std::size_t k = 0; k < l.Fields.size(); ++k) {
        l.Json += (k ? ", " : "") + std::string("{\"name\": \"f") + std::to_string(k) +
                  "\", \"offset\": " + std::to_string(l.Fields[k].Offset) + ", \"type\": \"" + l.Fields[k].Type + "\"}";
    }
    l.Json += "]}";
    return l;
}

// Bytes for one field: reals mostly canonical, now and then not; texts of any byte but where
// the format or the type cannot carry it.
void FillField(std::mt19937& random, const RandomField& f, bool tsv, std::string& record) {
    if (f.Type == "real") {
        Real::Bytes bytes{static_cast<std::uint8_t>(0x80 + random() % 128)};
        // Two decimal digits to a byte, one in each half: 4 and 7 give 0x47.
        for (std::size_t b = 1; b < 8; ++b) bytes[b] = static_cast<std::uint8_t>(random() % 10 << 4 | random() % 10);
        // Keeps the leading digit from being zero and still at most 9: 0x07 becomes 0x17, 0x80
        // becomes 0x90.
        bytes[1] = static_cast<std::uint8_t>(bytes[1] | 0x10);
        Real x = Real::FromBytes(bytes);
        if (random() % 2) x = Negate(x).value();
        for (std::size_t b = 0; b < 8; ++b) {
            // With one byte in twelve redrawn, about half of the reals keep all eight bytes,
            // (11/12)^8 being about 0.50.
            record[f.Offset + b] = static_cast<char>(random() % 12 == 0 ? random() % 256 : x.ToBytes()[b]);  // some not canonical
        }
        return;
    }
    const bool text = f.Type.starts_with("text");
    const bool ascii = f.Type.find("ascii") != std::string::npos;
    for (std::uint32_t b = 0; b < f.Size; ++b) {
        char c = static_cast<char>(random() % 256);
        if (text && random() % 3 == 0) c = random() % 2 ? ' ' : '\0';  // padding
        // Must come before the TSV check: 0x89 masked is 0x09, a tab.
        if (text && ascii) c = static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
        if (text && tsv && (c == '\t' || c == '\r' || c == '\n')) c = 'x';
        record[f.Offset + b] = c;
    }
}

TEST(LayoutRoundTrip, RandomLayoutsAndRecordsComeBackByteForByte) {
    std::mt19937 random(2201);
    for (int n = 0; n < 150; ++n) {
        const RandomLayout l = MakeLayout(random);
        const TempFile layout("layout.json", l.Json);
        for (const std::string_view format : {"csv", "tsv", "json", "text"}) {
            std::string file;
            for (std::uint32_t b = 0; b < l.Header; ++b) file += static_cast<char>(random() % 256);
            const std::size_t records = random() % 20;
            for (std::size_t r = 0; r < records; ++r) {
                std::string record(l.Stride, '\0');
                if (random() % 8 != 0) {  // else a record of zero bytes, never written
                    // Fills gaps and tail too, before the fields overwrite their parts, so bytes
                    // no field covers must also survive.
                    for (char& c : record) c = static_cast<char>(random() % 256);
                    for (const RandomField& f : l.Fields) FillField(random, f, format == "tsv", record);
                }
                file += record;
            }
            const TempFile original("original.bin", file);
            // The arguments are views, so both paths need named strings that outlive the two
            // commands.
            const std::string layoutPath = layout.Path.string();
            const std::string originalPath = original.Path.string();
            const Ran dumped = Dump(file, {"--layout", layoutPath, "--format", format, "--errors", "column"});
            ASSERT_EQ(dumped.Status, 0) << l.Json << "\n" << dumped.Err;
            EXPECT_EQ(dumped.Out.find('\0'), std::string::npos) << l.Json << " " << format << ": a raw zero byte";
            std::vector<std::string_view> args{"--layout", layoutPath, "--format", format};
            if (l.Header > 0) args.insert(args.end(), {"--header-from", originalPath});
            const Ran packed = Pack(dumped.Out, args);
            EXPECT_EQ(packed.Status, 0) << l.Json << " " << format << "\n" << packed.Err.substr(0, 500);
            // Compared as a bool, so a failure prints the start of the dump and not two binary
            // strings.
            EXPECT_TRUE(packed.Out == file) << l.Json << " " << format << "\n" << dumped.Out.substr(0, 500);
        }
    }
}

}  // namespace
}  // namespace decreal::tool
