#pragma once
// The reals `decreal dump --field` names in fixed-length records, and the counts and offsets the
// data commands read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace decreal::tool {

// A count or offset: decimal, or hex after 0x.
std::optional<std::uint64_t> ParseCount(std::string_view text);

struct RecordField {
    std::string Name;
    std::uint64_t Offset = 0;  // from the start of the record
};

// NAME:OFFSET. NAME is what a CSV header, a database column and a JSON key can all carry
// as it stands: a letter or _, then letters, digits and _, at most 64 in all.
bool ParseField(std::string_view text, RecordField& field, std::string& error);

}  // namespace decreal::tool
