/*
 * Carries a request's arguments from the host into an Operands, runs the table row's operation on
 * it and delivers the outcome. Arguments pass through fixed slots and buffers in the library's
 * data segment before they become C++ values, and reals and texts are written back there first,
 * because DeliverResult takes their library address. An adapter that fails returns straight after
 * RaiseError, which has already delivered a result, so no second delivery may follow.
 */
#include "host/adapters.hpp"

#include <algorithm>
#include <array>

#include "convert/integer.hpp"
#include "convert/number_to_text.hpp"
#include "host/host_services.hpp"
#include "host/library_layout.hpp"

namespace decreal::host {

namespace {

using platform::ValueType;
using enum ResultCode;

// Entry 8 (TRUNC) in stack mode by number delivers an integer where the result is one.
constexpr std::uint8_t TruncToInteger = 16;
constexpr std::uint16_t TextArgumentBytes = layout::TextBufferSize - 1;
constexpr std::uint8_t Blank = 0x20;
constexpr std::uint8_t Asterisk = '*';

// Random is bound by reference, so what an operation changes in it stays in the LibraryState for
// the next request.
Operands MakeOperands(LibraryState& s) { return Operands{s.Random}; }

// x truncated to a signed integer, false when it lies outside -32767..32767.
bool ToInteger(const DecReal& x, std::int16_t& value) {
    Status status;
    DecToInt(x, value, status);
    return !status.Failed();
}

DecReal LoadReal(const LibraryState& s, std::uint16_t address) {
    DecReal x{};
    s.Memory().Read(s.DataSegment, address, x.Bytes);
    return x;
}

void StoreReal(LibraryState& s, std::uint16_t address, const DecReal& x) { s.Memory().Write(s.DataSegment, address, x.Bytes); }

// Only a request by name can differ: DispatchRequest sets the count of a request by number to the
// row's arity.
bool CountDiffers(const LibraryState& s) { return s.Request.ArgumentCount != s.Request.Entry->Arity; }

void DeliverReal(LibraryState& s, const DecReal& x) {
    StoreReal(s, layout::ResultSlot, x);
    DeliverResult(s, layout::ResultSlot, ValueType::Real);
}

// Starts from a fresh Status, so conditions of an earlier request cannot leak into this one. Entry
// must be set, which DispatchRequest does before RunAdapter.
ResultCode Implement(Operands& o, const LibraryState& s) {
    Status status;
    s.Request.Entry->Operation(o, status);
    return OperationResult(status);
}

// The arity's reals into the argument slots, the request's first argument into the first slot;
// in stack mode an Integer argument is taken as a signed value.
ResultCode FetchRealArguments(LibraryState& s, ValueType errorType, Operands& o) {
    const RequestState& request = s.Request;
    const int arity = request.Entry->Arity;
    if (CountDiffers(s)) return RaiseError(s, errorType, ArgumentCountError);
    if (request.Direct()) {
        ReadHostBytes(s, request.FirstParameter, layout::ArgumentSlot(0), DecLength);
        if (arity > 1) ReadHostBytes(s, request.SecondParameter, layout::ArgumentSlot(1), DecLength);
    } else {
        // Depth 0 is the last argument, so the walk starts at the deepest: for arity 3, depths 2,
        // 1, 0 fill slots 0, 1, 2.
        for (int depth = arity - 1; depth >= 0; --depth) {
            const std::uint16_t slot = layout::ArgumentSlot(arity - 1 - depth);
            const auto at = static_cast<std::uint16_t>(depth);
            const std::uint16_t descriptor = LocateArgument(s, at);
            HostArgument argument = ReadArgument(s, descriptor);
            if (argument.Type == ValueType::Integer) {
                StoreArgument(s, argument, layout::IntegerArgument, 2);
                DecReal x{};
                // The word is reinterpreted as signed, so 0xFFFF becomes -1 and not 65535.
                DecFromInt(static_cast<std::int16_t>(argument.Value), x);
                StoreReal(s, slot, x);
                continue;
            }
            // Any other argument is located again, as the host has always seen it done; the
            // descriptor is read again only where the host gives another.
            if (const std::uint16_t again = LocateArgument(s, at); again != descriptor) argument = ReadArgument(s, again);
            if (argument.Type != ValueType::Real) return RaiseError(s, errorType, ArgumentTypeError);
            StoreArgument(s, argument, slot, DecLength);
        }
    }
    for (int k = 0; k < arity; ++k) o.Argument[static_cast<std::size_t>(k)] = LoadReal(s, layout::ArgumentSlot(k));
    return Success;
}

// The text argument into the text buffer, cut after 255 bytes; `text` receives the buffer.
ResultCode FetchTextArgument(LibraryState& s, std::array<std::uint8_t, layout::TextBufferSize>& text) {
    const RequestState& request = s.Request;
    if (request.Direct()) {
        // Copies 255 bytes however short the text is, so what follows its terminator in the buffer
        // is arbitrary host data.
        ReadHostBytes(s, request.FirstParameter, layout::TextBuffer, TextArgumentBytes);
    } else {
        if (CountDiffers(s)) return RaiseError(s, ValueType::Real, ArgumentCountError);
        if (!FetchArgument(s, LocateArgument(s, 0), ValueType::Text, layout::TextBuffer, TextArgumentBytes)) {
            return RaiseError(s, ValueType::Real, ArgumentFormError);
        }
    }
    // Ends a text of 255 bytes or more. It must precede the Read, or `text` would miss this
    // terminator.
    s.Memory().Write8(s.DataSegment, layout::TextBuffer + TextArgumentBytes, 0);
    s.Memory().Read(s.DataSegment, layout::TextBuffer, text);
    return Success;
}

// Bytes of the asterisk form for width w and d decimals, its terminator included.
constexpr int OverflowFormBytes(int w, int d) { return std::max(w - d + 1, 0) + (d != 0 ? d + 1 : 0) + 1; }

// The asterisk form at the start of `text`; w and d are such that it fits.
void WriteOverflowForm(std::span<std::uint8_t> text, int w, int d) {
    // For w = 5 and d = 2 this writes four asterisks, a point, two asterisks and a zero, the 8
    // bytes OverflowFormBytes counts (4 + 3 + 1). With d above w no asterisk precedes the point.
    std::size_t at = 0;
    for (int k = 0; k < w - d + 1; ++k) text[at++] = Asterisk;
    if (d != 0) {
        text[at++] = '.';
        for (int k = 0; k < d; ++k) text[at++] = Asterisk;
    }
    text[at] = 0;
}

}  // namespace

ResultCode RunAdapter(LibraryState& s) {
    switch (s.Request.Entry->Adapter) {
        case AdapterKind::RealFunction: return RealFunction(s);
        case AdapterKind::RealCompare: return RealCompare(s);
        case AdapterKind::TextToReal: return TextToReal(s);
        case AdapterKind::RealToText: return RealToText(s);
        case AdapterKind::RealToInteger: return RealToInteger(s);
        case AdapterKind::IntegerToReal: return IntegerToReal(s);
        case AdapterKind::RealToCharacter: return RealToCharacter(s);
        case AdapterKind::ArgumentWordToReal: return ArgumentWordToReal(s);
        case AdapterKind::CharacterToReal: return CharacterToReal(s);
        case AdapterKind::RealWithInteger: return RealWithInteger(s);
    }
    return FunctionError;
}

ResultCode RealFunction(LibraryState& s) {
    Operands o = MakeOperands(s);
    if (const ResultCode e = FetchRealArguments(s, ValueType::Real, o); e != Success) return e;
    if (Implement(o, s) != Success) return RaiseError(s, ValueType::Real, FunctionError);
    std::int16_t integer = 0;
    // Code 16 is stack mode only: the same row by name (code 0) or in direct mode (17) delivers a
    // Real. So does a result that ToInteger refuses, such as 40000.
    if (s.Request.Code == TruncToInteger && ToInteger(o.Result, integer)) {
        DeliverResult(s, static_cast<std::uint16_t>(integer), ValueType::Integer);
    } else {
        DeliverReal(s, o.Result);
    }
    return Success;
}

ResultCode RealCompare(LibraryState& s) {
    Operands o = MakeOperands(s);
    if (const ResultCode e = FetchRealArguments(s, ValueType::Integer, o); e != Success) return e;
    // The status is dropped, so whatever Integer holds is delivered; it is 0 unless the operation
    // sets it.
    static_cast<void>(Implement(o, s));
    DeliverResult(s, o.Integer, ValueType::Integer);
    return Success;
}

ResultCode TextToReal(LibraryState& s) {
    Operands o = MakeOperands(s);
    std::array<std::uint8_t, layout::TextBufferSize> text{};
    if (const ResultCode e = FetchTextArgument(s, text); e != Success) return e;
    o.Text = text;
    if (Implement(o, s) != Success) return RaiseError(s, ValueType::Real, FunctionError);
    DeliverReal(s, o.Result);
    return Success;
}

ResultCode RealToText(LibraryState& s) {
    const RequestState& request = s.Request;
    Operands o = MakeOperands(s);
    int width = 0;
    int decimals = 0;
    int digits = 0;
    if (request.Direct()) {
        ReadHostBytes(s, request.FirstParameter, layout::ArgumentSlot(0), DecLength);
        o.Argument[0] = LoadReal(s, layout::ArgumentSlot(0));
        // One word packs both: 0x0A02 gives width 10 and 2 decimals. Each is 0 to 255, so neither
        // can be negative in this mode.
        width = request.SecondParameter >> 8;
        decimals = request.SecondParameter & 0xFF;
        digits = width;
    } else {
        if (const ResultCode e = FetchRealArguments(s, ValueType::Text, o); e != Success) return e;
        std::int16_t w = 0;
        std::int16_t d = 0;
        if (!ToInteger(o.Argument[1], w) || !ToInteger(o.Argument[2], d)) {
            return RaiseError(s, ValueType::Text, FunctionError);
        }
        width = w;
        decimals = d;
        // Up to three positions beyond the width are formatted, so width 10 asks for 13; the loop
        // after the call then trims leading blanks back to the width.
        digits = std::min(width + 3, 255);
    }
    // Both possible outputs must fit the 256 bytes before anything is written, since
    // WriteOverflowForm does not check bounds itself. For the asterisk form, width 253 with 2
    // decimals needs 252 + 3 + 1 = 256 and fits; width 254 is refused.
    if (decimals < 0 || DecTextBytes(decimals, digits) > layout::TextBufferSize ||
        OverflowFormBytes(width, decimals) > layout::TextBufferSize) {
        return RaiseError(s, ValueType::Text, FunctionError);
    }
    std::array<std::uint8_t, layout::TextBufferSize> text{};
    o.Decimals = decimals;
    o.Digits = digits;
    o.Out = text;
    bool overflow = Implement(o, s) != Success;
    std::size_t start = 0;
    if (!overflow && !request.Direct()) {
        const std::size_t length = static_cast<std::size_t>(std::find(text.begin(), text.end() - 1, 0) - text.begin());
        // With width 10 and 13 characters, three leading blanks are dropped; if one of those three
        // is anything else, the number does not fit and overflow is set. The terminator is not a
        // blank either, so a negative width also ends in overflow.
        while (static_cast<int>(length - start) > width) {
            if (text[start] != Blank) {
                overflow = true;
                break;
            }
            ++start;
        }
    }
    if (overflow) {
        // The asterisks start at index 0, so an offset left from trimming would cut off the first
        // of them.
        start = 0;
        WriteOverflowForm(text, width, decimals);
    }
    // Searched afresh, as the asterisk form can differ in length from the formatted text. The
    // range takes in the terminator, which DeliverResult needs to measure the text.
    const auto end = std::find(text.begin() + static_cast<std::ptrdiff_t>(start), text.end() - 1, 0);
    const auto bytes = std::span<const std::uint8_t>(text.begin() + static_cast<std::ptrdiff_t>(start), end + 1);
    s.Memory().Write(s.DataSegment, layout::FormatBuffer, bytes);
    DeliverResult(s, layout::FormatBuffer, ValueType::Text);
    // Overflow still counts as success: the asterisks are the result.
    return Success;
}

ResultCode RealToInteger(LibraryState& s) {
    Operands o = MakeOperands(s);
    // In stack mode the type Empty sets a failure apart from a converted 0; direct mode writes the
    // word 0 for both.
    if (const ResultCode e = FetchRealArguments(s, ValueType::Empty, o); e != Success) return e;
    if (Implement(o, s) != Success) return RaiseError(s, ValueType::Empty, FunctionError);
    DeliverResult(s, o.Integer, ValueType::Integer);
    return Success;
}

ResultCode IntegerToReal(LibraryState& s) {
    const RequestState& request = s.Request;
    Operands o = MakeOperands(s);
    if (request.Direct()) {
        o.Integer = request.FirstParameter;
    } else {
        if (CountDiffers(s)) return RaiseError(s, ValueType::Real, ArgumentCountError);
        if (!FetchArgument(s, LocateArgument(s, 0), ValueType::Integer, layout::IntegerArgument, 2)) {
            return RaiseError(s, ValueType::Real, ArgumentTypeError);
        }
        o.Integer = s.Memory().Read16(s.DataSegment, layout::IntegerArgument);
    }
    static_cast<void>(Implement(o, s));
    DeliverReal(s, o.Result);
    return Success;
}

ResultCode RealToCharacter(LibraryState& s) {
    Operands o = MakeOperands(s);
    if (const ResultCode e = FetchRealArguments(s, ValueType::Text, o); e != Success) return e;
    if (Implement(o, s) != Success) return RaiseError(s, ValueType::Empty, FunctionError);
    // Just the low byte counts: 321 (0x141) gives 0x41, the letter A.
    const auto code = static_cast<std::uint8_t>(o.Integer & 0xFF);
    // A zero would end the text at once, so it becomes a blank and the result is one character
    // long.
    s.Memory().Write8(s.DataSegment, layout::CharacterText, code == 0 ? Blank : code);
    s.Memory().Write8(s.DataSegment, layout::CharacterText + 1, 0);
    DeliverResult(s, layout::CharacterText, ValueType::Text);
    return Success;
}

ResultCode ArgumentWordToReal(LibraryState& s) {
    Operands o = MakeOperands(s);
    if (CountDiffers(s)) return RaiseError(s, ValueType::Real, ArgumentCountError);
    if (s.Request.Direct()) return RaiseError(s, ValueType::Real, ArgumentFormError);
    o.Integer = ArgumentWord(s, LocateArgument(s, 0));
    static_cast<void>(Implement(o, s));
    DeliverReal(s, o.Result);
    return Success;
}

ResultCode CharacterToReal(LibraryState& s) {
    Operands o = MakeOperands(s);
    std::array<std::uint8_t, layout::TextBufferSize> text{};
    if (const ResultCode e = FetchTextArgument(s, text); e != Success) return e;
    // An empty text yields 0, as its first byte is the terminator.
    o.Integer = text[0];
    static_cast<void>(Implement(o, s));
    DeliverReal(s, o.Result);
    return Success;
}

ResultCode RealWithInteger(LibraryState& s) {
    const RequestState& request = s.Request;
    Operands o = MakeOperands(s);
    if (request.Direct()) {
        ReadHostBytes(s, request.FirstParameter, layout::ArgumentSlot(0), DecLength);
        o.Argument[0] = LoadReal(s, layout::ArgumentSlot(0));
        o.Integer = request.SecondParameter;
    } else {
        if (const ResultCode e = FetchRealArguments(s, ValueType::Real, o); e != Success) return e;
        std::int16_t n = 0;
        if (!ToInteger(o.Argument[1], n)) return RaiseError(s, ValueType::Real, FunctionError);
        // These are the same 16 bits that direct mode takes from its second parameter: -3 becomes
        // 0xFFFD. The argument was truncated first, so 2.7 counts as 2.
        o.Integer = static_cast<std::uint16_t>(n);
    }
    // The power fails only when a step left the range.
    if (Implement(o, s) != Success) return RaiseError(s, ValueType::Real, FunctionError);
    DeliverReal(s, o.Result);
    return Success;
}

}  // namespace decreal::host
