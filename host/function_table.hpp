#pragma once
// The 31 rows a request can select: by number (code >> 1) or, for the first 13, by name.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "convert/random.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal::host {

// How a row moves its arguments and its result.
enum class AdapterKind : std::uint8_t {
    RealFunction,
    RealCompare,
    TextToReal,
    RealToText,
    RealToInteger,
    IntegerToReal,
    RealToCharacter,
    ArgumentWordToReal,
    CharacterToReal,
    RealWithInteger,
};

// What an implementation works on: the request's arguments and result as values. Each adapter
// fills the fields its rows read and takes the fields they write.
struct Operands {
    RandomState& Random;
    std::array<DecReal, 3> Argument{};
    DecReal Result{};
    std::uint16_t Integer = 0;             // an integer argument or result, the host's 16 bits
    std::span<const std::uint8_t> Text{};  // a text argument
    int Decimals = 0;                      // number to text: decimals, digit positions, output
    int Digits = 0;
    std::span<std::uint8_t> Out{};
};

// Runs the row's operation, ORing its conditions into the status; a failure the adapter turns
// into an error (or, for number to text, into asterisks).
using Implementation = void (*)(Operands&, Status&);

struct FunctionEntry {
    std::string_view Name;  // empty for a row reached by number only
    AdapterKind Adapter = AdapterKind::RealFunction;
    Implementation Operation = nullptr;
    std::uint8_t Arity = 0;
};

inline constexpr int FunctionCount = 31;
inline constexpr int NamedCount = 13;

std::span<const FunctionEntry, FunctionCount> FunctionTable();

// The named row whose name equals the 9 bytes up to and including its terminator, or nullptr:
// case-sensitive, and a name without a zero byte in its 9 bytes matches nothing.
const FunctionEntry* FindEntryByName(std::span<const std::uint8_t, 9> name);

// The index of a row of the table.
int EntryIndex(const FunctionEntry& entry);

}  // namespace decreal::host
