// dump and pack with random sets of options (any of their options, values good and bad, in any
// order, with `--` and stray words) over arbitrary input: a bad command line is status 2 with a
// message and no output; otherwise the run is 0 or 1, pack writes whole records, and neither
// complains while it succeeds nor fails in silence.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/streams.hpp"
#include "tools/decreal/dump_pack.hpp"

namespace {

using decreal::fuzz::Require;

constexpr std::array<std::string_view, 20> kDumpOptions{"--offset",     "--stride",  "--count",  "--format",       "--field",
                                                        "--hex",        "--lenient", "--errors", "--zero-records", "--layout",
                                                        "--",           "-",         "--help",   "--bogus",        "-x",
                                                        "--format=csv", "--count=2", "extra",    "--stride=0",     "--field=a:0"};
constexpr std::array<std::string_view, 16> kPackOptions{
    "--format", "--column", "--bytes", "--layout", "--header-from", "--zero-header", "--placeholder", "--cut",
    "--",       "-",        "--help",  "--bogus",  "--format=tsv",  "--column=v",    "extra",         "--placeholder=0"};
constexpr std::array<std::string_view, 24> kValues{
    "0",          "1",    "8",    "9",      "16",    "-1",    "65536",   "99999999999999999999",
    "csv",        "tsv",  "json", "text",   "lines", "a:0",   "b:4",     "a:-1",
    "a:99999999", "zero", "skip", "column", "stop",  "value", "1.5E-05", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool pack = (data[0] & 1) != 0;
    // Up to 8 words, each a byte: an option, or (top bit set) a value.
    const std::size_t words = std::min<std::size_t>((data[0] >> 1) % 9, size - 1);
    std::vector<std::string_view> args;
    for (std::size_t k = 0; k < words; ++k) {
        const std::uint8_t b = data[1 + k];
        if ((b & 0x80) != 0) {
            args.push_back(kValues[b % kValues.size()]);
        } else {
            args.push_back(pack ? kPackOptions[b % kPackOptions.size()] : kDumpOptions[b % kDumpOptions.size()]);
        }
    }
    // No file names but standard input: a layout or header file named by a value is not found.
    if (!pack) args.push_back("-");
    const std::string_view input(reinterpret_cast<const char*>(data) + 1 + words, size - 1 - words);
    const decreal::fuzz::Ran r = decreal::fuzz::RunOnStreams(
        [&](std::FILE* in, std::FILE* out, std::FILE* err) {
            return pack ? decreal::tool::RunPack(args, in, out, err, false) : decreal::tool::RunDump(args, in, out, err);
        },
        input);
    std::string shown = pack ? "pack" : "dump";
    for (const std::string_view a : args) shown += " '" + std::string(a) + "'";
    const bool help = r.Err.empty() && r.Out.find("usage: decreal") == 0;
    Require(r.Status >= 0 && r.Status <= 2, "a status other than 0, 1 or 2", shown);
    if (r.Status == 2) {
        Require(!r.Err.empty(), "a bad command line without a message", shown);
        Require(r.Out.empty(), "a bad command line with output", shown);
        return 0;
    }
    if (help) return 0;
    if (pack) Require(r.Out.size() % 8 == 0, "pack: output that is not whole records", shown);
    if (r.Status != 0) Require(!r.Err.empty(), "a failure in silence", shown);
    return 0;
}
