/*
 * Turns the bytes of an MZ file into a load module, relocations, start address, stack and memory
 * demands. FromFile reads the file and passes its bytes to the constructor, which checks the
 * header before copying anything, so later steps can index without further tests. Loaded then
 * patches the copy in machine memory and leaves the stored module as it was read.
 */
#include "platform/mz_program.hpp"

#include <fstream>
#include <system_error>

namespace decreal::platform {

namespace {

constexpr std::uint32_t kPage = 512;

// Header fields, as byte offsets.
constexpr std::size_t kLastPageBytes = 0x02, kPages = 0x04, kRelocationCount = 0x06, kHeaderParagraphs = 0x08;
constexpr std::size_t kMinimumExtra = 0x0A, kMaximumExtra = 0x0C, kStackSegment = 0x0E, kStackPointer = 0x10;
constexpr std::size_t kStartOffset = 0x14, kStartSegment = 0x16, kRelocationTable = 0x18;

// Little-endian. The caller must make sure that both bytes lie within the span.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Linear(FarPointer p) { return (static_cast<std::uint32_t>(p.Segment) << 4) + p.Offset; }

}  // namespace

MzProgram::MzProgram(std::span<const std::uint8_t> file) {
    if (file.size() < HeaderBytes) throw BadProgram("shorter than an MZ header");
    if (!((file[0] == 'M' && file[1] == 'Z') || (file[0] == 'Z' && file[1] == 'M'))) throw BadProgram("no MZ signature");
    const std::uint32_t pages = Word(file, kPages);
    const std::uint32_t last = Word(file, kLastPageBytes);
    if (pages == 0 || last >= kPage) throw BadProgram("the header's page count is not that of an image");
    // The last page counts only its used bytes, and 0 there means a full page. With 3 pages and
    // 100 bytes in the last, the image is 1536 - 412 = 1124 bytes; with 0 it is 1536.
    const std::uint32_t image = pages * kPage - (last == 0 ? 0 : kPage - last);
    const std::uint32_t header = static_cast<std::uint32_t>(Word(file, kHeaderParagraphs)) * 16;
    if (header < HeaderBytes || header > image) throw BadProgram("the header size does not lie within the image");
    if (image > file.size()) throw BadProgram("the image is larger than the file");
    if (image - header > MaxModule) throw BadProgram("the load module is larger than 64 KiB");
    const std::uint32_t count = Word(file, kRelocationCount);
    const std::uint32_t table = Word(file, kRelocationTable);
    // Without relocations the table offset is not looked at, so it may hold any value.
    if (count != 0 && (table < HeaderBytes || table + 4 * count > header)) {
        throw BadProgram("the relocation table does not lie within the header");
    }
    // Bytes of the file after the image are left out of the module.
    module_.assign(file.begin() + header, file.begin() + image);
    for (std::uint32_t k = 0; k < count; ++k) {
        // An entry stores its offset first and its segment second, the reverse of FarPointer's
        // order.
        const FarPointer at{Word(file, table + 4 * k + 2), Word(file, table + 4 * k)};
        // The whole word must fit: an entry 0010:0004 is linear 0x104 and needs a module of at
        // least 0x106 bytes.
        if (Linear(at) + 2 > module_.size()) throw BadProgram("a relocation lies outside the load module");
        relocations_.push_back(at);
    }
    start_ = {Word(file, kStartSegment), Word(file, kStartOffset)};
    stack_ = {Word(file, kStackSegment), Word(file, kStackPointer)};
    minimum_ = Word(file, kMinimumExtra);
    maximum_ = Word(file, kMaximumExtra);
}

MzProgram MzProgram::FromFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw BadProgram(error ? "cannot open " + path.string() + ": " + error.message() : path.string() + " is not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadProgram("cannot open " + path.string());
    // The one extra byte lets a file over the limit show itself in the count read.
    std::vector<std::uint8_t> bytes(MaxFile + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the end and fail bits, so only the bad bit counts as an
    // error here.
    if (in.bad()) throw BadProgram("cannot read " + path.string());
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > MaxFile) throw BadProgram(path.string() + " is larger than a program can be");
    return MzProgram(bytes);
}

void MzProgram::Loaded(Machine& machine, std::uint16_t loadSegment) {
    RealModeMemory& memory = machine.Memory();
    for (const FarPointer at : relocations_) {
        // With load segment 1000, an entry 0002:0005 patches the word at 1002:0005, and a stored
        // 0020 becomes 1020. A second run over the same memory would add the segment again.
        const auto segment = static_cast<std::uint16_t>(loadSegment + at.Segment);
        memory.Write16(segment, at.Offset, static_cast<std::uint16_t>(memory.Read16(segment, at.Offset) + loadSegment));
    }
}

}  // namespace decreal::platform
