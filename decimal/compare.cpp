#include "decimal/compare.hpp"

#include "decimal/work_form.hpp"

namespace decreal {

int DecCompare(const DecReal& a, const DecReal& b) {
    for (int k = 0; k < DecLength; ++k) {
        if (a.Bytes[k] != b.Bytes[k]) return a.Bytes[k] < b.Bytes[k] ? -1 : 1;
    }
    return 0;
}

Status DecNegate(const DecReal& x, DecReal& r) {
    r = x;
    if (!DecIsZero(r)) ComplementInPlace(r);
    return Status::Ok;
}

Status DecAbs(const DecReal& x, DecReal& r) {
    if (DecSignBit(x) != 0) {
        r = x;
        return Status::Ok;
    }
    return DecNegate(x, r);
}

Status DecCopy(const DecReal& x, DecReal& r) {
    r = x;
    return Status::Ok;
}

Status DecMax(const DecReal& a, const DecReal& b, DecReal& r) {
    r = DecCompare(a, b) < 0 ? b : a;
    return Status::Ok;
}

Status DecMin(const DecReal& a, const DecReal& b, DecReal& r) {
    r = DecCompare(a, b) < 0 ? a : b;
    return Status::Ok;
}

}  // namespace decreal
