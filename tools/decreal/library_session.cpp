/*
 * Sends requests to a library running in a simulated host and reads back what it delivers.
 * Stack-mode calls use the arguments pushed beforehand; direct-mode calls take addresses from
 * PutReal or PutText and leave their result in ResultArea for the Written functions. Both return
 * BX and carry as a Reply. The next Direct call overwrites ResultArea, so a result must be read
 * before it.
 */
#include "tools/decreal/library_session.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace decreal::tool {

std::string_view ResultCodeName(std::uint16_t code) {
    switch (static_cast<host::ResultCode>(code)) {
        case host::ResultCode::Success: return "Success";
        case host::ResultCode::ArgumentTypeError: return "ArgumentTypeError";
        case host::ResultCode::ArgumentFormError: return "ArgumentFormError";
        case host::ResultCode::FunctionError: return "FunctionError";
        case host::ResultCode::ArgumentCountError: return "ArgumentCountError";
        case host::ResultCode::UnknownName: return "UnknownName";
    }
    return "";
}

LibrarySession::LibrarySession() { loaded_ = world_.Host.Load(ProgramName); }

Reply LibrarySession::Stack(std::uint8_t code) { return Stack(code, static_cast<std::uint16_t>(world_.Host.ArgumentCount())); }

// Request takes BX, CX and DX after the code; stack mode needs only the count in CX.
Reply LibrarySession::Stack(std::uint8_t code, std::uint16_t count) { return Done(world_.Host.Request(code, 0, count, 0)); }

Reply LibrarySession::ByName(std::string_view name) {
    std::array<std::uint8_t, 9> bytes{};
    // The zeroed array supplies the padding; a name of nine or more characters fills it with no
    // zero at the end.
    std::copy_n(name.begin(), std::min(name.size(), bytes.size()), bytes.begin());
    return ByName(bytes, static_cast<std::uint16_t>(world_.Host.ArgumentCount()));
}

Reply LibrarySession::ByName(std::span<const std::uint8_t, 9> name, std::uint16_t count) {
    return Done(world_.Host.RequestByName(name, count));
}

std::uint16_t LibrarySession::PutReal(const Real& x, int slot) {
    // A slot out of range is clamped, so 5 means slot 1, and no argument can land in the result
    // area behind the slots.
    const auto at = static_cast<std::uint16_t>(ArgumentArea + SlotSize * std::clamp(slot, 0, SlotCount - 1));
    Memory().Write(world_.Host.Layout().DataSegment, at, x.ToBytes());
    return at;
}

std::uint16_t LibrarySession::PutText(std::span<const std::uint8_t> text, int slot) {
    const auto at = static_cast<std::uint16_t>(ArgumentArea + SlotSize * std::clamp(slot, 0, SlotCount - 1));
    // At most 4095 bytes are kept, leaving the slot's last byte for the terminating zero.
    const auto kept = text.first(std::min<std::size_t>(text.size(), SlotSize - 1));
    const std::uint16_t data = world_.Host.Layout().DataSegment;
    Memory().Write(data, at, kept);
    Memory().Fill(data, static_cast<std::uint16_t>(at + kept.size()), 1, 0);
    return at;
}

Reply LibrarySession::Direct(std::uint8_t code, std::uint16_t dx, std::uint16_t bx, std::uint8_t fill) {
    // Wipes the previous result, so bytes the request does not write read as `fill`.
    Memory().Fill(world_.Host.Layout().DataSegment, ResultArea, SlotSize, fill);
    return Done(world_.Host.Request(code, bx, ResultArea, dx));
}

Real LibrarySession::WrittenReal() const {
    Real::Bytes x{};
    world_.Machine.Memory().Read(world_.Host.Layout().DataSegment, ResultArea, x);
    return Real::FromBytes(x);
}

std::uint16_t LibrarySession::WrittenInteger() const {
    return world_.Machine.Memory().Read16(world_.Host.Layout().DataSegment, ResultArea);
}

std::span<const std::uint8_t> LibrarySession::WrittenText() {
    // Reads 255 of the 256 bytes. Without a zero among them the search stops at the last position
    // and all 255 are returned. The span points into text_, so the next call overwrites it.
    world_.Machine.Memory().Read(world_.Host.Layout().DataSegment, ResultArea, std::span(text_).first(text_.size() - 1));
    const auto end = std::find(text_.begin(), text_.end() - 1, std::uint8_t{0});
    return std::span<const std::uint8_t>(text_.data(), static_cast<std::size_t>(end - text_.begin()));
}

}  // namespace decreal::tool
