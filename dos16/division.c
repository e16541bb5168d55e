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

/* Quotient and remainder of n / d; d is not 0 (a zero divisor traps, as the division does).
   Inlined in each entry below, so that a division by a 32-bit divisor, the common one, makes no
   call beyond its own. */
static inline __attribute__((always_inline)) uint64_t DivideWithRemainder(uint64_t n, uint64_t d, uint64_t* remainder) {
    uint64_t q = 0;
    uint64_t r = 0;
    if (d >> 32 == 0) {
        const uint32_t d32 = (uint32_t)d;
        uint32_t r32 = (uint32_t)(n >> 32);
        uint32_t high = 0;
        if (r32 >= d32) high = Divide32(0, r32, d32, &r32);
        const uint32_t low = Divide32(r32, (uint32_t)n, d32, &r32);
        q = (uint64_t)high << 32 | low;
        r = r32;
    } else {
        /* A divisor of 33 bits or more: one quotient of at most 32 bits. With d shifted up until
           its top bit is set, the 64-by-32 division of n's top bits by d's top word gives the
           quotient or one more; the product with d's low word tells which. */
        const uint32_t d1 = (uint32_t)(d >> 32);
        const uint32_t d0 = (uint32_t)d;
        const uint32_t n1 = (uint32_t)(n >> 32);
        const uint32_t n0 = (uint32_t)n;
        const int shift = __builtin_clz(d1);
        if (shift == 0) {
            /* d's top bit is set: n / d is 0 or 1. */
            q = (n1 > d1 || (n1 == d1 && n0 >= d0)) ? 1 : 0;
            r = n - (q != 0 ? d : 0);
        } else {
            const int back = 32 - shift;
            const uint32_t top = (d1 << shift) | (d0 >> back);
            const uint32_t low = d0 << shift;
            const uint32_t n2 = n1 >> back;
            const uint32_t m1 = (n1 << shift) | (n0 >> back);
            const uint32_t m0 = n0 << shift;
            uint32_t rest = 0;
            uint32_t q0 = Divide32(n2, m1, top, &rest);
            /* (rest:m0) - q0 * low, borrowing q0 down by one while it is negative (at most twice). */
            uint64_t product = (uint64_t)q0 * low;
            uint64_t have = (uint64_t)rest << 32 | m0;
            while (product > have) {
                const uint64_t before = have;
                --q0;
                have += (uint64_t)top << 32 | low; /* the remainder gains d (shifted) */
                if (have < before) break;          /* it passed 2^64: now certainly above */
            }
            q = q0;
            r = (have - product) >> shift;
        }
    }
    *remainder = r;
    return q;
}

uint64_t __udivmoddi4(uint64_t n, uint64_t d, uint64_t* remainder) {
    uint64_t r = 0;
    const uint64_t q = DivideWithRemainder(n, d, &r);
    if (remainder) *remainder = r;
    return q;
}

uint64_t __udivdi3(uint64_t n, uint64_t d) {
    uint64_t r = 0;
    return DivideWithRemainder(n, d, &r);
}

uint64_t __umoddi3(uint64_t n, uint64_t d) {
    uint64_t r = 0;
    DivideWithRemainder(n, d, &r);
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
