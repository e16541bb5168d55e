// The one reading of numbers in data on arbitrary bytes, under every rule: a reading is always
// given; a number read is the value its text means (written back by ToText and read again it is
// the same); without the exponent rule no E is taken; without Cut no digit is lost; and a text
// without an exponent that is read gives what Real::Parse gives.

#include <cstddef>
#include <cstdint>
#include <decreal/decreal.hpp>
#include <string>
#include <string_view>

#include "fuzz/harness.hpp"
#include "records/number_text.hpp"

namespace {

using decreal::fuzz::Require;
using decreal::records::NumberReading;
using decreal::records::NumberRules;
using decreal::records::ReadNumber;

bool HasExponent(std::string_view text) { return text.find_first_of("eE") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool exponent : {false, true}) {
        for (const bool cut : {false, true}) {
            const NumberRules rules{.Exponent = exponent, .Cut = cut};
            const auto read = ReadNumber(text, rules);
            if (read.Reading != NumberReading::Ok) {
                Require(read.Value == decreal::Real(), "a refused number with a value");
                Require(!decreal::records::NumberProblem(text, read.Reading, rules).empty(), "a refusal without a reason");
                continue;
            }
            Require(exponent || !HasExponent(text), "an exponent read although the rule forbids it");
            Require(cut || !read.Cut, "digits cut without the rule Cut");
            const std::string back(read.Value.ToText().view());
            const auto again = ReadNumber(back, NumberRules{.Exponent = true, .Cut = false});
            Require(again.Reading == NumberReading::Ok && again.Value == read.Value, "the written value reads back otherwise",
                    std::string(text.substr(0, 80)) + " -> " + back);
            if (!HasExponent(text)) {
                const auto parsed = decreal::Real::Parse(text);
                Require(parsed.has_value() && parsed.value() == read.Value, "a plain number read otherwise than Parse reads it",
                        std::string(text.substr(0, 80)));
            }
        }
    }
    return 0;
}
