// decreal: the command-line face of the library.

#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/decreal/commands.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return decreal::tool::RunCommandLine(args);
}
