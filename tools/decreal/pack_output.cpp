/*
 * Gathers records in one byte buffer and hands them to the output in chunks, keeping the counts
 * and flags that decide the closing notes and the exit status. Real records, zero records and
 * placeholders share that buffer, so they leave in the order they were added. Refusals and errors
 * pass through Report, which empties the buffer before it prints. Finish comes last: it sends the
 * remainder and prints the counts.
 */
#include "tools/decreal/pack_output.hpp"

namespace decreal::tool {

namespace {

constexpr std::size_t kChunk = 1 << 16;
// Lines with commas or tabs refused before the run ends with the hint that the input is CSV.
constexpr int kDelimitedLines = 5;

}  // namespace

PackedRecords::PackedRecords(Output& out, std::FILE* err, std::size_t size, std::optional<std::vector<std::uint8_t>> placeholder,
                             bool placeholderTaken)
    : out_(out), err_(err), size_(size), placeholder_(std::move(placeholder)), placeholderTaken_(placeholderTaken) {
    // A flush follows as soon as kChunk is reached, so fewer than kChunk bytes wait before a
    // record is added, and one more fits without reallocating.
    bytes_.reserve(kChunk + size_);
}

void PackedRecords::Add(std::span<const std::uint8_t> record) {
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    ++written_;
    if (bytes_.size() >= kChunk) Flush();
}

void PackedRecords::AddZeroRecords(std::uint64_t count) {
    // Failure is checked on each round, so a huge count does not keep looping once the output has
    // failed.
    for (std::uint64_t k = 0; k < count && !out_.Failed(); ++k) {
        bytes_.resize(bytes_.size() + size_, 0);
        if (bytes_.size() >= kChunk) Flush();
    }
    written_ += count;
    zeros_ += count;
}

void PackedRecords::AddHeader(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    Flush();
}

void PackedRecords::Flush() {
    out_.Write(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
    bytes_.clear();
}

void PackedRecords::Report(std::string_view name, long line, const std::string& why) {
    // Pending records go out ahead of the message, so the two appear in order where both streams
    // share a terminal.
    Flush();
    out_.Flush();
    const std::string where(name.substr(0, 200));
    if (line > 0) {
        std::fprintf(err_, "decreal pack: %s:%ld: %s\n", where.c_str(), line, why.c_str());
    } else if (!where.empty()) {
        std::fprintf(err_, "decreal pack: %s: %s\n", where.c_str(), why.c_str());
    } else {
        std::fprintf(err_, "decreal pack: %s\n", why.c_str());
    }
}

// Delimited lines are counted over the whole run, not in a row. With a placeholder, the first four
// are replaced and the fifth stops the run unwritten; without one, the first refusal stops it.
bool PackedRecords::Refuse(std::string_view name, long line, const std::string& why, bool looksDelimited) {
    failed_ = true;
    Report(name, line, why);
    if (looksDelimited && ++delimitedLines_ == kDelimitedLines) {
        std::fprintf(err_,
                     "decreal pack: stopped: the lines hold commas or tabs; for CSV or TSV give --format csv or --format tsv\n");
        stopped_ = true;
        return false;
    }
    if (placeholder_) {
        // Add also raises written_, so a placeholder counts as a record.
        Add(*placeholder_);
        ++placeholders_;
        return true;
    }
    std::fprintf(err_, "decreal pack: stopped there: the %llu record(s) before it are written, nothing after it%s%s\n",
                 static_cast<unsigned long long>(written_),
                 placeholderTaken_ ? " (--placeholder VALUE writes VALUE in place of each such line and goes on)" : "",
                 looksDelimited ? "; the line holds commas or tabs: for CSV or TSV give --format csv or --format tsv" : "");
    stopped_ = true;
    return false;
}

void PackedRecords::Fail(std::string_view name, long line, const std::string& why) {
    failed_ = true;
    stopped_ = true;
    Report(name, line, why);
}

int PackedRecords::Finish() {
    Flush();
    out_.Flush();
    if (placeholders_ > 0) {
        std::fprintf(err_, "decreal pack: %llu line(s) written as the placeholder\n",
                     static_cast<unsigned long long>(placeholders_));
    }
    if (zeros_ > 0) {
        std::fprintf(err_,
                     "decreal pack: %llu record(s) of zero bytes written where the offsets left them out "
                     "(--restore-zero-records)\n",
                     static_cast<unsigned long long>(zeros_));
    }
    if (cut_ > 0) {
        std::fprintf(err_,
                     "decreal pack: %llu value(s) cut as TONUM cuts them (--cut): digits after the 14th dropped, or below 1E-65 "
                     "read as 0\n",
                     static_cast<unsigned long long>(cut_));
    }
    // Refuse sets failed_ before it looks for a placeholder, so a run that replaced every refused
    // line still returns 1.
    return failed_ ? 1 : 0;
}

}  // namespace decreal::tool
