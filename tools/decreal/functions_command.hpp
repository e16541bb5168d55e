#pragma once
// `decreal functions`: the library's function table as an expression uses it.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace decreal::tool {

// The table: a heading, then one line per row (index, name, codes, arity, adapter, what it
// takes and gives, what it does), then a short legend.
std::string FunctionListing();

int RunFunctions(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);
int RunFunctionsCommand(std::span<const std::string_view> args);

inline constexpr std::string_view kFunctionsHelp =
    R"help(usage: decreal functions

Lists the 31 rows of the library's function table, the operations a host can
request, in the table's order:

  row    the row's index, 0 to 30
  name   what an expression calls it: the library's own name for rows 0 to 12,
         which a host can request by name, and a name of this tool for the rest
  codes  the request codes of the row: stack mode / direct mode (row N has
         codes 2N and 2N + 1; code 0 is a request by name, so row 0 is
         reached in stack mode only by its name)
  arity  the number of arguments
  adapter  how the library moves the row's arguments and result
  takes -> gives  the types of the arguments and the result: number (a real
         or an integer), integer, text, any
  what it does

'decreal eval' requests the named rows by name and the others by their stack
codes, or all of them by their direct codes with --direct.
)help";

}  // namespace decreal::tool
