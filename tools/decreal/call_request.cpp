/*
 * Holds what a request means whichever machine runs it: its code, mode and table row, and how
 * arguments become host descriptors or direct-mode registers. Run chooses the machine by Emulated
 * and makes the request, twice in direct mode to find out which bytes were written. The emulated
 * runner comes back here for DirectRegisters in direct mode, or for HostArgumentOf and NameBytes
 * in stack mode.
 */
#include "tools/decreal/call_request.hpp"

#include <algorithm>
#include <cstdio>

#include "tools/decreal/expression_names.hpp"

namespace decreal::tool::call {

// Returns false in every case, so a parser can report and give up in one statement. The exit
// status is left to the caller.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "decreal call: %s\n", message.c_str());
    return false;
}

// A request by name has no code and is sent as 0.
std::uint8_t Code(const Invocation& call) { return static_cast<std::uint8_t>(call.Code.value_or(0)); }

bool IsDirect(const Invocation& call) { return call.Code && (*call.Code & 1) != 0; }

const host::FunctionEntry* Row(const Invocation& call) {
    const int code = call.Code.value_or(0);
    // Codes 2k and 2k + 1 share row k, so 26 and 27 both give row 13. Code 0 is excluded because
    // it would otherwise land on row 0, and the upper bound keeps the index inside the table.
    return code >= 1 && code < 2 * host::FunctionCount ? &host::FunctionTable()[static_cast<std::size_t>(code >> 1)] : nullptr;
}

platform::HostArgument HostArgumentOf(const Arg& a) {
    using platform::HostArgument;
    switch (a.What) {
        case Arg::Kind::Real: return HostArgument::Real(a.Real.ToBytes());
        case Arg::Kind::Text: return HostArgument::Text(a.Text);
        case Arg::Kind::Integer: return HostArgument::Integer(a.Value);
        case Arg::Kind::Word: return HostArgument::Word16(a.Value);
        case Arg::Kind::Empty: return HostArgument::Empty();
        case Arg::Kind::Raw: return HostArgument::Raw(a.TypeByte, a.Value, 2);
        // Recurses once for each ref: prefix. Target must not be empty, which ParseArg ensures.
        case Arg::Kind::Reference: return HostArgument::Reference(HostArgumentOf(a.Target.front()));
    }
    return HostArgument::Empty();
}

// The array starts as zeros, so SQRT is followed by five zero bytes, while a name of nine or more
// characters fills it and has no terminator.
std::array<std::uint8_t, 9> NameBytes(const std::string& name) {
    std::array<std::uint8_t, 9> bytes{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), bytes.size()), bytes.begin());
    return bytes;
}

// Writes reals and texts into host memory and puts their addresses in the registers; integers and
// words go in as they are. A register with no argument keeps the value the caller gave it. On
// false the message has already been printed.
bool DirectRegisters(const Invocation& call, platform::RealModeMemory& memory, std::uint16_t data, std::uint16_t& dx,
                     std::uint16_t& bx) {
    std::size_t registers = call.Args.size();
    const host::FunctionEntry* row = Row(call);
    // A register left out would hand the library whatever the host has at address 0.
    const std::size_t needed = row == nullptr ? 0 : row->Adapter == host::AdapterKind::RealToText ? 2 : row->Arity;
    if (call.Args.size() < needed) {
        const auto index = static_cast<std::size_t>(host::EntryIndex(*row));
        return Fail("direct mode: code " + std::to_string(Code(call)) + " (" + std::string(RowNames()[index].Name) + ") takes " +
                    std::to_string(needed) + (needed == 1 ? " argument" : " arguments") + " in DX and BX, not " +
                    std::to_string(call.Args.size()));
    }
    // Three arguments to a text row mean number, width and decimals: 3.14159 6 2 packs into BX as
    // 0x0602. registers then drops to 1 so that the loop below sets only DX and does not overwrite
    // BX.
    if (row != nullptr && row->Adapter == host::AdapterKind::RealToText && call.Args.size() == 3) {
        std::array<long, 2> field{};
        for (std::size_t k = 0; k < 2; ++k) {
            const Arg& a = call.Args[k + 1];
            const bool integer = a.What == Arg::Kind::Integer || a.What == Arg::Kind::Word;
            // -1 stands for whatever is not a whole number, such as 6.5 or a text, so the range
            // test refuses it too.
            field[k] = integer ? a.Value : a.Whole.value_or(-1);
            if (field[k] < 0 || field[k] > 255) return Fail("the width and decimals of direct-mode text are 0 to 255");
        }
        bx = static_cast<std::uint16_t>(field[0] << 8 | field[1]);
        registers = 1;
    }
    if (registers > 2) return Fail("direct mode passes at most two arguments (DX and BX)");
    for (std::size_t k = 0; k < registers; ++k) {
        const Arg& a = call.Args[k];
        const auto at = static_cast<std::uint16_t>(LibrarySession::ArgumentArea + LibrarySession::SlotSize * k);
        std::uint16_t value = 0;
        switch (a.What) {
            case Arg::Kind::Real:
                memory.Write(data, at, a.Real.ToBytes());
                value = at;
                break;
            case Arg::Kind::Text: {
                // Longer text is cut to leave room for the terminating zero within its slot, so
                // the first argument cannot run into the second.
                const std::size_t length = std::min<std::size_t>(a.Text.size(), LibrarySession::SlotSize - 1);
                memory.Write(data, at, std::span(reinterpret_cast<const std::uint8_t*>(a.Text.data()), length));
                memory.Write8(data, static_cast<std::uint16_t>(at + length), 0);
                value = at;
                break;
            }
            case Arg::Kind::Integer:
            case Arg::Kind::Word: value = a.Value; break;
            default: return Fail("direct mode has no descriptors: e, ref: and type: are for stack mode");
        }
        (k == 0 ? dx : bx) = value;
    }
    return true;
}

// The reported result comes from the first run; in direct mode a second one serves only to find
// the written bytes. That works only if both runs write the same data.
int Run(const Invocation& call, Outcome& out) {
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    if (const int status = (call.Emulated ? RunEmulated : RunSimulated)(call, 0x00, out, first); status != kRan) return status;
    if (!IsDirect(call)) return kRan;
    Outcome again;
    if (const int status = (call.Emulated ? RunEmulated : RunSimulated)(call, 0xFF, again, second); status != kRan) return status;
    std::size_t end = 0;
    for (std::size_t k = 0; k < first.size(); ++k) {
        // One fill would miss a written byte equal to it. With two, a written 00 shows against the
        // FF fill and a written FF against the 00 fill. If the runs leave 41 00 00 and 41 00 FF,
        // end is 2 and Written is 41 00. Untouched bytes before the last written one are kept as
        // 00.
        if (first[k] != 0x00 || second[k] != 0xFF) end = k + 1;
    }
    out.Written.assign(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(end));
    return kRan;
}

}  // namespace decreal::tool::call
