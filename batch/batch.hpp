#pragma once
// The batch engine: one line `OP ARG ...` in, one line `STATUS RESULT` out.
// Shared by `decreal batch` and the vector tests, so both run the same code.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/random.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/status.hpp"

namespace decreal::batch {

enum class ArgKind : std::uint8_t {
    Real,     // 16 hex digits (the stored bytes), or a number in decimal text
    Integer,  // decimal, -32768..32767
    Word,     // a 16-bit pattern in decimal, -32768..65535
    Text,     // double-quoted, with \xHH, \" and \\ escapes
};

struct Arg {
    ArgKind Kind = ArgKind::Real;
    DecReal Real{};
    std::int32_t Integer = 0;
    std::span<const std::uint8_t> Text{};
};

enum class ResultKind : std::uint8_t { Real, Integer, Text, Untouched };

struct Outcome {
    decreal::Status Status{};
    ResultKind Kind = ResultKind::Untouched;
    DecReal Real{};
    std::int32_t Integer = 0;
    std::span<const std::uint8_t> Text{};
};

// The state one run carries from line to line: the working length that `length:` sets, the
// generator and the buffers that arguments and results are built in (reused, so lines allocate
// nothing once warm).
struct Operation;

struct Session {
    int Length = DecLength;
    // Appends the true value of a case `true OP ARG ...` after its output; false with `error` set
    // when it cannot. Null where the engine runs without true values: such a case is malformed.
    bool (*True)(const Session& session, const Operation& op, std::span<const Arg> args, std::string& out,
                 const char*& error) = nullptr;
    // Reads a real given as a number in another form than digits with at most one point (the
    // E notation the tool writes, 1.5E-05) into its stored bytes; false with `error` set for a
    // token that is no number. Null where the engine reads plain numbers alone.
    bool (*ReadNumber)(std::string_view token, std::array<std::uint8_t, 8>& bytes, const char*& error) = nullptr;
    RandomState Random{};
    std::array<std::vector<std::uint8_t>, 4> ArgTexts{};
    std::array<std::uint8_t, 264> TextResult{};
};

inline constexpr int MaxArgs = 4;

struct Operation {
    std::string_view Name;
    std::array<ArgKind, MaxArgs> Args{};
    int Arity = 0;
    Outcome (*Run)(Session&, std::span<const Arg>) = nullptr;
};

// The operations the engine knows, in groups by subsystem, each in a fixed order.
std::span<const Operation> ArithmeticOperations();
std::span<const Operation> TextOperations();
std::span<const Operation> FunctionOperations();
const Operation* FindOperation(std::string_view name);

enum class LineKind : std::uint8_t { Skipped, Ran, Malformed };

// The working lengths `length: N` accepts: the bytes of the working form (N - 1 of them digits)
// at which mul, div and pow form their products, 8 at the start as in the function table.
inline constexpr int MinLength = 2;
inline constexpr int MaxLength = DecLength;

// Runs one line (a trailing `-> EXPECTED` is ignored). For a case, appends its output line,
// without a newline, to `out`; a malformed line appends "error: " and the reason. A directive
// (`length: N`) changes the session and counts as Skipped: it has no output.
LineKind RunLine(Session& session, std::string_view line, std::string& out);

// Splits a vector line `CASE -> EXPECTED` into its two sides; false when it has no arrow.
bool SplitExpectation(std::string_view line, std::string_view& input, std::string_view& expected);

// Writes bytes as upper-case hex, and text in the quoted form that arguments use.
void AppendHex(std::string& out, std::span<const std::uint8_t> bytes);
void AppendQuoted(std::string& out, std::span<const std::uint8_t> text);

}  // namespace decreal::batch
