#pragma once
// Between the public Real and Result and the library's DecReal and Status.

#include <decreal/decreal.hpp>

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "decimal/bcd_words.hpp"
#include "decimal/compare.hpp"
#include "decimal/dec_real.hpp"
#include "decimal/fast_paths.hpp"
#include "decimal/status.hpp"
#include "decimal/stored_word.hpp"

namespace decreal::api {

constexpr DecReal ToDec(const Real& x) { return std::bit_cast<DecReal>(x); }
constexpr Real ToReal(const DecReal& x) { return std::bit_cast<Real>(x); }

// A real as the stored word (byte 0 most significant) and back, in registers.
inline std::uint64_t WordOf(const Real& x) { return LoadWord(x.ToBytes().data()); }
inline Real RealOfWord(std::uint64_t w) {
    return std::bit_cast<Real>(std::endian::native == std::endian::little ? ByteSwap(w) : w);
}

// -1, 0 or 1 by the order of the words (Compare), inline for the C interface's call too.
inline int CompareReals(const Real& a, const Real& b) { return CompareWords(WordOf(a), WordOf(b)); }

// True when an operand brought Refused, from their errors ORed (detail::Brought). The errors
// are bits (Refused 1, Overflow 2), so that without Refused's bit the byte is None or Overflow
// itself: what the operation's Result inherits.
constexpr bool Refuses(Error brought) {
    static_assert(static_cast<int>(Error::Refused) == 1 && static_cast<int>(Error::Overflow) == 2);
    return (static_cast<std::uint8_t>(brought) & 1) != 0;
}

// The Result of stored bytes held as a word in memory order (as a Real's bytes lie) and an
// error. Formed as one 8-byte value and one byte copied into the Result, which the compiler
// keeps in the two return registers; building it from a Real goes through the stack.
inline Result<Real> ResultOfBytes(std::uint64_t memoryOrder, Error error) {
    static_assert(sizeof(Result<Real>) == RealSize + 1 && std::is_trivially_copyable_v<Result<Real>>);
    struct {
        std::uint64_t Value;
        Error What;
    } parts{memoryOrder, error};
    Result<Real> r = Real{};
    std::memcpy(static_cast<void*>(&r), &parts, sizeof r);
    return r;
}

// Refused, built the same way so that every return of an operation stays in registers.
inline Result<Real> RefusedResult() { return ResultOfBytes(std::bit_cast<std::uint64_t>(Real{}), Error::Refused); }

// The Result of a word-level fast path's word, its operands having brought `inherited` (None or
// Overflow).
inline Result<Real> FinishWord(std::uint64_t word, bool overflow, Error inherited) {
    const std::uint64_t bytes = std::endian::native == std::endian::little ? ByteSwap(word) : word;
    return ResultOfBytes(bytes, overflow ? Error::Overflow : inherited);
}

// The Result of an operation that raised `status` with result area r, its operands having
// brought `inherited` (None or Overflow).
inline Result<Real> Finish(Status status, const DecReal& r, Error inherited) {
    if (status.Has(Condition::Refused)) return RefusedResult();
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, r.Bytes.data(), sizeof bytes);
    return ResultOfBytes(bytes, status.Failed() ? Error::Overflow : inherited);
}

// Runs op(a, b, r, status) on the operands' values, which brought `inherited` (None or Overflow).
template <class Op>
Result<Real> Run(Real a, Real b, Error inherited, Op op) {
    DecReal r;
    Status status;
    op(ToDec(a), ToDec(b), r, status);
    return Finish(status, r, inherited);
}

// The same out of line, for the bytes that a word-level path leaves: the path's own code then
// needs no frame and saves no register.
template <class Op>
[[gnu::noinline, gnu::cold]] Result<Real> RunApart(Real a, Real b, Error inherited, Op op) {
    return Run(a, b, inherited, op);
}

// Runs op(a, b, r, status) on the operands' values, unless an operand has none.
template <class Op>
Result<Real> Apply(const Real& a, const Real& b, Error brought, Op op) {
    if (Refuses(brought)) return RefusedResult();
    return Run(a, b, brought, op);
}

// Runs fast(x, y) on the operands' words where the word-level fast paths take them (both
// canonical), returning a StoredResult; else op as Apply does. Both give the same bytes and
// conditions, as the operation's own dispatch does.
template <class Fast, class Op>
Result<Real> ApplyWords(const Real& a, const Real& b, Error brought, Fast fast, Op op) {
    if (Refuses(brought)) return RefusedResult();
    const std::uint64_t x = WordOf(a);
    const std::uint64_t y = WordOf(b);
    if (TakeFastWordPath(x, y)) {
        const StoredResult r = fast(x, y);
        return FinishWord(r.Word, r.Raised.Has(Condition::Overflow), brought);
    }
    return RunApart(a, b, brought, op);
}

// An operation of one real on its word that every word takes (no status, no fallback).
template <class Total>
Result<Real> ApplyWord(const Real& x, Error brought, Total total) {
    if (Refuses(brought)) return RefusedResult();
    return FinishWord(total(WordOf(x)), false, brought);
}

// The same for an operation of one real.
template <class Op>
Result<Real> Apply(const Real& x, Error brought, Op op) {
    return Apply(x, Real{}, brought, [&op](const DecReal& a, const DecReal&, DecReal& r, Status& s) { op(a, r, s); });
}

// The Result of an integer conversion.
template <class T>
constexpr Result<T> FinishValue(Status status, T value) {
    return status.Failed() ? Result<T>::Refused() : Result<T>(value);
}

}  // namespace decreal::api
