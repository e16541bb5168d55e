#pragma once
// Runs batch lines through the library's engine and holds each output against the reference's,
// collecting the cases that differ as lines that can be pasted into a vector file.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.hpp"
#include "tests/reference/batch_line.hpp"
#include "tests/reference/reference.hpp"

namespace decreal::reference {

// How many cases a comparison runs: `base`, scaled down in a sanitizer build and scaled by
// DECREAL_REFERENCE_SCALE (a positive integer) when that is set, for a deeper run by hand.
int CaseCount(int base);

class Comparison {
public:
    // Fails the current test when the engine has no operation of that name: a renamed
    // operation must not leave its comparison running nothing.
    explicit Comparison(std::string_view operation);

    // Runs `line` through the engine and through the reference, each in this comparison's
    // session (so rand carries its state), and records it when the outputs differ.
    void Check(const std::string& line);
    // Fails the current test with every mismatch (the first ones in full) if there was any,
    // and when no case was checked at all.
    void Report() const;

private:
    std::string operation_;
    bool known_ = false;
    std::unique_ptr<batch::Session> session_;
    ReferenceSession reference_;
    int cases_ = 0;
    std::vector<std::string> mismatches_;
    int mismatchCount_ = 0;
    std::map<std::string, int> kinds_;
};

// Bytes that no operation stores: a result area that still holds them after a failure was
// left untouched.
inline constexpr Dec kUntouched{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The reference's side of a batch output line.
std::string RealOutput(int status, const Dec& r);
std::string RealOrUntouched(int status, const Dec& r);
std::string UntouchedOutput(int status);
std::string IntegerOutput(int status, long value);
std::string TextOutput(int status, const std::string& text);
std::string Quoted(const std::string& text);

}  // namespace decreal::reference
