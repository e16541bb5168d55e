/*
 * Compares, negates and selects reals directly on their bytes. The sign bit is set for values that
 * are not negative and the other bytes of a negative value are complemented, so the order of
 * unsigned bytes serves as the order of the numbers.
 */
#include "tests/reference/reference.hpp"

namespace decreal::reference {

int DecCompare(const Dec& a, const Dec& b) {
    for (int k = 0; k < DecLength; ++k) {
        if (a[k] < b[k]) return -1;
        if (a[k] > b[k]) return 1;
    }
    return 0;
}

void DecNegate(const Dec& x, Dec& r) {
    r = x;
    // Zero has no negative form and is returned as it is.
    if (DecIsZero(r.data(), DecLength)) return;
    ComplementInPlace(r.data(), DecLength);
}

void DecAbs(const Dec& x, Dec& r) {
    if ((x[0] & 0x80) != 0) {
        r = x;
    } else {
        DecNegate(x, r);
    }
}

void DecCopy(const Dec& x, Dec& r) { r = x; }

void DecMax(const Dec& a, const Dec& b, Dec& r) { r = DecCompare(a, b) < 0 ? b : a; }

void DecMin(const Dec& a, const Dec& b, Dec& r) { r = DecCompare(a, b) < 0 ? a : b; }

}  // namespace decreal::reference
