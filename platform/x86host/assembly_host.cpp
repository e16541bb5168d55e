/*
 * Drives a host program that runs as machine code inside the emulated machine. The constructor
 * checks the program's image and places it, Load enters it with a program name, and Run enters it
 * again with a list of requests and collects an outcome for each. Both go through Enter, and apart
 * from the status in AX they exchange data with the program at fixed offsets in the data segment.
 * The attached flag lives there too, and Run is refused until the program has set it.
 */
#include "platform/x86host/assembly_host.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "platform/sample_host.hpp"
#include "platform/x86host/host_image.hpp"

namespace decreal::platform {

namespace {

using H = AssemblyHost;

// Both hosts keep their argument stack, value area, missing-argument descriptor and scratch at
// the same host addresses, so that every address the library sees agrees between them.
static_assert(H::ArgumentStackOffset == SampleHost::ArgumentStackOffset);
static_assert(H::ValueAreaOffset == SampleHost::ValueAreaOffset);
static_assert(H::MissingArgumentOffset == SampleHost::MissingArgumentOffset);
static_assert(H::ScratchOffset == SampleHost::ScratchOffset);
static_assert(H::NameOffset == SampleHost::NameOffset);
static_assert(H::ControlBlockOffset == SampleHost::ControlBlockOffset);
static_assert(H::ProgramNameOffset == SampleHost::ProgramNameOffset);
static_assert(H::RequestBP == SampleHost::RequestBP);
static_assert(H::CodeSegment == SampleHostLayout{}.CodeSegment && H::DataSegment == SampleHostLayout{}.DataSegment);
static_assert(H::StackSegment == SampleHostLayout{}.StackSegment && H::StackTop == SampleHostLayout{}.StackTop);

// The host's state words (host.asm: Loaded ... LibraryCode, ExecError).
constexpr std::uint16_t kLoaded = 0x0080;
constexpr std::uint16_t kHandOver = 0x0082;  // BX CX DX DS ES DI SS SP, then PSP, code, waiting SP
constexpr std::uint16_t kLibraryPsp = 0x0092;
constexpr std::uint16_t kLibraryCode = 0x0094;
constexpr std::uint16_t kWaitingSP = 0x0096;
constexpr std::uint16_t kExecError = 0x009E;

// A request record.
constexpr std::uint16_t kCode = 0, kOptions = 1, kBX = 2, kCX = 4, kDX = 6, kArgs = 8, kArgc = 10;
// The driver only zeroes the fields from here to kDone and reads them back; the ones before are
// its input to the program.
constexpr std::uint16_t kResult = 12, kFlags = 14, kSS = 16, kSP = 18, kDS = 20, kBP = 22, kES = 24;
constexpr std::uint16_t kLog = 26, kServices = 28, kDelivered = 30, kType = 32, kValue = 34, kSize = 36;
constexpr std::uint16_t kCopied = 38, kPushed = 40, kDone = 42;
constexpr std::uint8_t kKeepArguments = 1;

// An argument record: type byte, kind, first word, value or payload length, payload.
constexpr std::uint16_t kArgumentHeader = 6;
constexpr std::uint8_t kKindValue = 0, kKindPayload = 1;

// The table after the program's first jump: "DH" and the layout it was assembled with.
constexpr std::uint16_t kHeaderOffset = 3;
// The order is that of the words in the image, which the constructor compares one by one, so a new
// constant has to be added at the same position in both.
constexpr std::array<std::uint16_t, 15> kHeaderWords = {
    H::RequestCountOffset,
    H::RequestsOffset,
    H::RequestSize,
    static_cast<std::uint16_t>(H::MaxRequests),
    H::ArgumentRecordsOffset,
    H::ArgumentRecordsEnd,
    H::LogOffset,
    H::LogEntrySize,
    static_cast<std::uint16_t>(H::LogCapacity),
    H::DataSlotsOffset,
    H::ScratchOffset,
    H::ArgumentStackOffset,
    H::ValueAreaOffset,
    H::MissingArgumentOffset,
    H::RequestBP,
};
constexpr std::uint16_t kDataSlotSize = 256;

std::uint16_t At(std::uint16_t base, std::uint16_t field) { return static_cast<std::uint16_t>(base + field); }

std::uint16_t RecordAt(std::size_t index) { return static_cast<std::uint16_t>(H::RequestsOffset + index * H::RequestSize); }

}  // namespace

// A mismatch throws before machine memory is touched. The size test comes first because the later
// operands index the image: 3 bytes of jump, two letters and 15 words need at least 35 bytes, the
// last word being bytes 33 and 34.
AssemblyHost::AssemblyHost(Machine& machine) : machine_(machine) {
    const std::span<const std::uint8_t> image = HostImage();
    bool matches = image.size() <= MaxImage && image.size() >= kHeaderOffset + 2 + 2 * kHeaderWords.size() &&
                   image[kHeaderOffset] == 'D' && image[kHeaderOffset + 1] == 'H';
    for (std::size_t k = 0; matches && k < kHeaderWords.size(); ++k) {
        const std::size_t at = kHeaderOffset + 2 + 2 * k;
        matches = static_cast<std::uint16_t>(image[at] | (image[at + 1] << 8)) == kHeaderWords[k];
    }
    if (!matches) throw MachineFault("the assembled host program does not carry the layout its driver expects");
    RealModeMemory& memory = machine_.Memory();
    memory.Write(CodeSegment, 0, image);
    // Zeroing the whole 64 KiB segment also clears kLoaded, so Attached is false until the program
    // sets it.
    memory.Fill(DataSegment, 0, 0x10000, 0);
}

AssemblyHost::LoadStatus AssemblyHost::Load(std::string_view name) {
    if (name.size() > MaxProgramName)
        throw std::invalid_argument("program name longer than " + std::to_string(MaxProgramName) + " bytes");
    if (Attached()) throw std::logic_error("the library is already attached");
    RealModeMemory& memory = machine_.Memory();
    // Clearing one byte more than the longest name leaves a terminating zero in every case and
    // removes the tail of a longer name from an earlier attempt.
    memory.Fill(DataSegment, ProgramNameOffset, MaxProgramName + 1, 0);
    memory.Write(DataSegment, ProgramNameOffset, std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    memory.Write16(DataSegment, RequestCountOffset, 0);
    return static_cast<LoadStatus>(Enter());
}

bool AssemblyHost::Attached() const { return machine_.Memory().Read16(DataSegment, kLoaded) == 1; }

HostHandOver AssemblyHost::Library() const {
    const RealModeMemory& memory = machine_.Memory();
    // The eight hand-over words are consecutive: word(7) is read at 0x0082 + 14 = 0x0090, just
    // below kLibraryPsp.
    const auto word = [&](int k) { return memory.Read16(DataSegment, static_cast<std::uint16_t>(kHandOver + 2 * k)); };
    HostHandOver h;
    h.BX = word(0);
    h.CX = word(1);
    h.DX = word(2);
    h.DS = word(3);
    h.ES = word(4);
    h.DI = word(5);
    h.SS = word(6);
    h.SP = word(7);
    h.LibraryPsp = memory.Read16(DataSegment, kLibraryPsp);
    h.LibraryCode = memory.Read16(DataSegment, kLibraryCode);
    h.WaitingSP = memory.Read16(DataSegment, kWaitingSP);
    return h;
}

std::uint16_t AssemblyHost::ExecError() const { return machine_.Memory().Read16(DataSegment, kExecError); }

// Outcomes come back in the order of the requests. They are read only after a zero status, and
// copied out at once because the next list overwrites their records.
std::vector<HostOutcome> AssemblyHost::Run(std::span<const HostRequest> requests) {
    if (!Attached()) throw std::logic_error("requests before the library handed over");
    WriteRequests(requests);
    const std::uint16_t status = Enter();
    if (status != 0) throw MachineFault("the host program failed to serve its list (status " + std::to_string(status) + ")");
    std::vector<HostOutcome> outcomes;
    outcomes.reserve(requests.size());
    for (std::size_t k = 0; k < requests.size(); ++k) outcomes.push_back(ReadOutcome(k));
    return outcomes;
}

// Each entry starts at the image's first byte with fresh registers and the stack at its top, so
// state carries over only in memory. The caller interprets AX: Load casts it to a LoadStatus,
// while Run treats anything but 0 as failure.
std::uint16_t AssemblyHost::Enter() {
    Registers regs{};
    regs.DS = DataSegment;
    regs.ES = DataSegment;
    regs.SS = StackSegment;
    regs.SP = StackTop;
    regs.Flags = InterruptFlag;
    machine_.FarCall({CodeSegment, 0}, regs);
    return regs.AX;
}

// Serialises all arguments into a local buffer first and touches machine memory only once the
// limits have been checked, so a refused list leaves the previous records as they were.
void AssemblyHost::WriteRequests(std::span<const HostRequest> requests) {
    if (requests.size() > MaxRequests) {
        throw std::invalid_argument("the host serves at most " + std::to_string(MaxRequests) + " requests a list");
    }
    std::vector<std::uint8_t> records;
    std::vector<std::uint16_t> firsts;
    for (const HostRequest& r : requests) {
        // The data segment offset of the request's first argument. After a plain value (6 bytes)
        // and a 5-byte payload (11 bytes), the next request starts 17 bytes further on. A request
        // without arguments gets the offset where the next record would go, with kArgc 0.
        firsts.push_back(static_cast<std::uint16_t>(ArgumentRecordsOffset + records.size()));
        for (const HostArgument& a : r.Arguments) {
            const std::size_t payload = a.Payload ? a.Payload->size() : 0;
            // Counts the header with the payload, and runs before the length is narrowed to 16
            // bits below, so a length that gets that far fits.
            if (records.size() + kArgumentHeader + payload >
                static_cast<std::size_t>(ArgumentRecordsEnd - ArgumentRecordsOffset)) {
                throw std::invalid_argument("the arguments of the list take more than " +
                                            std::to_string(ArgumentRecordsEnd - ArgumentRecordsOffset) + " bytes");
            }
            const std::uint16_t value = a.Payload ? static_cast<std::uint16_t>(payload) : a.Value;
            const std::array<std::uint8_t, kArgumentHeader> header = {a.TypeByte,
                                                                      a.Payload ? kKindPayload : kKindValue,
                                                                      static_cast<std::uint8_t>(a.Word & 0xFF),
                                                                      static_cast<std::uint8_t>(a.Word >> 8),
                                                                      static_cast<std::uint8_t>(value & 0xFF),
                                                                      static_cast<std::uint8_t>(value >> 8)};
            records.insert(records.end(), header.begin(), header.end());
            if (a.Payload) records.insert(records.end(), a.Payload->begin(), a.Payload->end());
        }
    }
    RealModeMemory& memory = machine_.Memory();
    memory.Write(DataSegment, ArgumentRecordsOffset, records);
    memory.Write16(DataSegment, RequestCountOffset, static_cast<std::uint16_t>(requests.size()));
    for (std::size_t k = 0; k < requests.size(); ++k) {
        const HostRequest& r = requests[k];
        const std::uint16_t at = RecordAt(k);
        // Zeroing the record resets kDone, kDelivered, kServices and the other result fields, so a
        // request whose kDone the program leaves alone reads as not made instead of showing an
        // earlier list's result.
        memory.Fill(DataSegment, at, RequestSize, 0);
        memory.Write8(DataSegment, At(at, kCode), r.Code);
        memory.Write8(DataSegment, At(at, kOptions), r.KeepArguments ? kKeepArguments : 0);
        memory.Write16(DataSegment, At(at, kBX), r.BX);
        memory.Write16(DataSegment, At(at, kCX), r.CX);
        memory.Write16(DataSegment, At(at, kDX), r.DX);
        memory.Write16(DataSegment, At(at, kArgs), firsts[k]);
        memory.Write16(DataSegment, At(at, kArgc), static_cast<std::uint16_t>(r.Arguments.size()));
    }
}

HostOutcome AssemblyHost::ReadOutcome(std::size_t index) const {
    const RealModeMemory& memory = machine_.Memory();
    const std::uint16_t at = RecordAt(index);
    const auto word = [&](std::uint16_t field) { return memory.Read16(DataSegment, At(at, field)); };
    HostOutcome o;
    o.Made = word(kDone) == 1;
    o.Pushed = word(kPushed);
    o.BX = word(kResult);
    o.Flags = word(kFlags);
    o.SS = word(kSS);
    o.SP = word(kSP);
    o.DS = word(kDS);
    o.BP = word(kBP);
    o.ES = word(kES);
    o.ServiceCount = word(kServices);
    const int first = word(kLog);
    // Stops at the end of the log while ServiceCount keeps the full number: with a first entry two
    // below LogCapacity and five calls, Services gets two entries. The count is therefore not a
    // bound for indexing the vector.
    for (int k = first; k < first + o.ServiceCount && k < LogCapacity; ++k) {
        const auto entry = static_cast<std::uint16_t>(LogOffset + k * LogEntrySize);
        const auto field = [&](int n) { return memory.Read16(DataSegment, static_cast<std::uint16_t>(entry + 2 * n)); };
        HostServiceCall c;
        c.SI = field(0);
        c.AX = field(1);
        c.BX = field(2);
        c.CX = field(3);
        c.DX = field(4);
        c.DS = field(5);
        c.ES = field(6);
        c.SS = field(7);
        c.SP = field(8);
        c.BP = field(9);
        // The log holds the offset before the segment, as a far return address lies on the stack,
        // while FarPointer takes the segment first.
        c.ReturnAddress = {field(11), field(10)};
        c.BXOut = field(12);
        o.Services.push_back(c);
    }
    o.Delivered = word(kDelivered) == 1;
    o.Type = static_cast<std::uint8_t>(word(kType));
    o.Value = word(kValue);
    o.Size = word(kSize);
    // Limits the copy to the request's own slot: a reported 300 gives 256 bytes. The resize has to
    // precede the read, which takes its length from o.Data.
    o.Data.resize(std::min<std::uint16_t>(word(kCopied), kDataSlotSize));
    memory.Read(DataSegment, static_cast<std::uint16_t>(DataSlotsOffset + index * kDataSlotSize), o.Data);
    return o;
}

}  // namespace decreal::platform
