#include "tools/decreal/encode_decode.hpp"

#include <algorithm>
#include <array>

#include "tools/decreal/batch.hpp"
#include "tools/decreal/eval_command.hpp"
#include "tools/decreal/hex.hpp"

namespace decreal::tool {

namespace {

int Usage(std::FILE* err, std::string_view command, std::string_view what) {
    std::fprintf(err, "decreal %.*s: give at least one %.*s (see 'decreal help %.*s')\n", static_cast<int>(command.size()),
                 command.data(), static_cast<int>(what.size()), what.data(), static_cast<int>(command.size()),
                 command.data());
    return 2;
}

}  // namespace

// Quoted for a message, cut when long, control bytes as \xHH.
std::string Quoted(std::string_view text) {
    constexpr std::size_t shown = 40;
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string out = "'";
    for (const char c : text.substr(0, shown)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 0xF];
        } else {
            out += c;
        }
    }
    return out + (text.size() > shown ? "...'" : "'");
}

bool ParseHexReal(std::string_view text, Real& x) {
    std::array<char, 16> digits{};  // the text without its blanks and colons
    std::size_t count = 0;
    for (const char c : text) {
        if (c == ' ' || c == ':' || c == '\t') continue;
        if (count == digits.size()) return false;
        digits[count++] = c;
    }
    Real::Bytes bytes{};
    if (!ParseHexBytes(std::string_view(digits.data(), count), bytes)) return false;
    x = Real::FromBytes(bytes);
    return true;
}

NumberReading ParseNumber(std::string_view text, Real& x) {
    const Result<Real> read = Real::Parse(text);
    if (!read.has_value()) return NumberReading::NotANumber;
    if (!read.ok()) return NumberReading::BeyondRange;
    x = read.value();
    return NumberReading::Ok;
}

std::string NumberProblem(std::string_view text, NumberReading reading) {
    if (reading == NumberReading::BeyondRange) return Quoted(text) + " is beyond the largest real, 9.9999999999999E+62";
    return Quoted(text) + " is not a number (an optional sign, digits and at most one point; no exponent)";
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

int RunEncode(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
    if (args.empty()) return Usage(err, "encode", "NUMBER");
    int status = 0;
    for (const std::string_view arg : args) {
        Real x;
        if (const NumberReading reading = ParseNumber(arg, x); reading != NumberReading::Ok) {
            status = 1;
            std::fflush(out);
            std::fprintf(err, "decreal encode: %s\n", NumberProblem(arg, reading).c_str());
            continue;
        }
        std::string line;
        batch::AppendHex(line, x.ToBytes());
        line += "  ";
        line += x.ToText().view();
        line += '\n';
        WriteAll(out, line);
    }
    std::fflush(out);
    return status;
}

int RunDecode(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
    if (args.empty()) return Usage(err, "decode", "HEX");
    int status = 0;
    for (const std::string_view arg : args) {
        Real x;
        std::string line;
        if (!ParseHexReal(arg, x)) {
            line = Quoted(arg) + " is not 16 hex digits (the 8 stored bytes, byte 0 first)";
        } else if (AppendDecoded(line, x)) {
            line += '\n';
            WriteAll(out, line);
            continue;
        } else {
            std::string hex;
            batch::AppendHex(hex, x.ToBytes());
            line = hex + " is " + line;
        }
        status = 1;
        std::fflush(out);
        std::fprintf(err, "decreal decode: %s\n", line.c_str());
    }
    std::fflush(out);
    return status;
}

int RunEncodeCommand(std::span<const std::string_view> args) { return RunEncode(args, stdout, stderr); }
int RunDecodeCommand(std::span<const std::string_view> args) { return RunDecode(args, stdout, stderr); }

}  // namespace decreal::tool
