/* The 64-bit divisions that GCC calls in 32-bit code. libgcc's own are protected-mode objects,
   so the DOS program carries these, compiled for real mode with the rest. */

#include <stdint.h>

uint64_t __udivmoddi4(uint64_t n, uint64_t d, uint64_t* remainder);
uint64_t __udivdi3(uint64_t n, uint64_t d);
uint64_t __umoddi3(uint64_t n, uint64_t d);
int64_t __divdi3(int64_t n, int64_t d);
int64_t __moddi3(int64_t n, int64_t d);

/* high:low / d with high < d, by the processor's own 64-by-32 division. */
static inline uint32_t Divide32(uint32_t high, uint32_t low, uint32_t d, uint32_t* remainder) {
    uint32_t q;
    uint32_t r;
    __asm__("divl %4" : "=a"(q), "=d"(r) : "a"(low), "d"(high), "rm"(d));
    *remainder = r;
    return q;
}

/* Quotient and remainder of n / d; d is not 0 (a zero divisor traps, as the division does). */
uint64_t __udivmoddi4(uint64_t n, uint64_t d, uint64_t* remainder) {
    uint64_t q = 0;
    uint64_t r = 0;
    if (d >> 32 == 0) {
        const uint32_t d32 = (uint32_t)d;
        uint32_t r32 = 0;
        const uint32_t high = Divide32(0, (uint32_t)(n >> 32), d32, &r32);
        const uint32_t low = Divide32(r32, (uint32_t)n, d32, &r32);
        q = (uint64_t)high << 32 | low;
        r = r32;
    } else {
        /* A divisor of 33 bits or more: at most 32 quotient bits, one at a time. */
        for (int bit = 63; bit >= 0; --bit) {
            const int carried = (int)(r >> 63);  /* the shifted remainder's 65th bit */
            r = r << 1 | ((n >> bit) & 1);
            if (carried || r >= d) {
                r -= d;
                q |= (uint64_t)1 << bit;
            }
        }
    }
    if (remainder) *remainder = r;
    return q;
}

uint64_t __udivdi3(uint64_t n, uint64_t d) { return __udivmoddi4(n, d, 0); }

uint64_t __umoddi3(uint64_t n, uint64_t d) {
    uint64_t r = 0;
    __udivmoddi4(n, d, &r);
    return r;
}

static uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - (uint64_t)v : (uint64_t)v; }

/* Truncating toward zero; the remainder takes the dividend's sign. */
int64_t __divdi3(int64_t n, int64_t d) {
    const uint64_t q = __udivmoddi4(Magnitude(n), Magnitude(d), 0);
    return (int64_t)((n < 0) != (d < 0) ? 0 - q : q);
}

int64_t __moddi3(int64_t n, int64_t d) {
    uint64_t r = 0;
    __udivmoddi4(Magnitude(n), Magnitude(d), &r);
    return (int64_t)(n < 0 ? 0 - r : r);
}
