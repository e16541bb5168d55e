#pragma once
// One argument as a host pushes it onto its argument stack, for any host: the descriptor's type
// byte, first word and value, the bytes its value points at, and for a reference the argument it
// points at.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/host_link.hpp"

namespace decreal::platform {

// The value is either Value itself or, with a payload, the host address where the host stored
// the payload. A Reference's value is the address of its target's descriptor plus 2 (where the
// library reads it), the target stored outside the argument stack first.
struct HostArgument {
    std::uint8_t TypeByte = 0;
    std::uint16_t Word = 0;
    std::uint16_t Value = 0;
    std::optional<std::vector<std::uint8_t>> Payload;
    std::vector<HostArgument> Target;  // a Reference: the one argument it points at

    static HostArgument Real(std::span<const std::uint8_t, 8> bytes) {
        return {Byte(ValueType::Real), 8, 0, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {}};
    }
    // Stored with its terminator; the word is its length.
    static HostArgument Text(std::string_view text) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        return {Byte(ValueType::Text), static_cast<std::uint16_t>(text.size()), 0, std::move(bytes), {}};
    }
    static HostArgument Integer(std::uint16_t value) { return {Byte(ValueType::Integer), 2, value, std::nullopt, {}}; }
    static HostArgument Word16(std::uint16_t value) { return {Byte(ValueType::Word), 2, value, std::nullopt, {}}; }
    static HostArgument Empty() { return {Byte(ValueType::Empty), 0, 0, std::nullopt, {}}; }
    static HostArgument Raw(std::uint8_t typeByte, std::uint16_t value, std::uint16_t word = 0) {
        return {typeByte, word, value, std::nullopt, {}};
    }
    static HostArgument Reference(HostArgument target) {
        HostArgument a{Byte(ValueType::Reference), 2, 0, std::nullopt, {}};
        a.Target.push_back(std::move(target));
        return a;
    }

private:
    static constexpr std::uint8_t Byte(ValueType type) { return static_cast<std::uint8_t>(type); }
};

// The 16 bytes of a descriptor.
inline std::array<std::uint8_t, ArgDescriptor::Size> DescriptorRecord(std::uint8_t typeByte, std::uint16_t value,
                                                                      std::uint16_t word) {
    std::array<std::uint8_t, ArgDescriptor::Size> record{};
    record[0] = static_cast<std::uint8_t>(word & 0xFF);
    record[1] = static_cast<std::uint8_t>(word >> 8);
    record[ArgDescriptor::Value] = static_cast<std::uint8_t>(value & 0xFF);
    record[ArgDescriptor::Value + 1] = static_cast<std::uint8_t>(value >> 8);
    record[ArgDescriptor::Type] = typeByte;
    return record;
}

// `a` with its reference resolved: the target (and its own targets, innermost first) stored in
// host memory through `store`, which takes bytes and gives the host address it put them at, or
// nothing when they do not fit. Nothing when anything did not fit.
template <class Store>
std::optional<HostArgument> ResolveReference(const HostArgument& a, Store&& store) {
    if (a.Target.empty()) return a;
    const std::optional<HostArgument> target = ResolveReference(a.Target.front(), store);
    if (!target) return std::nullopt;
    std::uint16_t value = target->Value;
    if (target->Payload) {
        const std::optional<std::uint16_t> at = store(std::span<const std::uint8_t>(*target->Payload));
        if (!at) return std::nullopt;
        value = *at;
    }
    const std::optional<std::uint16_t> descriptor = store(DescriptorRecord(target->TypeByte, value, target->Word));
    if (!descriptor) return std::nullopt;
    return HostArgument::Raw(a.TypeByte, static_cast<std::uint16_t>(*descriptor + ArgDescriptor::Value), a.Word);
}

}  // namespace decreal::platform
