/*
 * Sorts raw arguments into options and operands by a table of known options, and words the
 * complaint when that fails. ReadCommandLine runs SplitCommandLine and passes its error text to
 * BadCommandLine, so a false result has already been reported. The parsed names, values and
 * operands are views into the caller's argument text, which must outlive the CommandLine.
 */
#include "tools/decreal/command_line.hpp"

#include "records/quoted_text.hpp"

#include <algorithm>

namespace decreal::tool {

bool CommandLine::Has(std::string_view name) const {
    return std::any_of(Options.begin(), Options.end(), [name](const auto& o) { return o.first == name; });
}

// Searches from the back, so --count=3 --count 5 gives 5. An option that takes no value is stored
// with an empty one, so a result of nullopt means that the option was not given.
std::optional<std::string_view> CommandLine::Value(std::string_view name) const {
    const auto it = std::find_if(Options.rbegin(), Options.rend(), [name](const auto& o) { return o.first == name; });
    if (it == Options.rend()) return std::nullopt;
    return it->second;
}

bool SplitCommandLine(std::span<const std::string_view> args, std::span<const OptionSpec> specs, CommandLine& line,
                      std::string& error) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        if (arg == "--") {
            // The rest is copied unexamined, so in `-- --x` the --x becomes an operand; the "--"
            // itself is dropped.
            line.Operands.insert(line.Operands.end(), args.begin() + static_cast<std::ptrdiff_t>(k) + 1, args.end());
            return true;
        }
        if (!arg.starts_with("--")) {
            line.Operands.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Only the first '=' splits: --a=b=c has the value b=c. Without one, `equals` is npos and
        // substr yields the whole argument.
        const std::string_view name = arg.substr(0, equals);
        const auto known = std::find_if(specs.begin(), specs.end(), [name](const OptionSpec& s) { return s.Name == name; });
        if (known == specs.end()) {
            error = "unknown option " + Quoted(name);
            return false;
        }
        if (!known->TakesValue) {
            if (equals != std::string_view::npos) {
                error = "option " + Quoted(name) + " takes no value";
                return false;
            }
            line.Options.emplace_back(name, std::string_view{});
        } else if (equals != std::string_view::npos) {
            line.Options.emplace_back(name, arg.substr(equals + 1));
        } else if (k + 1 < args.size()) {
            // Advancing k consumes the value, whatever it looks like, so the loop does not read it
            // again as an option or operand.
            line.Options.emplace_back(name, args[++k]);
        } else {
            error = "option " + Quoted(name) + " needs a value";
            return false;
        }
    }
    return true;
}

bool ReadCommandLine(std::span<const std::string_view> args, std::span<const OptionSpec> specs, std::string_view command,
                     std::FILE* err, CommandLine& line) {
    std::string error;
    if (SplitCommandLine(args, specs, line, error)) return true;
    BadCommandLine(err, command, error);
    return false;
}

// A string_view need not end in a null byte, so each is printed with %.*s, whose length argument
// must be an int.
int BadCommandLine(std::FILE* err, std::string_view command, std::string_view message) {
    if (command.empty() || command == "help") {
        // The overview lists the subcommands, which is what a mistake in `help` wants.
        std::fprintf(err, "decreal%s%.*s: %.*s (see 'decreal --help')\n", command.empty() ? "" : " ",
                     static_cast<int>(command.size()), command.data(), static_cast<int>(message.size()), message.data());
    } else {
        std::fprintf(err, "decreal %.*s: %.*s (see 'decreal help %.*s')\n", static_cast<int>(command.size()), command.data(),
                     static_cast<int>(message.size()), message.data(), static_cast<int>(command.size()), command.data());
    }
    return 2;
}

std::string Quoted(std::string_view text, std::size_t shown) { return records::QuotedText(text, shown); }

}  // namespace decreal::tool
