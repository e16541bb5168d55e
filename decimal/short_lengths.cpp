#include "decimal/short_lengths.hpp"

#include "decimal/binary_arithmetic.hpp"
#include "decimal/binary_divide.hpp"
#include "decimal/binary_work.hpp"
#include "decimal/stored_multiply.hpp"

namespace decreal {

namespace {

// The binary arithmetic's product at length N, on the words.
template <int N>
StoredResult MultiplyAt(std::uint64_t a, std::uint64_t b) {
    BinaryArithmetic arithmetic;
    StoredBinary p;
    arithmetic.Product(BinaryOfWord(a), BinaryOfWord(b), p, std::integral_constant<int, N>{});
    const Status raised = arithmetic.Raised();
    return {WordOfBinary(p), raised.Has(Condition::Overflow), raised.Has(Condition::Underflow)};
}

template <int L>
std::uint64_t DivideBySmallIntAt(std::uint64_t x, int d) {
    return BinaryPack<L>(IsNegativeWord(x), BinaryDivideBySmallInt<L>(BinaryUnpack<L>(x), d)).Word;
}

}  // namespace

bool MultiplyStoredWordsAtLength(int n, std::uint64_t a, std::uint64_t b, StoredResult& r) {
    switch (n) {
        case 4: r = MultiplyAt<4>(a, b); return true;
        case 5: r = MultiplyAt<5>(a, b); return true;
        case 6: r = MultiplyAt<6>(a, b); return true;
        case 7: r = MultiplyAt<7>(a, b); return true;
        case 8: r = MultiplyStoredWords(a, b); return true;
        default: return false;
    }
}

bool DivideStoredWordsAtLength(int n, std::uint64_t a, std::uint64_t b, StoredResult& r) {
    switch (n) {
        case 4: return DivideStoredWordsAt<5>(a, b, r);
        case 5: return DivideStoredWordsAt<6>(a, b, r);
        case 6: return DivideStoredWordsAt<7>(a, b, r);
        case 7: return DivideStoredWordsAt<8>(a, b, r);
        case 8: return DivideStoredWords(a, b, r);
        default: return false;
    }
}

bool DivideStoredWordBySmallIntAtLength(int n, std::uint64_t x, int d, std::uint64_t& r) {
    switch (n) {
        case 4: r = DivideBySmallIntAt<5>(x, d); return true;
        case 5: r = DivideBySmallIntAt<6>(x, d); return true;
        case 6: r = DivideBySmallIntAt<7>(x, d); return true;
        case 7: r = DivideBySmallIntAt<8>(x, d); return true;
        case 8: r = DivideBySmallIntAt<9>(x, d); return true;
        default: return false;
    }
}

}  // namespace decreal
