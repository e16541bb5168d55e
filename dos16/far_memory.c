#include "far_memory.h"

/* The compiled code never uses FS or GS itself; each function loads the ones it needs. */
static inline void LoadFs(uint16_t segment) { __asm__ volatile("movw %0, %%fs" : : "rm"(segment) : "memory"); }
static inline void LoadGs(uint16_t segment) { __asm__ volatile("movw %0, %%gs" : : "rm"(segment) : "memory"); }

typedef volatile __seg_fs uint8_t FsByte;
typedef volatile __seg_gs uint8_t GsByte;

static inline FsByte* AtFs(uint16_t offset) { return (FsByte*)(uintptr_t)offset; }
static inline GsByte* AtGs(uint16_t offset) { return (GsByte*)(uintptr_t)offset; }

uint8_t FarRead8(uint16_t segment, uint16_t offset) {
    LoadFs(segment);
    return *AtFs(offset);
}

void FarWrite8(uint16_t segment, uint16_t offset, uint8_t value) {
    LoadFs(segment);
    *AtFs(offset) = value;
}

uint16_t FarRead16(uint16_t segment, uint16_t offset) {
    LoadFs(segment);
    return (uint16_t)(*AtFs(offset) | (*AtFs((uint16_t)(offset + 1)) << 8));
}

void FarWrite16(uint16_t segment, uint16_t offset, uint16_t value) {
    LoadFs(segment);
    *AtFs(offset) = (uint8_t)value;
    *AtFs((uint16_t)(offset + 1)) = (uint8_t)(value >> 8);
}

/* The block moves are the 386's string instruction with 16-bit addresses, so that SI and DI wrap
   within their segments as the offsets do; DS or ES is set for the move alone and restored, and
   every operand is in a register before it changes. */
void FarRead(uint16_t segment, uint16_t offset, void* to, uint16_t count) {
    uint32_t from = offset;
    uint32_t out = (uint16_t)(uintptr_t)to;
    uint32_t n = count;
    __asm__ volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsb\n\tpopw %%ds"
                     : "+S"(from), "+D"(out), "+c"(n)
                     : "r"(segment)
                     : "memory");
}

void FarWrite(uint16_t segment, uint16_t offset, const void* from, uint16_t count) {
    uint32_t in = (uint16_t)(uintptr_t)from;
    uint32_t out = offset;
    uint32_t n = count;
    __asm__ volatile("pushw %%es\n\tmovw %w3, %%es\n\trep movsb\n\tpopw %%es"
                     : "+S"(in), "+D"(out), "+c"(n)
                     : "r"(segment)
                     : "memory");
}

void FarCopy(uint16_t fromSegment, uint16_t fromOffset, uint16_t toSegment, uint16_t toOffset, uint16_t count) {
    uint32_t in = fromOffset;
    uint32_t out = toOffset;
    uint32_t n = count;
    __asm__ volatile("pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%ds\n\tmovw %w4, %%es\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
                     : "+S"(in), "+D"(out), "+c"(n)
                     : "r"(fromSegment), "r"(toSegment)
                     : "memory");
}
