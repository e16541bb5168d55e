#pragma once
// The library's side of the data channel: HostService calls, copies between host and library
// memory, argument descriptors, and the delivery of a request's result (or, when it fails, of
// the default one).

#include <cstdint>

#include "host/library_state.hpp"
#include "platform/host_link.hpp"

namespace decreal::host {

using platform::Service;
using platform::ValueType;

// Far-calls HostService with SI = service, DS = host data segment, ES = library data segment, on
// the request's stack, AL/BX/CX as given; returns BX as the service left it. The recorded host
// data segment survives the call whatever the service does.
std::uint16_t CallHostService(LibraryState& s, Service service, std::uint8_t al, std::uint16_t bx, std::uint16_t cx);

// Service 4: the host address of the descriptor of the argument at `depth` (0 is the last).
std::uint16_t LocateArgument(LibraryState& s, std::uint16_t depth);
// Service 6: the host's word for the argument whose descriptor is at `descriptor`.
std::uint16_t ArgumentWord(LibraryState& s, std::uint16_t descriptor);

// Ascending copies of count bytes between the host data segment and the library data segment;
// offsets wrap within their segments, a count of 0 copies nothing.
inline void ReadHostBytes(LibraryState& s, std::uint16_t hostAddress, std::uint16_t libraryAddress, std::uint16_t count) {
    s.Memory().Copy({s.HostDataSegment, hostAddress}, {s.DataSegment, libraryAddress}, count);
}
inline void WriteHostBytes(LibraryState& s, std::uint16_t libraryAddress, std::uint16_t hostAddress, std::uint16_t count) {
    s.Memory().Copy({s.DataSegment, libraryAddress}, {s.HostDataSegment, hostAddress}, count);
}

// An argument as its descriptor gives it: the type and the value word, a Reference followed one
// level (to the type and value of its target).
struct HostArgument {
    ValueType Type;
    std::uint16_t Value;
};

// Reads the descriptor at `descriptor` into the descriptor buffer, and its target's after it when
// it is a Reference.
HostArgument ReadArgument(LibraryState& s, std::uint16_t descriptor);

// Stores the value of an argument of type `type` at the library address `destination`: a Real's
// 8 bytes, a Text's first `count` bytes, or an Integer's or Word's 16 bits.
void StoreArgument(LibraryState& s, HostArgument argument, std::uint16_t destination, std::uint16_t count);

// Reads the descriptor at `descriptor` into the descriptor buffer and, when it has the wanted
// type (or is a Reference to a descriptor of that type, one level only), stores its value at the
// library address `destination`: a Real's 8 bytes, a Text's first `count` bytes, or an
// Integer's or Word's 16 bits. False on a type mismatch; raises nothing.
bool FetchArgument(LibraryState& s, std::uint16_t descriptor, ValueType wanted, std::uint16_t destination, std::uint16_t count);

// Delivers the request's one result: `item` is the library address of a Real or Text (zero-
// terminated), or the value itself for any other type. Direct mode writes it at the result
// address (a Text with its terminator); stack mode calls ReleaseArguments with the argument count
// and then ReturnResult. No failure.
void DeliverResult(LibraryState& s, std::uint16_t item, ValueType type);

// Delivers the default result for `type` (Real: the Integer 0; Text: the empty text; any other
// type: its value 0) in the request's mode and gives back `code`. An adapter that fails returns
// what this returns, so nothing of the failed request is delivered after it.
[[nodiscard]] ResultCode RaiseError(LibraryState& s, ValueType type, ResultCode code);

}  // namespace decreal::host
