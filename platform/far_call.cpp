/*
 * Builds the address text for machine faults.
 */
#include "platform/far_call.hpp"

#include <cstdio>

namespace decreal::platform {

std::string Where(const char* what, std::uint16_t segment, std::uint16_t offset) {
    // Two 16-bit values print as nine characters, so the text fits.
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return std::string(what) + " " + text;
}

}  // namespace decreal::platform
