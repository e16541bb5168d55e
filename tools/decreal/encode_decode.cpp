/*
 * Converts between written numbers and the eight bytes of a stored real, one argument at a time.
 * Both runs gather the operands first, then take them in order: a converted one becomes a line for
 * Output, while a refused one becomes a message on the error stream, sets the status to 1 and lets
 * the rest go on. Output is flushed ahead of each message, so that results and messages keep the
 * order of the arguments where both streams go to one place.
 */
#include "tools/decreal/encode_decode.hpp"

#include <algorithm>
#include <array>

#include "batch/batch.hpp"
#include "batch/hex.hpp"
#include "records/number_text.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/output.hpp"

namespace decreal::tool {

namespace {

// The arguments of encode and decode: no options, `--` allowed before the first one.
bool ReadOperands(std::span<const std::string_view> args, std::string_view command, std::string_view what, std::FILE* err,
                  CommandLine& line) {
    if (!ReadCommandLine(args, {}, command, err, line)) return false;
    if (line.Operands.empty()) {
        BadCommandLine(err, command, "give at least one " + std::string(what));
        return false;
    }
    return true;
}

}  // namespace

bool ParseHexReal(std::string_view text, Real& x) {
    std::array<char, 16> digits{};  // the text without its blanks and colons
    std::size_t count = 0;
    for (const char c : text) {
        if (c == ' ' || c == ':' || c == '\t') continue;
        // The count is tested before the store, so a 17th digit is refused instead of written past
        // the array.
        if (count == digits.size()) return false;
        digits[count++] = c;
    }
    Real::Bytes bytes{};
    if (!batch::ParseHexBytes(std::string_view(digits.data(), count), bytes)) return false;
    // Set only once the whole text has parsed, so a refused text leaves the caller's x as it was.
    x = Real::FromBytes(bytes);
    return true;
}

bool ReadBatchNumber(std::string_view token, std::array<std::uint8_t, 8>& bytes, const char*& error) {
    const records::NumberRead read = records::ReadNumber(token, records::NumberRules{.Exponent = true, .Cut = true});
    // Tested ahead of the general refusal to get a message of its own. Both messages are string
    // literals, so the pointer stays valid and must not be freed; bytes is untouched on a refusal.
    if (read.Reading == records::NumberReading::BeyondRange) {
        error = "a decimal real must lie below 1E63";
        return false;
    }
    if (read.Reading != records::NumberReading::Ok) {
        error = "a real must be 16 hex digits (r: before them is allowed) or a number such as -0.5 or 1.5E-05";
        return false;
    }
    bytes = read.Value.ToBytes();
    return true;
}

bool AppendDecoded(std::string& out, const Real& x) {
    const FormCheck form = x.CheckForm();
    if (form.ok()) {
        out += x.ToText().view();
        return true;
    }
    out += "not canonical: ";
    out += Describe(form.Problem);
    if (form.Problem == FormProblem::BadDigit) out += " (digit " + std::to_string(form.Digit) + ")";
    return false;
}

int RunEncode(std::span<const std::string_view> args, std::FILE* outFile, std::FILE* err) {
    CommandLine command;
    if (!ReadOperands(args, "encode", "NUMBER", err, command)) return 2;
    Output out(outFile);
    int status = 0;
    for (const std::string_view arg : command.Operands) {
        // Cut as TONUM cuts: the exact value printed beside the bytes shows what was kept.
        constexpr records::NumberRules kRules{.Exponent = true, .Cut = true};
        const records::NumberRead read = records::ReadNumber(arg, kRules);
        if (read.Reading != records::NumberReading::Ok) {
            status = 1;
            out.Flush();
            std::fprintf(err, "decreal encode: %s\n", records::NumberProblem(arg, read.Reading, kRules).c_str());
            continue;
        }
        const Real x = read.Value;
        std::string line;
        // For 123456789012345 the fifteenth digit is cut and the exponent is 15, so byte 0 is 80 +
        // 40 + 0F = CF in hex and the line starts with CF12345678901234.
        batch::AppendHex(line, x.ToBytes());
        line += "  ";
        line += x.ToText().view();
        line += '\n';
        if (!out.Write(line)) break;
    }
    return out.Finish(err, "encode", status);
}

int RunDecode(std::span<const std::string_view> args, std::FILE* outFile, std::FILE* err) {
    CommandLine command;
    if (!ReadOperands(args, "decode", "HEX", err, command)) return 2;
    Output out(outFile);
    int status = 0;
    for (const std::string_view arg : command.Operands) {
        Real x;
        std::string line;
        if (!ParseHexReal(arg, x)) {
            line = Quoted(arg) + " is not 16 hex digits (the 8 stored bytes, byte 0 first)";
        } else if (AppendDecoded(line, x)) {
            line += '\n';
            if (!out.Write(line)) break;
            continue;
        } else {
            // AppendDecoded has already put its complaint into line, so the bytes are set before
            // it. They are written from x, not from arg, which drops the blanks and colons of the
            // argument.
            std::string hex;
            batch::AppendHex(hex, x.ToBytes());
            line = hex + " is " + line;
        }
        status = 1;
        out.Flush();
        std::fprintf(err, "decreal decode: %s\n", line.c_str());
    }
    return out.Finish(err, "decode", status);
}

int RunEncodeCommand(std::span<const std::string_view> args) { return RunEncode(args, stdout, stderr); }
int RunDecodeCommand(std::span<const std::string_view> args) { return RunDecode(args, stdout, stderr); }

}  // namespace decreal::tool
