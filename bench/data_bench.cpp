// decreal dump --layout ... --format csv: records of a layout written as CSV, in reals a second.
// The file is made once in memory (a temporary file), the output goes to /dev/null.

#include <benchmark/benchmark.h>

#include <decreal/decreal.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/decreal/dump_pack.hpp"

namespace {

constexpr std::size_t kRecords = 500000;

struct DataFile {
    std::filesystem::path Layout;
    std::FILE* File = nullptr;
    std::size_t Reals = 0;
};

// Records of `stride` bytes: an int32 account at 0 where there is room, and reals of 14 random
// digits at `realOffsets`, of every magnitude between 1E-20 and 1E+20.
DataFile Make(const std::string& name, std::uint32_t stride, const std::vector<std::uint32_t>& realOffsets, bool account) {
    DataFile d;
    d.Layout = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".json");
    std::string json = "{\"stride\": " + std::to_string(stride) + ", \"fields\": [";
    if (account) json += "{\"name\": \"account\", \"offset\": 0, \"type\": \"int32\"}, ";
    for (std::size_t k = 0; k < realOffsets.size(); ++k) {
        json += (k ? ", " : "") + std::string("{\"name\": \"r") + std::to_string(k) +
                "\", \"offset\": " + std::to_string(realOffsets[k]) + ", \"type\": \"real\"}";
    }
    std::ofstream(d.Layout) << json << "]}";
    std::mt19937_64 random(22);
    std::string bytes(kRecords * stride, '\0');
    for (std::size_t r = 0; r < kRecords; ++r) {
        char* record = bytes.data() + r * stride;
        for (int b = 0; account && b < 4; ++b) record[b] = static_cast<char>(random() & 0xFF);
        for (const std::uint32_t at : realOffsets) {
            record[at] = static_cast<char>(0x80 + 64 - 20 + random() % 40);
            for (int b = 1; b < 8; ++b) record[at + b] = static_cast<char>(random() % 10 << 4 | random() % 10);
            record[at + 1] = static_cast<char>(record[at + 1] | 0x10);
        }
    }
    d.File = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), d.File);
    d.Reals = kRecords * realOffsets.size();
    return d;
}

void RunDump(benchmark::State& state, const DataFile& d, std::vector<std::string_view> args) {
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* err = std::fopen("/dev/null", "w");
    const std::string layout = d.Layout.string();
    if (!d.Layout.empty()) args.insert(args.begin(), {"--layout", layout});
    args.push_back("-");
    for (auto _ : state) {
        std::rewind(d.File);
        if (decreal::tool::RunDump(args, d.File, out, err) != 0) state.SkipWithError("dump failed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * d.Reals));
    std::fclose(out);
    std::fclose(err);
}

// The migration example's records: an account number and two reals in 20 bytes.
void DumpLayoutCsvAccounts(benchmark::State& state) {
    static const DataFile d = Make("accounts", 20, {4, 12}, true);
    RunDump(state, d, {"--format", "csv"});
}
// Reals alone, two a record of 16 bytes.
void DumpLayoutCsvReals(benchmark::State& state) {
    static const DataFile d = Make("reals", 16, {0, 8}, false);
    RunDump(state, d, {"--format", "csv"});
}
// The same reals with the errors column, as the round trip writes them.
void DumpLayoutCsvRealsErrorsColumn(benchmark::State& state) {
    static const DataFile d = Make("reals", 16, {0, 8}, false);
    RunDump(state, d, {"--format", "csv", "--errors", "column"});
}
// One real a record without a layout (offset, hex and value), for comparison.
void DumpCsvLoneReals(benchmark::State& state) {
    static DataFile d = [] {
        DataFile f = Make("lone", 8, {0}, false);
        f.Layout.clear();
        return f;
    }();
    RunDump(state, d, {"--format", "csv"});
}

BENCHMARK(DumpLayoutCsvAccounts)->Unit(benchmark::kMillisecond);
BENCHMARK(DumpLayoutCsvReals)->Unit(benchmark::kMillisecond);
BENCHMARK(DumpLayoutCsvRealsErrorsColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(DumpCsvLoneReals)->Unit(benchmark::kMillisecond);

}  // namespace
