// The constants of the host link's records and of the register record, for the assembly sources:
// compiled to assembly only (never linked), whose "->NAME VALUE" lines asm_constants.cmake turns
// into NAME equ VALUE, so that the C++ headers are the one place they stand.

#include <cstddef>

#include "platform/host_link.hpp"
#include "platform/registers.hpp"

namespace decreal::platform {

// The "i" constraint accepts only a compile-time constant, and %c0 prints it bare, without the
// immediate prefix that some targets add. The leading newline puts each marker at the start of its
// own line; a 16-byte descriptor gives "->DESCRIPTOR 16". Such a line is no valid instruction, so
// this source has to stop at assembly text.
#define DECREAL_ASM_CONSTANT(name, value) asm volatile("\n->" #name " %c0" : : "i"(value))

// External linkage makes the compiler emit this body although nothing here calls it; as a static
// function it could be dropped, and its markers with it.
void AsmConstants() {
    DECREAL_ASM_CONSTANT(SIGNATURE, ControlBlock::SignatureValue);
    DECREAL_ASM_CONSTANT(CB_SIGNATURE, ControlBlock::Signature);
    DECREAL_ASM_CONSTANT(CB_STACK_POINTER, ControlBlock::StackPointer);
    DECREAL_ASM_CONSTANT(CB_STACK_SEGMENT, ControlBlock::StackSegment);
    DECREAL_ASM_CONSTANT(CB_SERVICE_OFFSET, ControlBlock::ServiceOffset);
    DECREAL_ASM_CONSTANT(CB_SERVICE_SEGMENT, ControlBlock::ServiceSegment);
    DECREAL_ASM_CONSTANT(CB_SIZE, ControlBlock::Size);

    // Scoped enumerators do not convert to integers by themselves, hence the casts here and for
    // the value types.
    DECREAL_ASM_CONSTANT(SVC_RETURN, static_cast<int>(Service::ReturnResult));
    DECREAL_ASM_CONSTANT(SVC_RELEASE, static_cast<int>(Service::ReleaseArguments));
    DECREAL_ASM_CONSTANT(SVC_LOCATE, static_cast<int>(Service::LocateArgument));
    DECREAL_ASM_CONSTANT(SVC_WORD, static_cast<int>(Service::ArgumentWord));

    DECREAL_ASM_CONSTANT(TYPE_EMPTY, static_cast<int>(ValueType::Empty));
    DECREAL_ASM_CONSTANT(TYPE_REAL, static_cast<int>(ValueType::Real));
    DECREAL_ASM_CONSTANT(TYPE_WORD, static_cast<int>(ValueType::Word));
    DECREAL_ASM_CONSTANT(TYPE_INTEGER, static_cast<int>(ValueType::Integer));
    DECREAL_ASM_CONSTANT(TYPE_TEXT, static_cast<int>(ValueType::Text));
    DECREAL_ASM_CONSTANT(TYPE_REFERENCE, static_cast<int>(ValueType::Reference));

    DECREAL_ASM_CONSTANT(DESCRIPTOR, ArgDescriptor::Size);
    DECREAL_ASM_CONSTANT(DESCRIPTOR_VALUE, ArgDescriptor::Value);
    DECREAL_ASM_CONSTANT(DESCRIPTOR_TYPE, ArgDescriptor::Type);

    DECREAL_ASM_CONSTANT(PSP_SIZE, Psp::Size);
    DECREAL_ASM_CONSTANT(PSP_MEMORY_TOP, Psp::MemoryTop);
    DECREAL_ASM_CONSTANT(PSP_SEGMENT_BYTES, Psp::SegmentBytes);
    DECREAL_ASM_CONSTANT(PSP_TERMINATE, Psp::TerminateAddress);

    // These are byte offsets into the C++ record, so moving a member of Registers changes the
    // assembly's view only once the constants are generated again.
    DECREAL_ASM_CONSTANT(REG_AX, offsetof(Registers, AX));
    DECREAL_ASM_CONSTANT(REG_BX, offsetof(Registers, BX));
    DECREAL_ASM_CONSTANT(REG_CX, offsetof(Registers, CX));
    DECREAL_ASM_CONSTANT(REG_DX, offsetof(Registers, DX));
    DECREAL_ASM_CONSTANT(REG_SI, offsetof(Registers, SI));
    DECREAL_ASM_CONSTANT(REG_DI, offsetof(Registers, DI));
    DECREAL_ASM_CONSTANT(REG_BP, offsetof(Registers, BP));
    DECREAL_ASM_CONSTANT(REG_SP, offsetof(Registers, SP));
    DECREAL_ASM_CONSTANT(REG_CS, offsetof(Registers, CS));
    DECREAL_ASM_CONSTANT(REG_DS, offsetof(Registers, DS));
    DECREAL_ASM_CONSTANT(REG_ES, offsetof(Registers, ES));
    DECREAL_ASM_CONSTANT(REG_SS, offsetof(Registers, SS));
    DECREAL_ASM_CONSTANT(REG_IP, offsetof(Registers, IP));
    DECREAL_ASM_CONSTANT(REG_FLAGS, offsetof(Registers, Flags));
    // The size includes any padding, so it need not equal the last offset plus that member's
    // width.
    DECREAL_ASM_CONSTANT(REG_SIZE, sizeof(Registers));
}

}  // namespace decreal::platform
