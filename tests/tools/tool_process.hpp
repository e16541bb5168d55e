#pragma once
// The built decreal run as a child process, as a user runs it.

#include <string>
#include <string_view>
#include <vector>

namespace decreal::tool::test {

struct Process {
    int Status = -1;  // the exit status; 128 + N for a death by signal N
    std::string Out;
    std::string Err;
};

// Runs decreal with `args` and `input` on standard input. Standard output goes to `outputPath`
// when one is given (/dev/full), and is captured otherwise. A run of more than 60 s is killed.
Process RunTool(const std::vector<std::string>& args, std::string_view input = {}, const char* outputPath = nullptr);

// The path of the built tool.
const char* ToolPath();

}  // namespace decreal::tool::test
