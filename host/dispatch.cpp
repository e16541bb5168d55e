/*
 * Turns the request code into a table row, by name for code 0 and by number otherwise, and hands
 * over to RunAdapter with s.Request filled in.
 */
#include "host/dispatch.hpp"

#include <array>

#include "host/adapters.hpp"
#include "host/library_layout.hpp"

namespace decreal::host {

namespace {

constexpr std::uint8_t FirstCodeOutsideTable = 2 * FunctionCount;

}  // namespace

ResultCode DispatchRequest(LibraryState& s, std::uint8_t code, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx) {
    RequestState& request = s.Request;
    request = RequestState{code, cx, dx, bx, nullptr, cx};
    if (code == 0) {
        std::array<std::uint8_t, layout::NameSize> name{};
        s.Memory().Read(s.DataSegment, bx, name);
        request.Entry = FindEntryByName(name);
        if (request.Entry == nullptr) return ResultCode::UnknownName;
    } else if (code < FirstCodeOutsideTable) {
        // Codes 8 and 9 both select row 4. With the count set to the arity, CountDiffers cannot
        // fail a request by number.
        request.Entry = &FunctionTable()[code >> 1];
        request.ArgumentCount = request.Entry->Arity;
    } else {
        return ResultCode::UnknownName;
    }
    return RunAdapter(s);
}

}  // namespace decreal::host
