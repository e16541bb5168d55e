/*
 * Prints the library's function table as aligned text. FunctionListing walks the host's table and
 * RowNames with one index, so both must keep the same order and RowNames must cover each row.
 * RunFunctions reads the command line before it produces output and returns 2 when that fails.
 */
#include "tools/decreal/functions_command.hpp"

#include <array>

#include "host/function_table.hpp"
#include "tools/decreal/command_line.hpp"
#include "tools/decreal/expression_names.hpp"
#include "tools/decreal/output.hpp"

namespace decreal::tool {

namespace {

using host::AdapterKind;

// The types follow from the adapter alone, except for RealFunction, where the arity tells one
// operand from two. A kind outside the cases leaves the column empty.
std::string_view Signature(AdapterKind kind, int arity) {
    switch (kind) {
        case AdapterKind::RealFunction: return arity == 1 ? "number -> real" : "number, number -> real";
        case AdapterKind::RealCompare: return "number, number -> integer";
        case AdapterKind::TextToReal:
        case AdapterKind::CharacterToReal: return "text -> real";
        case AdapterKind::RealToText: return "number, number, number -> text";
        case AdapterKind::RealToInteger: return "number -> integer";
        case AdapterKind::IntegerToReal: return "integer -> real";
        case AdapterKind::RealToCharacter: return "number -> text";
        case AdapterKind::ArgumentWordToReal: return "any -> real";
        case AdapterKind::RealWithInteger: return "number, integer -> real";
    }
    return "";
}

// Text wider than the column is not cut: it pushes the rest of the line to the right, still two
// blanks apart.
void Pad(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += "  ";
}

}  // namespace

std::string FunctionListing() {
    std::string out;
    Pad(out, "row", 3);
    Pad(out, "name", 8);
    Pad(out, "codes", 5);
    Pad(out, "arity", 5);
    Pad(out, "adapter", 18);
    Pad(out, "takes -> gives", 30);
    out += "what it does\n";
    const auto table = host::FunctionTable();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const host::FunctionEntry& e = table[k];
        const std::string index = std::to_string(k);
        // Right-aligns the index in three places; the unsigned subtraction needs an index of at
        // most three digits.
        std::string line(3 - index.size(), ' ');
        line += index + "  ";
        Pad(line, RowNames()[k].Name, 8);
        // Row 5 shows 10/11; row 0 shows -/1, as code 0 does not select a row by number.
        Pad(line, (k == 0 ? std::string("-") : std::to_string(2 * k)) + "/" + std::to_string(2 * k + 1), 5);
        Pad(line, std::to_string(e.Arity), 5);
        Pad(line, AdapterName(e.Adapter), 18);
        Pad(line, Signature(e.Adapter, e.Arity), 30);
        line += RowNames()[k].Does;
        out += line + '\n';
    }
    // The row numbers and names here are fixed text, so a change to the table must be repeated by
    // hand.
    out +=
        "\nRows 0 to 12 answer to their names; the others only to their codes. TOSTR, TOTEXT and\n"
        "ARGWORD are requested in stack mode also under --direct (see 'decreal help eval').\n";
    return out;
}

int RunFunctions(std::span<const std::string_view> args, std::FILE* outFile, std::FILE* err) {
    CommandLine line;
    if (!ReadCommandLine(args, {}, "functions", err, line)) return 2;
    if (!line.Operands.empty()) return BadCommandLine(err, "functions", "takes no arguments");
    Output out(outFile);
    out.Write(FunctionListing());
    return out.Finish(err, "functions", 0);
}

int RunFunctionsCommand(std::span<const std::string_view> args) { return RunFunctions(args, stdout, stderr); }

}  // namespace decreal::tool
