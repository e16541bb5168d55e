#pragma once
// What the library's code needs of the processor it runs on: memory by segment:offset, a far
// call and a software interrupt. The stand-ins provide it through a Machine; the DOS program
// provides it with the real instructions.

#include <cstdint>

#include "platform/registers.hpp"
#include "platform/segmented_memory.hpp"

namespace decreal::platform {

class Processor {
public:
    virtual SegmentedMemory& Memory() = 0;

    // CALL FAR target with the registers as given (AX to DI, DS, ES and the flags; where the
    // call runs on the caller's own stack, SS, SP, BP, CS and IP are not loaded), until the
    // callee's far return. On return every register is as the callee left it.
    virtual void FarCall(FarPointer target, Registers& regs) = 0;

    // FarCall to a routine that answers in BX alone (the host's service routine); gives back
    // BX. A processor may spare storing the other registers back.
    virtual std::uint16_t FarCallForBX(FarPointer target, const Registers& regs) {
        Registers out = regs;
        FarCall(target, out);
        return out.BX;
    }

    // INT n: the flags pushed, interrupts off, the vector at 0000:4n run until its return.
    virtual void Interrupt(std::uint8_t n, Registers& regs) = 0;

protected:
    Processor() = default;
    Processor(const Processor&) = default;
    Processor& operator=(const Processor&) = default;
    ~Processor() = default;
};

}  // namespace decreal::platform
