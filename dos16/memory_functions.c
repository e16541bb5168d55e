/* The block functions that the compiler calls for copies and clears of objects; near addresses
   in the data segment. */

#include <stddef.h>
#include <stdint.h>

void* memcpy(void* to, const void* from, size_t count) {
    uint8_t* out = to;
    const uint8_t* in = from;
    while (count--) *out++ = *in++;
    return to;
}

void* memmove(void* to, const void* from, size_t count) {
    uint8_t* out = to;
    const uint8_t* in = from;
    if (out < in) {
        while (count--) *out++ = *in++;
    } else {
        while (count--) out[count] = in[count];
    }
    return to;
}

void* memset(void* to, int value, size_t count) {
    uint8_t* out = to;
    while (count--) *out++ = (uint8_t)value;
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
