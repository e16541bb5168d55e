#pragma once
// A DOS stand-in: the interrupt 21h functions a resident program needs at start-up, the program
// segment prefix, memory blocks and load-and-execute, over any Machine.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.hpp"
#include "platform/program.hpp"

namespace decreal::platform {

struct DosSettings {
    // What function 30h answers. DOS 1 has no function 30h and leaves AL at 0: MajorVersion 0.
    std::uint8_t MajorVersion = 3;
    std::uint8_t MinorVersion = 30;
    // Function 4Ah fails (carry, AX = 8) whatever it is asked.
    bool ResizeFails = false;
    // Load-and-execute starts a program in what memory there is, even short of the minimum its
    // header asks for (DOS itself refuses then): how a program's own memory check is reached.
    bool IgnoreMinimumAllocation = false;
    // Memory that load-and-execute hands out: from FirstFreeSegment up to MemoryTop.
    std::uint16_t FirstFreeSegment = 0x2000;
    std::uint16_t MemoryTop = 0xA000;
};

// Functions served through interrupt 21h (AH): 09h write a text ending in "$" (DS:DX);
// 25h set interrupt vector AL to DS:DX; 30h version (AL major, AH minor); 4Ah resize the block
// at ES to BX paragraphs; 4B00h load and execute the program named at DS:DX; 4Ch terminate
// with exit code AL; 62h current PSP in BX. Any other function fails with carry and AX = 1.
// Interrupt 20h, and the INT 20h at offset 0 of every PSP, terminate with exit code 0.
//
// Load-and-execute (DS:DX the program's name, ES:BX the parameter block) gives the child a block
// of the free memory: its PSP, its load module and as much of what it takes beyond (Program's
// MaximumExtra) as there is, failing with AX = 8 when not even its MinimumExtra fits. It builds
// the PSP (the top of the block at offset 2, the terminate address from the interrupt 22h vector,
// which the loading program sets, and the command tail that the parameter block's far pointer at
// offset 2 addresses: at most 126 characters, none for a null pointer), copies the load module
// after the PSP, lets the program place itself (Program::Loaded) and starts it with DS = ES = PSP. Termination returns to the
// loading program as if function 4Bh had returned, carry clear; a child that hands control back another way stays the current
// process, and its 4Bh never returns.
class Dos {
public:
    static constexpr std::uint16_t CodeSegment = 0x0070;

    struct Block {
        std::uint16_t Segment = 0;
        std::uint16_t Paragraphs = 0;
        std::uint16_t Owner = 0;
    };
    struct Resize {
        std::uint16_t Segment = 0;
        std::uint16_t Paragraphs = 0;
    };

    explicit Dos(Machine& machine, DosSettings settings = {});
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // Makes `program` loadable under `name` (compared exactly). The program must outlive the Dos.
    void AddProgram(std::string name, Program& program);

    const std::string& Output() const { return output_; }  // everything function 09h wrote
    bool Terminated() const { return terminated_; }
    std::uint8_t ExitCode() const { return exitCode_; }             // of the last process that ended
    std::span<const std::uint8_t> Calls() const { return calls_; }  // AH of every 21h call, in order
    std::span<const Block> Blocks() const { return blocks_; }
    std::span<const Resize> Resizes() const { return resizes_; }  // every 4Ah request
    std::uint16_t CurrentPsp() const { return currentPsp_; }

private:
    struct Loadable {
        std::string Name;
        Program* Image = nullptr;
    };
    struct Exec {
        Registers Parent;
        std::uint16_t ParentPsp = 0;
        std::uint16_t ChildPsp = 0;
    };

    void Function21(Registers& regs);
    void WriteText(const Registers& regs);
    void ResizeBlock(Registers& regs);
    void LoadAndExecute(Registers& regs);
    void BuildPsp(std::uint16_t psp, std::uint16_t top);
    void CopyCommandTail(FarPointer tail, std::uint16_t psp);
    void Terminate(Registers& regs, std::uint8_t code);
    static void Fail(Registers& regs, std::uint16_t error);

    Machine& machine_;
    DosSettings settings_;
    std::vector<Loadable> programs_;
    std::vector<Block> blocks_;
    std::vector<Exec> execs_;
    std::vector<std::uint8_t> calls_;
    std::vector<Resize> resizes_;
    std::string output_;
    std::uint16_t currentPsp_ = 0;
    std::uint8_t exitCode_ = 0;
    bool terminated_ = false;
};

}  // namespace decreal::platform
