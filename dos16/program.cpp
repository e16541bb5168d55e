// The C++ side of DECREAL.EXE: the library's instance, made at attach in the static data, the
// entry call, and what the start-up and the linker script take from the library's layout.

#include <cstddef>
#include <cstdint>
#include <new>

#include "dos16/real_segments.hpp"
#include "host/entry_point.hpp"
#include "host/library_layout.hpp"
#include "host/library_state.hpp"

namespace decreal::dos16 {

namespace layout = host::layout;

struct Instance {
    Instance() : State(Cpu) {}
    RealProcessor Cpu;
    host::LibraryState State;
};

template <std::size_t N>
struct Text {
    char Bytes[N];
};

template <std::size_t N, std::size_t M>
constexpr Text<N> Padded(const char (&text)[M]) {
    static_assert(M <= N);
    Text<N> t{};
    for (std::size_t k = 0; k < M; ++k) t.Bytes[k] = text[k];
    return t;
}

// The data segment from offset 0x100 as the file carries it: the version message, then the
// empty text and the buffers, all zero.
struct StaticData {
    Text<layout::EmptyText - layout::VersionMessage> VersionMessage;
    std::uint8_t Buffers[layout::BuffersEnd - layout::EmptyText];
};
static_assert(sizeof(StaticData) == layout::BuffersEnd - layout::StaticData);
inline constexpr StaticData kStaticData{Padded<layout::EmptyText - layout::VersionMessage>(layout::VersionMessageText), {}};

using MemoryMessageText = Text<sizeof layout::MemoryMessage>;
inline constexpr MemoryMessageText kMemoryMessage = Padded<sizeof layout::MemoryMessage>(layout::MemoryMessage);

}  // namespace decreal::dos16

using decreal::dos16::Instance;

extern "C" {

// Placed at 0x100 of the data segment by the linker script.
extern const decreal::dos16::StaticData DecrealStaticData;
[[gnu::section(".library_static"), gnu::used]] const decreal::dos16::StaticData DecrealStaticData = decreal::dos16::kStaticData;

// In the code segment: the memory check writes it with DS = CS, before the data segment exists.
extern const decreal::dos16::MemoryMessageText DecrealMemoryMessage;
[[gnu::section(".code_data"), gnu::used]] const decreal::dos16::MemoryMessageText DecrealMemoryMessage =
    decreal::dos16::kMemoryMessage;

// The room of the library's one instance, in the static data of its data segment (zero until
// the start-up makes it at attach).
alignas(4) extern unsigned char DecrealInstance[sizeof(Instance)];
alignas(4) unsigned char DecrealInstance[sizeof(Instance)];

// The start-up found the control block: the instance is made at `at`.
void DecrealAttach(void* at, std::uint16_t code, std::uint16_t data, std::uint16_t psp, std::uint16_t serviceOffset,
                   std::uint16_t serviceSegment) {
    decreal::host::LibraryState& s = (new (at) Instance)->State;
    s.CodeSegment = code;
    s.DataSegment = data;
    s.PspSegment = psp;
    s.HostService = {serviceSegment, serviceOffset};
}

void DecrealEntry(void* instance, decreal::platform::Registers* regs) {
    decreal::host::EntryPoint(static_cast<Instance*>(instance)->State, *regs);
}

}  // extern "C"

// Absolute symbols for startup.asm and dos16.ld. The static data must leave the stack 2 KiB:
// the deepest request measured in DOSBox (tests/dos) takes about 1.5 KiB, its host's service
// routine included.
[[gnu::used]] static void DefineLayoutSymbols() {
    namespace layout = decreal::host::layout;
    asm(".globl decreal_stack_top\n\t.set decreal_stack_top, %c0\n\t"
        ".globl decreal_static_data\n\t.set decreal_static_data, %c1\n\t"
        ".globl decreal_version_message\n\t.set decreal_version_message, %c2\n\t"
        ".globl decreal_buffers_end\n\t.set decreal_buffers_end, %c3\n\t"
        ".globl decreal_stack_limit\n\t.set decreal_stack_limit, %c4"
        :
        : "i"(layout::StackTop), "i"(layout::StaticData), "i"(layout::VersionMessage), "i"(layout::BuffersEnd),
          "i"(layout::StackTop - 2048));
}
