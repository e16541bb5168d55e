#include "tests/reference/comparison.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

#include "tests/reference/operands.hpp"

namespace decreal::reference {

namespace {

constexpr std::size_t kListed = 40;

#ifdef DECREAL_REFERENCE_QUICK
constexpr int kDivisor = 8;
#else
constexpr int kDivisor = 1;
#endif

}  // namespace

int CaseCount(int base) {
    int scale = 1;
    if (const char* text = std::getenv("DECREAL_REFERENCE_SCALE")) {
        const int value = std::atoi(text);
        if (value > 0) scale = value;
    }
    const int count = base / kDivisor * scale;
    return count > 0 ? count : 1;
}

Comparison::Comparison(std::string_view operation) : operation_(operation), session_(std::make_unique<batch::Session>()) {}

bool Comparison::Available() const { return batch::FindOperation(operation_) != nullptr; }

void Comparison::Check(const std::string& line, const std::string& expected) {
    ++cases_;
    std::string actual;
    batch::RunLine(*session_, line, actual);
    if (actual == expected) return;
    ++mismatchCount_;
    if (mismatches_.size() < kListed) mismatches_.push_back(line + " -> " + expected + "  # library: " + actual);
}

void Comparison::Report() const {
    if (mismatchCount_ == 0) return;
    std::string text;
    for (const auto& m : mismatches_) text += "  " + m + "\n";
    ADD_FAILURE() << operation_ << ": " << mismatchCount_ << " of " << cases_ << " cases differ from the reference"
                  << (mismatchCount_ > static_cast<int>(kListed) ? " (the first listed)" : "") << ":\n"
                  << text;
}

std::string RealOutput(int status, const Dec& r) { return std::to_string(status) + " " + HexOf(r); }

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
