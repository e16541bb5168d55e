/* The 64-bit bit counts that GCC calls in 32-bit code (libgcc's own are protected-mode objects):
   each from the 386's 32-bit scan of one half. The argument is not 0, as GCC's builtins ask. */

#include <stdint.h>

int __ctzdi2(uint64_t x);
int __clzdi2(uint64_t x);

int __ctzdi2(uint64_t x) {
    const uint32_t low = (uint32_t)x;
    return low != 0 ? __builtin_ctz(low) : 32 + __builtin_ctz((uint32_t)(x >> 32));
}

int __clzdi2(uint64_t x) {
    const uint32_t high = (uint32_t)(x >> 32);
    return high != 0 ? __builtin_clz(high) : 32 + __builtin_clz((uint32_t)x);
}
