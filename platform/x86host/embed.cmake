# cmake -DINPUT=host.bin -DOUTPUT=host_image.cpp -P embed.cmake
# Writes the assembled host program as a C++ array, sixteen bytes a line.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from host.asm; do not edit.\n#include \"platform/x86host/host_image.hpp\"\n\nnamespace decreal::platform {\n\nnamespace {\n\nconstexpr std::uint8_t kImage[] = {\n    ${bytes}\n};\n\n}  // namespace\n\nstd::span<const std::uint8_t> HostImage() { return kImage; }\n\n}  // namespace decreal::platform\n")
