// `decreal call` on arbitrary command lines: the input split at zero bytes into at most 16
// arguments (options, names, codes and every argument form, references nested at any depth).
// The command must end with the request made (0) or a bad command line (2), never with the
// machine stopped (1), whatever it was asked.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/harness.hpp"
#include "tools/decreal/call_command.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t MaxArguments = 16;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    while (!rest.empty() && args.size() < MaxArguments) {
        const std::size_t end = rest.find('\0');
        args.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    int status = 0;
    {
        const decreal::fuzz::Silenced quiet;
        status = decreal::tool::RunCallCommand(args);
    }
    std::string line;
    for (const std::string_view a : args) {
        line += ' ';
        line += a;
    }
    decreal::fuzz::Require(status != 1, "the machine stopped", line);
    decreal::fuzz::Require(status == 0 || status == 2, "an exit status other than 0, 1 or 2", line);
    return 0;
}
