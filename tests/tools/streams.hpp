#pragma once
// Temporary files standing in for standard input, output and error of a command.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace decreal::tool::test {

class Stream {
public:
    // An empty stream, or one holding `content` read from its start.
    explicit Stream(std::string_view content = {}) : file_(std::tmpfile(), &std::fclose) {
        if (!content.empty()) std::fwrite(content.data(), 1, content.size(), file_.get());
        std::rewind(file_.get());
    }
    std::FILE* get() const { return file_.get(); }
    // Everything written so far.
    std::string Text() const {
        std::fflush(file_.get());
        std::rewind(file_.get());
        std::string text;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file_.get())) > 0;) text.append(chunk, n);
        return text;
    }

private:
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
};

// A command's exit status and what it wrote.
struct Ran {
    int Status = 0;
    std::string Out;
    std::string Err;
};

template <class Command, class... Args>
Ran RunWith(Command command, std::string_view input, Args... args) {
    Stream in(input);
    Stream out;
    Stream err;
    Ran ran;
    ran.Status = command(args..., in.get(), out.get(), err.get());
    ran.Out = out.Text();
    ran.Err = err.Text();
    return ran;
}

}  // namespace decreal::tool::test
