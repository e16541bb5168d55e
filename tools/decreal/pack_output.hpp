#pragma once
// What `decreal pack` writes: records in order, each at the offset its line gives it. A line
// that gives no record either stops the run there, every record before it written, or, where
// the user named a placeholder, is written as the placeholder; nothing is ever left out, so no
// later record moves up.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/decreal/output.hpp"

namespace decreal::tool {

class PackedRecords {
public:
    // Records of `size` bytes; `placeholder` (of `size` bytes) is written for a refused line.
    // `placeholderTaken`: whether a stop may suggest --placeholder (it goes without a layout).
    PackedRecords(Output& out, std::FILE* err, std::size_t size, std::optional<std::vector<std::uint8_t>> placeholder,
                  bool placeholderTaken = true);
    ~PackedRecords() { Flush(); }
    PackedRecords(const PackedRecords&) = delete;
    PackedRecords& operator=(const PackedRecords&) = delete;

    void Add(std::span<const std::uint8_t> record);
    // `count` records of zero bytes, where the input's offsets show them left out; counted.
    void AddZeroRecords(std::uint64_t count);
    // Bytes before the first record (a layout's header).
    void AddHeader(std::span<const std::uint8_t> bytes);
    // `line` of `name` gives no record, for `why`: reported, then the placeholder written in
    // its place, or the run stopped. Whether to go on. `looksDelimited`: the line has commas or
    // tabs, so the input may be CSV or TSV read as lines; a handful of such lines end the run
    // with a hint, placeholder or not.
    bool Refuse(std::string_view name, long line, const std::string& why, bool looksDelimited = false);
    // An error that ends the run: a file that cannot be read, a missing column.
    void Fail(std::string_view name, long line, const std::string& why);
    // A value read under --cut that lost digits.
    void CountCut() { ++cut_; }

    // No more records are taken: the run stopped, or writing failed.
    bool Stopped() const { return stopped_ || out_.Failed(); }

    // Writes what is left, reports the counts on `err`; the exit status (0 or 1).
    int Finish();

private:
    void Flush();
    void Report(std::string_view name, long line, const std::string& why);

    Output& out_;
    std::FILE* err_;
    std::size_t size_;
    std::optional<std::vector<std::uint8_t>> placeholder_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t written_ = 0;
    std::uint64_t placeholders_ = 0;
    std::uint64_t cut_ = 0;
    std::uint64_t zeros_ = 0;
    int delimitedLines_ = 0;
    bool placeholderTaken_ = true;
    bool failed_ = false;
    bool stopped_ = false;
};

}  // namespace decreal::tool
