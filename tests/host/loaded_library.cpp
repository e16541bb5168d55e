/*
 * Turns test arguments into requests to the loaded library and collects what comes back. Stack
 * requests push their arguments first and leave their result with the host; direct requests pass
 * register values, often offsets into the host's data segment, and leave their result in memory at
 * ResultAt. Direct arguments must be stored before the request, and Written must be called before
 * the next direct request refills the area.
 */
#include "tests/host/loaded_library.hpp"

#include <algorithm>

namespace decreal::test {

Reply LoadedLibrary::Stack(std::uint8_t code, const std::vector<Arg>& args) {
    PushAll(args);
    return Done(host.Request(code, 0, static_cast<std::uint16_t>(args.size()), 0));
}

Reply LoadedLibrary::ByName(std::string_view name, const std::vector<Arg>& args, int count) {
    std::array<std::uint8_t, 9> bytes{};
    // Shorter names keep the zeros of the initialiser; of a longer name only the first 9
    // characters are sent.
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 9), bytes.begin());
    return ByNameBytes(bytes, args, static_cast<std::uint16_t>(count < 0 ? static_cast<int>(args.size()) : count));
}

Reply LoadedLibrary::ByNameBytes(std::span<const std::uint8_t, 9> name, const std::vector<Arg>& args, std::uint16_t count) {
    PushAll(args);
    return Done(host.RequestByName(name, count));
}

Reply LoadedLibrary::Direct(std::uint8_t code, std::uint16_t dx, std::uint16_t bx) {
    Memory().Fill(HostData(), ResultAt, 0x400, Fill);
    return Done(host.Request(code, bx, ResultAt, dx));
}

std::uint16_t LoadedLibrary::PutReal(const DecReal& x, int slot) {
    // Slots lie 0x400 bytes apart, so slots 0 to 3 stay below ResultAt, 0x1000 above ArgumentsAt.
    const auto at = static_cast<std::uint16_t>(ArgumentsAt + 0x400 * slot);
    Memory().Write(HostData(), at, x.Bytes);
    return at;
}

std::uint16_t LoadedLibrary::PutText(std::string_view text, int slot) {
    const auto at = static_cast<std::uint16_t>(ArgumentsAt + 0x400 * slot);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    Memory().Write(HostData(), at, bytes);
    return at;
}

std::vector<std::uint8_t> LoadedLibrary::Written(std::size_t span) {
    std::vector<std::uint8_t> bytes(span);
    Memory().Read(HostData(), ResultAt, bytes);
    // Searching from the back keeps Fill-valued bytes inside a result; an untouched area gives an
    // empty vector.
    const auto last = std::find_if(bytes.rbegin(), bytes.rend(), [](std::uint8_t b) { return b != Fill; });
    bytes.resize(static_cast<std::size_t>(bytes.rend() - last));
    return bytes;
}

DecReal LoadedLibrary::ResultReal() const {
    DecReal x{};
    std::copy_n(host.Result().Bytes.begin(), 8, x.Bytes.begin());
    return x;
}

std::string LoadedLibrary::ResultText() const {
    const auto& d = host.Result();
    return std::string(d.Bytes.begin(), d.Bytes.begin() + d.Copied);
}

std::vector<int> LoadedLibrary::ServiceNumbers() const {
    std::vector<int> numbers;
    for (const auto& call : host.Services()) numbers.push_back(call.In.SI);
    return numbers;
}

std::vector<int> LoadedLibrary::LocateDepths() const {
    std::vector<int> depths;
    for (const auto& call : host.Services()) {
        if (call.In.SI == 4) depths.push_back(call.In.BX);
    }
    return depths;
}

}  // namespace decreal::test
