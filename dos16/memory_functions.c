/* The block functions that the compiler calls for copies and clears of objects; near addresses
   in the data segment. The copy and the clear are the 386's string instructions: DS = ES = the
   data segment and the direction flag clear, as the start-up leaves them (startup.asm). */

#include <stddef.h>
#include <stdint.h>

/* Forward, byte by byte: memmove's way when the target lies below the source. */
static void CopyUp(uint8_t* out, const uint8_t* in, size_t count) {
    __asm__ volatile("rep movsb" : "+D"(out), "+S"(in), "+c"(count) : : "memory");
}

void* memcpy(void* to, const void* from, size_t count) {
    CopyUp(to, from, count);
    return to;
}

void* memmove(void* to, const void* from, size_t count) {
    uint8_t* out = to;
    const uint8_t* in = from;
    if (out < in) {
        CopyUp(out, in, count);
    } else {
        while (count--) out[count] = in[count];
    }
    return to;
}

void* memset(void* to, int value, size_t count) {
    uint8_t* out = to;
    __asm__ volatile("rep stosb" : "+D"(out), "+c"(count) : "a"(value) : "memory");
    return to;
}

int memcmp(const void* a, const void* b, size_t count) {
    const uint8_t* x = a;
    const uint8_t* y = b;
    for (; count--; ++x, ++y) {
        if (*x != *y) return *x < *y ? -1 : 1;
    }
    return 0;
}
