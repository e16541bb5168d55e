// dos_expected_results REQUESTS RESULTS: what DECHOST.COM must write for the request file, from
// the native library: each request made through the sample host on the simulated machine, and
// its result line written in DECHOST's format (see dos16/host/dechost.asm).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/loaded_library.hpp"

namespace {

using decreal::test::Arg;
using decreal::test::LoadedLibrary;

// Thrown by the parsers below for a malformed request. It carries no detail: main catches it,
// names the request's line number and returns before the results file is opened, so a bad request
// writes no partial output.
struct BadLine {};

// Takes one to maxDigits hex digits of either case, moving the value up one digit at each step:
// "1F" gives 1, then 1 * 16 + 15 = 31. With the default limit of four digits the value fits 16
// bits; a larger limit would let it wrap.
std::uint16_t Hex(std::string_view digits, std::size_t maxDigits = 4) {
    if (digits.empty() || digits.size() > maxDigits) throw BadLine{};
    std::uint16_t v = 0;
    for (char c : digits) {
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
        if (d < 0) throw BadLine{};
        v = static_cast<std::uint16_t>(v * 16 + d);
    }
    return v;
}

// Converts the digits two at a time, so "4142" gives the bytes 41h and 42h. No digits give no
// bytes rather than an error, which lets a bare T stand for the empty text.
std::vector<std::uint8_t> HexBytes(std::string_view digits) {
    if (digits.size() % 2 != 0) throw BadLine{};
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < digits.size(); k += 2) bytes.push_back(static_cast<std::uint8_t>(Hex(digits.substr(k, 2))));
    return bytes;
}

// The first letter picks the type and the rest must fit it: a real needs exactly 16 digits, E
// takes none, and @ parses its rest as another argument, so "@@I3" is a reference to a reference.
Arg ParseArg(std::string_view field) {
    if (field.empty()) throw BadLine{};
    const std::string_view rest = field.substr(1);
    switch (field[0]) {
        case 'R': {
            const auto bytes = HexBytes(rest);
            if (bytes.size() != 8) throw BadLine{};
            decreal::DecReal x{};
            std::copy(bytes.begin(), bytes.end(), x.Bytes.begin());
            return decreal::test::RBytes(x);
        }
        case 'I': return decreal::test::I(Hex(rest));
        case 'W': return decreal::test::W(Hex(rest));
        case 'T': {
            const auto bytes = HexBytes(rest);
            return decreal::test::T(std::string(bytes.begin(), bytes.end()));
        }
        case 'E':
            if (!rest.empty()) throw BadLine{};
            return decreal::test::E();
        case 'X': {
            // "X13.22" splits at the dot into the type byte 13h and the value 22h.
            const auto dot = rest.find('.');
            if (dot == std::string_view::npos) throw BadLine{};
            return decreal::test::Raw(static_cast<std::uint8_t>(Hex(rest.substr(0, dot), 2)), Hex(rest.substr(dot + 1)));
        }
        case '@': return decreal::test::Ref(ParseArg(rest));
        default: throw BadLine{};
    }
}

// DX or BX of a direct-mode request: the host address of a Real or a Text, or the value.
std::uint16_t DirectParameter(LoadedLibrary& lib, std::string_view field, int slot) {
    // Parsing first checks the whole field and rules out an empty one, so field[0] below can be
    // read. E and @ parse but are refused here, and X gives its value without its type byte.
    const Arg a = ParseArg(field);
    switch (field[0]) {
        case 'R': {
            decreal::DecReal x{};
            std::copy_n(a.Payload->begin(), x.Bytes.size(), x.Bytes.begin());
            return lib.PutReal(x, slot);
        }
        case 'T': return lib.PutText(std::string(a.Payload->begin(), a.Payload->end() - 1), slot);  // without its terminator
        case 'I':
        case 'W':
        case 'X': return a.Value;
        default: throw BadLine{};
    }
}

// The digit count is a minimum: a larger value is written in full, not cut. The buffer holds seven
// digits and the terminator.
void PutHex(std::string& out, unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    out += text;
}

