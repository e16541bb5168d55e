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

void FarRead(uint16_t segment, uint16_t offset, void* to, uint16_t count) {
    uint8_t* out = to;
    LoadFs(segment);
    for (uint16_t k = 0; k < count; ++k) out[k] = *AtFs((uint16_t)(offset + k));
}

void FarWrite(uint16_t segment, uint16_t offset, const void* from, uint16_t count) {
    const uint8_t* in = from;
    LoadFs(segment);
    for (uint16_t k = 0; k < count; ++k) *AtFs((uint16_t)(offset + k)) = in[k];
}

void FarCopy(uint16_t fromSegment, uint16_t fromOffset, uint16_t toSegment, uint16_t toOffset, uint16_t count) {
    LoadFs(fromSegment);
    LoadGs(toSegment);
    for (uint16_t k = 0; k < count; ++k) *AtGs((uint16_t)(toOffset + k)) = *AtFs((uint16_t)(fromOffset + k));
}
