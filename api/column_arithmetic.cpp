// The copy and the arithmetic over columns: canonical operands go through the word-level operation in
// registers, in the same pass as their check; any other element through the public operation.

#include <decreal/columns.hpp>

#include <cstring>
#include <span>

#include "api/bridge.hpp"
#include "decimal/stored_add.hpp"
#include "decimal/stored_multiply.hpp"

namespace decreal {

namespace {

using PublicOp = Result<Real> (*)(const Result<Real>&, const Result<Real>&);

// The inverse of LoadWord: the top byte of the word goes to the lowest address, so
// 0x0102030405060708 is stored as 01 02 up to 08. memcpy lets the target lie at any alignment.
inline void PutWord(std::uint8_t* at, std::uint64_t word) {
    const std::uint64_t bytes = std::endian::native == std::endian::little ? ByteSwap(word) : word;
    std::memcpy(at, &bytes, RealSize);
}

// One element on the way every element may take: the form checked, then the public operation.
ElementStatus PublicElement(const std::uint8_t* x, const std::uint8_t* y, std::uint8_t* to, PublicOp op) {
    const Real a = Real::FromBytes(std::span<const std::uint8_t, RealSize>(x, RealSize));
    const Real b = Real::FromBytes(std::span<const std::uint8_t, RealSize>(y, RealSize));
    // The starting value stands if either form check fails, and the code then falls through to the
    // missing word.
    ElementStatus status = ElementStatus::NotCanonical;
    // The operation does not check forms itself: ApplyWords would hand such bytes to the general
    // routine and compute with them.
    if (a.CheckForm().ok() && b.CheckForm().ok()) {
        const Result<Real> r = op(a, b);
        if (r.ok()) {
            std::memcpy(to, r.value().ToBytes().data(), RealSize);
            return ElementStatus::Ok;
        }
        // Only a Result that is not ok gets here. An overflowed value is not stored, whatever
        // bytes the Result carries.
        status = r.error() == Error::Overflow ? ElementStatus::Overflow : ElementStatus::Refused;
    }
    // A failed element is still written, so out holds no leftover bytes at its place.
    std::memcpy(to, MissingWord.data(), RealSize);
    return status;
}

// fast and op have to be the same operation, since the bytes of each pair decide which of them
// runs.
template <class Fast>
std::size_t Columns(ColumnOperand a, ColumnOperand b, std::size_t n, std::uint8_t* out, std::uint8_t* status, Fast fast,
                    PublicOp op) {
    std::size_t failures = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // Step counts bytes: with 8, element 3 starts at byte 24, and with 0 the same value serves
        // every element.
        const std::uint8_t* x = a.Words + k * a.Step;
        const std::uint8_t* y = b.Words + k * b.Step;
        std::uint8_t* to = out + k * RealSize;
        // Both words are read before the element is written, so out may be an operand's own column
        // if that operand's step is RealSize.
        const std::uint64_t wx = LoadWord(x);
        const std::uint64_t wy = LoadWord(y);
        ElementStatus s = ElementStatus::Ok;
        if (TakeFastWordPath(wx, wy)) {
            const StoredResult r = fast(wx, wy);
            // Overflow leaves the same missing word and status as PublicElement does, so the
            // outcome does not show which way was taken.
            if (r.Raised.Has(Condition::Overflow)) {
                std::memcpy(to, MissingWord.data(), RealSize);
                s = ElementStatus::Overflow;
            } else {
                PutWord(to, r.Word);
            }
        } else {
            s = PublicElement(x, y, to, op);
        }
        status[k] = static_cast<std::uint8_t>(s);
        // The comparison adds 1 or 0, so a returned total of 0 means that every element succeeded.
        failures += s != ElementStatus::Ok;
    }
    return failures;
}

}  // namespace

std::size_t CopyColumn(ColumnOperand from, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept {
    std::size_t failures = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t* x = from.Words + k * from.Step;
        // The bytes are copied whatever their form; unlike the arithmetic, a bad element is marked
        // only in its status and not replaced.
        std::memcpy(out + k * RealSize, x, RealSize);
        // The word test is a quick yes. If it says no, or the fast paths are off, CheckForm
        // decides.
        const bool ok = (FastPaths && IsCanonicalWord(LoadWord(x))) ||
                        Real::FromBytes(std::span<const std::uint8_t, RealSize>(x, RealSize)).CheckForm().ok();
        status[k] = static_cast<std::uint8_t>(ok ? ElementStatus::Ok : ElementStatus::NotCanonical);
        failures += !ok;
    }
    return failures;
}

std::size_t AddColumns(ColumnOperand a, ColumnOperand b, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept {
    return Columns(a, b, n, out, status, AddStoredWords, Add);
}
std::size_t SubtractColumns(ColumnOperand a, ColumnOperand b, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept {
    // Both entries take a as the left operand, so each element is a - b on either way.
    return Columns(a, b, n, out, status, SubtractStoredWords, Subtract);
}
std::size_t MultiplyColumns(ColumnOperand a, ColumnOperand b, std::size_t n, std::uint8_t* out, std::uint8_t* status) noexcept {
    return Columns(a, b, n, out, status, MultiplyStoredWords, Multiply);
}

}  // namespace decreal
