// The loader of DOS program files (call --program) on arbitrary bytes: a file is read as a
// program or refused with BadProgram and a reason, never anything else; a program read keeps its
// load module within bounds and every relocation on a whole word inside it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/harness.hpp"
#include "platform/mz_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using decreal::fuzz::Require;
    using decreal::platform::MzProgram;
    try {
        const MzProgram program(std::span<const std::uint8_t>(data, size));
        const std::size_t module = program.LoadModule().size();
        Require(module <= MzProgram::MaxModule && module <= size, "a load module larger than allowed or than the file");
        for (const auto& at : program.Relocations()) {
            const std::size_t linear = std::size_t{at.Segment} * 16 + at.Offset;
            Require(linear + 2 <= module, "a relocation outside the load module", std::to_string(linear));
        }
    } catch (const decreal::platform::BadProgram& e) {
        Require(std::string(e.what()).size() > 0, "a refusal without a reason");
    }
    return 0;
}
