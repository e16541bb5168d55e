// The data commands on arbitrary bytes: pack reads any text as lines, CSV or TSV and writes
// whole records; dump reads any bytes as records of one or two fields in every data format;
// and whatever dump writes as CSV without a complaint, pack turns back into the same bytes, as
// it does the hex column of any lenient dump.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness.hpp"
#include "fuzz/streams.hpp"
#include "tools/decreal/dump_pack.hpp"

namespace {

using decreal::fuzz::Require;

using decreal::fuzz::Ran;
using decreal::fuzz::RunOnStreams;

// The first input byte chooses one of seven command lines and the remaining bytes are the
// command's standard input. Pack and dump run on streams that capture status, output and messages,
// and a checker for each command tests what must hold for arbitrary input. The last two choices
// feed a successful dump's output to pack and compare the result with the original bytes.
Ran Pack(std::vector<std::string_view> args, std::string_view input) {
    return RunOnStreams(
        [&](std::FILE* in, std::FILE* out, std::FILE* err) { return decreal::tool::RunPack(args, in, out, err, false); }, input);
}

// `args` is a copy, so "-", which stands for standard input, can be added after the caller's
// options.
Ran Dump(std::vector<std::string_view> args, std::string_view input) {
    args.push_back("-");
    return RunOnStreams([&](std::FILE* in, std::FILE* out, std::FILE* err) { return decreal::tool::RunDump(args, in, out, err); },
                        input);
}

void CheckPack(const Ran& r) {
    Require(r.Status == 0 || r.Status == 1, "pack: a status other than 0 or 1", r.Err);
    // This holds for failed runs too: whatever was written before the failure must be a multiple
    // of 8 bytes.
    Require(r.Out.size() % 8 == 0, "pack: output that is not whole records");
    Require((r.Status == 0) == r.Err.empty(), "pack: a complaint and success, or failure in silence", r.Err);
}

void CheckDump(const Ran& r, std::string_view input) {
    Require(r.Status == 0 || r.Status == 1, "dump: a status other than 0 or 1", r.Err);
    // The one message allowed alongside status 0 is the note about an empty value.
    Require((r.Status == 0) == r.Err.empty() || r.Err.find("written with an empty value") != std::string::npos,
            "dump: a complaint and success, or failure in silence", r.Err);
    // The bound is 64 bytes plus 80 for each 8 input bytes begun or completed: 20 input bytes
    // allow 64 + 80 * 3 = 304.
    Require(r.Out.size() <= 64 + 80 * (input.size() / 8 + 1), "dump: more rows than records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Changing the divisor or the order of the cases sends saved inputs to other commands; 255,
    // for example, now selects case 3.
    switch (data[0] % 7) {
        case 0: CheckPack(Pack({"--format", "csv"}, input)); break;
        case 1: CheckPack(Pack({"--format", "tsv", "--column", "b"}, input)); break;
        case 2: CheckPack(Pack({}, input)); break;
        case 3: CheckDump(Dump({"--format", "json", "--stride", "20", "--field", "a:4", "--field", "b:12"}, input), input); break;
        case 4: CheckDump(Dump({"--format", "tsv", "--lenient", "--offset", "3", "--stride", "9"}, input), input); break;
        case 5: {
            const Ran dumped = Dump({"--format", "tsv", "--lenient"}, input);
            CheckDump(dumped, input);
            // Only status 0 promises a round trip. It must therefore mean that every input byte
            // was dumped, since the comparison below covers the whole input.
            if (dumped.Status != 0) break;
            const Ran packed = Pack({"--format", "tsv", "--column", "hex", "--bytes"}, dumped.Out);
            Require(packed.Status == 0, "pack refuses the bytes dump wrote", packed.Err);
            Require(packed.Out == input, "dump --lenient then pack --bytes changes the bytes");
            break;
        }
        default: {
            const Ran dumped = Dump({"--format", "csv"}, input);
            CheckDump(dumped, input);
            // A dump that succeeds with the empty-value note continues from here as well, so pack
            // must still restore its bytes.
            if (dumped.Status != 0) break;
            const Ran packed = Pack({"--format", "csv"}, dumped.Out);
            Require(packed.Status == 0, "pack refuses what dump wrote", packed.Err);
            Require(packed.Out == input, "dump then pack changes the bytes");
        }
    }
    return 0;
}
