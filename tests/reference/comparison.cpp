/*
 * Compares the engine's output for a batch line with the reference's as plain strings and turns
 * the differences into test failures. A comparison is made for one operation, fed by repeated
 * checks and then reported; the report reads the counters and the listing that the checks have
 * filled. The free functions at the end write a result as its status, a blank, and a number,
 * quoted text or a dash.
 */
#include "tests/reference/comparison.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

#include "tests/reference/operands.hpp"

namespace decreal::reference {

namespace {

constexpr std::size_t kListed = 40;
constexpr int kListedPerKind = 4;

// The kind of a mismatch: the status and the sort of result on each side, so that a frequent
// fault does not hide a rarer one from the listing.
std::string KindOf(const std::string& expected, const std::string& actual) {
    // A number against an untouched failure, such as "0 C110000000000000" and "1 -", gives
    // "0v/1-". Text gives t in place of v, and an output without a blank stands for itself.
    const auto shape = [](const std::string& out) {
        const std::size_t blank = out.find(' ');
        const std::string rest = blank == std::string::npos ? "" : out.substr(blank + 1);
        return out.substr(0, blank) + (rest == "-" ? "-" : rest.empty() ? "" : rest[0] == '"' ? "t" : "v");
    };
    return shape(expected) + "/" + shape(actual);
}

#ifdef DECREAL_REFERENCE_QUICK
constexpr int kDivisor = 3;
#else
constexpr int kDivisor = 1;
#endif

}  // namespace

int CaseCount(int base) {
    int scale = 1;
    if (const char* text = std::getenv("DECREAL_REFERENCE_SCALE")) {
        const int value = std::atoi(text);
        // Text that is not a number reads as 0 and leaves the scale at 1.
        if (value > 0) scale = value;
    }
    // The division comes first and truncates: base 10000 with divisor 3 and scale 2 gives 3333 * 2
    // = 6666.
    const int count = base / kDivisor * scale;
    return count > 0 ? count : 1;
}

Comparison::Comparison(std::string_view operation)
    : operation_(operation), known_(batch::FindOperation(operation) != nullptr), session_(std::make_unique<batch::Session>()) {
    if (!known_) ADD_FAILURE() << "the batch engine has no operation '" << operation_ << "' to compare";
}

void Comparison::Check(const std::string& line) {
    if (!known_) return;
    ++cases_;
    const std::string expected = RunReferenceLine(reference_, line);
    std::string actual;
    batch::RunLine(*session_, line, actual);
    if (actual == expected) return;
    ++mismatchCount_;
    // This counter grows only for listed mismatches, so it stops at kListedPerKind, while
    // mismatchCount_ has already taken this one in.
    int& ofKind = kinds_[KindOf(expected, actual)];
    if (mismatches_.size() >= kListed || ofKind >= kListedPerKind) return;
    ++ofKind;
    mismatches_.push_back(line + " -> " + expected + "  # library: " + actual);
}

void Comparison::Report() const {
    // An unknown operation has failed in the constructor already and is not reported a second time
    // here.
    if (known_ && cases_ == 0) ADD_FAILURE() << operation_ << ": no case was compared";
    if (mismatchCount_ == 0) return;
    std::string text;
    for (const auto& m : mismatches_) text += "  " + m + "\n";
    ADD_FAILURE() << operation_ << ": " << mismatchCount_ << " of " << cases_ << " cases differ from the reference"
                  << (mismatchCount_ > static_cast<int>(kListed) ? " (a few of each kind listed)" : "") << ":\n"
                  << text;
}

std::string RealOutput(int status, const Dec& r) { return std::to_string(status) + " " + HexOf(r); }

// The caller has to fill r with kUntouched before the operation runs; otherwise a failure that
// stored nothing cannot be told from one that stored a value.
std::string RealOrUntouched(int status, const Dec& r) {
    return status != 0 && r == kUntouched ? UntouchedOutput(status) : RealOutput(status, r);
}

std::string UntouchedOutput(int status) { return std::to_string(status) + " -"; }

std::string IntegerOutput(int status, long value) { return std::to_string(status) + " " + std::to_string(value); }

std::string Quoted(const std::string& text) {
    std::string out;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    batch::AppendQuoted(out, std::span<const std::uint8_t>(bytes, text.size()));
    return out;
}

std::string TextOutput(int status, const std::string& text) { return std::to_string(status) + " " + Quoted(text); }

}  // namespace decreal::reference