// Writes one mark, led by a space, for each call the host recorded, in order, so it has to run
// after the request. A call with SI 3 and CX 0102h adds " F0102".
std::string Services(const LoadedLibrary& lib) {
    std::string out;
    for (const auto& call : lib.host.Services()) {
        const auto& in = call.In;
        out += ' ';
        switch (in.SI) {
            case 4:
                out += 'L';
                PutHex(out, in.BX, 4);
                break;
            case 6: out += 'W'; break;
            case 3:
                out += 'F';
                PutHex(out, in.CX, 4);
                break;
            case 2: {
                const auto& r = lib.host.Result();
                out += 'R';
                PutHex(out, in.AL(), 2);
                out += '.';
                PutHex(out, in.CX, 4);
                out += ':';
                // For types 1 and 4 the bytes come from the host's result; for the others the
                // call's own BX is shown.
                if (r.Type == 1 || r.Type == 4) {
                    for (std::size_t k = 0; k < r.Copied; ++k) PutHex(out, r.Bytes[k], 2);
                } else {
                    PutHex(out, in.BX, 4);
                }
                break;
            }
            default:
                out += '?';
                PutHex(out, in.SI, 4);
                break;
        }
    }
    return out;
}

// Blank and # lines return nothing and so get no result line. Otherwise the line is the code, the
// carry, the calls and, for D only, the bytes shown: "0000 0 F0102" is code 0, carry clear and one
// F call.
std::optional<std::string> Serve(LoadedLibrary& lib, const std::string& line) {
    if (line.empty() || line[0] == '#') return std::nullopt;
    std::vector<std::string> f;
    std::istringstream words(line);
    // Two spaces in a row give an empty field, which the parsers refuse.
    for (std::string w; std::getline(words, w, ' ');) f.push_back(w);
    if (f.size() < 2 || f[0].size() != 1) throw BadLine{};
    decreal::test::Reply reply;
    std::string shown;
    const char kind = f[0][0];
    if (kind == 'S' || kind == 'N') {
        // N has its argument count between the name and the arguments. That count is passed on as
        // written and may differ from the number of arguments that follow.
        const std::size_t first = kind == 'S' ? 2 : 3;
        if (f.size() < first) throw BadLine{};
        std::vector<Arg> args;
        for (std::size_t k = first; k < f.size(); ++k) args.push_back(ParseArg(f[k]));
        if (kind == 'S') {
            reply = lib.Stack(static_cast<std::uint8_t>(Hex(f[1], 2)), args);
        } else {
            if (f[1].empty() || f[1].size() > 9) throw BadLine{};
            reply = lib.ByName(f[1], args, Hex(f[2]));
        }
    } else if (kind == 'D') {
        if (f.size() != 5) throw BadLine{};
        const std::uint16_t dx = DirectParameter(lib, f[2], 0);
        const std::uint16_t bx = DirectParameter(lib, f[3], 1);
        const std::uint16_t show = Hex(f[4]);
        if (show > 0x300) throw BadLine{};
        lib.host.ClearArguments();
        reply = lib.Direct(static_cast<std::uint8_t>(Hex(f[1], 2)), dx, bx);
        std::vector<std::uint8_t> bytes(show);
        // The read follows the call and does not depend on its success, so after a failure the
        // line shows what the area holds then.
        lib.Memory().Read(lib.HostData(), LoadedLibrary::ResultAt, bytes);
        shown = " =";
        for (std::uint8_t b : bytes) PutHex(shown, b, 2);
    } else {
        throw BadLine{};
    }
    std::string out;
    PutHex(out, reply.Code, 4);
    out += reply.Carry ? " 1" : " 0";
    return out + Services(lib) + shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dos_expected_results REQUESTS RESULTS\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "dos_expected_results: cannot read " << argv[1] << "\n";
        return 1;
    }
    // One library serves the whole file, so requests run in file order and state kept by one is
    // there for the next.
    LoadedLibrary lib;
    if (!lib.loaded) {
        std::cerr << "dos_expected_results: the library did not attach\n";
        return 1;
    }
    std::string results;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Lines end in CR LF; a CR left on the last field would make its digits unreadable to Hex.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            if (const auto result = Serve(lib, line)) results += *result + "\r\n";
        } catch (const BadLine&) {
            std::cerr << "dos_expected_results: " << argv[1] << ":" << number << ": bad request\n";
            return 1;
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << results;
    // Closing flushes the stream, so a late write failure is seen by the test below.
    out.close();
    if (!out) {
        std::cerr << "dos_expected_results: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
