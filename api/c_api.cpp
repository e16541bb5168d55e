// The C interface: each function checks its pointers and calls the C++ one.

#include <decreal.h>

#include <algorithm>
#include <cstring>
#include <decreal/decreal.hpp>

#include "api/bridge.hpp"
#include "api/fixed_text.hpp"
#include "api/parse.hpp"
#include "convert/number_to_text.hpp"

namespace {

using decreal::Real;
using decreal::Result;

// The caller has to rule out null first and supply RealSize readable bytes: the span takes the
// length on trust.
Real Load(const std::uint8_t* x) {
    return Real::FromBytes(std::span<const std::uint8_t, decreal::RealSize>(x, decreal::RealSize));
}

// Writes the value, if the operation stored one, and returns the status.
int Store(const Result<Real>& result, std::uint8_t* r) {
    // Where the Result holds no value, r keeps its old bytes. The operation is finished before
    // this copy, so r may be the same array as an operand.
    if (result.has_value()) std::copy_n(result.value().ToBytes().begin(), decreal::RealSize, r);
    return result.status();
}

// The operation is a template argument, so each C function gets its own instance. The Real from
// Load converts to a Result without an error, as an operand that has not failed.
template <Result<Real> (*F)(const Result<Real>&)>
int Unary(const std::uint8_t* x, std::uint8_t* r) {
    if (x == nullptr || r == nullptr) return DECREAL_INVALID;
    return Store(F(Load(x)), r);
}

template <Result<Real> (*F)(const Result<Real>&, const Result<Real>&)>
int Binary(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* r) {
    // All three pointers are checked before the first Load, so an invalid call neither reads an
    // operand nor writes r.
    if (a == nullptr || b == nullptr || r == nullptr) return DECREAL_INVALID;
    return Store(F(Load(a), Load(b)), r);
}

template <class T>
int StoreValue(const Result<T>& result, T* value) {
    // On failure the caller's variable keeps what it held, so the status must be looked at before
    // the value.
    if (result.ok()) *value = result.value();
    return result.status();
}

}  // namespace

extern "C" {

int decreal_from_text(const char* text, size_t length, uint8_t r[8]) {
    // The length is passed separately, so the text needs no zero byte at its end. A null text is
    // invalid even with length 0.
    if (text == nullptr || r == nullptr) return DECREAL_INVALID;
    return Store(Real::FromText(std::string_view(text, length)), r);
}

int decreal_parse(const char* text, size_t length, uint8_t r[8]) {
    if (text == nullptr || r == nullptr) return DECREAL_INVALID;
    // The pointer rules are those of decreal_from_text, but the reading is ParseToZeroByte's.
    return Store(decreal::api::ParseToZeroByte(std::string_view(text, length)), r);
}

int decreal_to_text(const uint8_t x[8], char* out, size_t size) {
    if (x == nullptr || out == nullptr) return DECREAL_INVALID;
    // A length of 0 can only mean that out is too short, since even zero is written as "0". The
    // longest text has 20 characters, so a size of 21 is enough for every value.
    return Load(x).ToText(std::span<char>(out, size)) == 0 ? DECREAL_INVALID : DECREAL_OK;
}

int decreal_to_fixed_text(const uint8_t x[8], int decimals, int width, int leading_zero, char* out, size_t size) {
    // A size of 0 is turned away here because the failure path below writes out[0].
    if (x == nullptr || out == nullptr || size == 0) return DECREAL_INVALID;
    const auto style = leading_zero != 0 ? decreal::FixedTextStyle::LeadingZero : decreal::FixedTextStyle::NoLeadingZero;
    // Where out has room for the whole text, it is written there at once.
    if (decimals >= 0 && static_cast<std::uint64_t>(decreal::DecTextBytes(decimals, width)) <= size) {
        // decimals was tested before DecTextBytes, which is therefore not asked about a negative
        // count. A false from WriteFixedText becomes DECREAL_FAILED.
        return decreal::api::WriteFixedText(Load(x), decimals, width, style, std::span<char>(out, size)) ? DECREAL_OK
                                                                                                         : DECREAL_FAILED;
    }
    // Reached with negative decimals or when out is smaller than the bound. The text is formed
    // apart, because its real length may still fit where the bound does not.
    const Result<decreal::FixedText> text = Load(x).ToFixedText(decimals, width, style);
    if (!text) {
        out[0] = '\0';
        return DECREAL_FAILED;
    }
    // The text and its zero byte, Size + 1 bytes: nothing of the unused room is copied.
    const decreal::FixedText& t = text.value();
    // Size leaves out the zero byte: a text of 5 characters needs a size of 6, and with 5 the call
    // returns DECREAL_INVALID with out untouched.
    if (size < t.Size + 1) return DECREAL_INVALID;
    std::memcpy(out, t.Chars.data(), t.Size + 1);
    return DECREAL_OK;
}

void decreal_from_int(int16_t value, uint8_t r[8]) {
    // A null r makes the call do nothing, and Store's status is dropped because the function
    // returns none.
    if (r != nullptr) Store(Real::FromInt(value), r);
}

void decreal_from_word(uint16_t value, uint8_t r[8]) {
    if (r != nullptr) Store(Real::FromWord(value), r);
}

int decreal_to_int(const uint8_t x[8], int16_t* value) {
    if (x == nullptr || value == nullptr) return DECREAL_INVALID;
    return StoreValue(Load(x).ToInt(), value);
}

int decreal_to_word(const uint8_t x[8], uint16_t* value) {
    if (x == nullptr || value == nullptr) return DECREAL_INVALID;
    return StoreValue(Load(x).ToWord(), value);
}

// These functions differ only in the operation given to Binary. The first argument stays the left
// operand, which matters for subtract, divide and remainder.
int decreal_add(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]) { return Binary<decreal::Add>(a, b, r); }
int decreal_subtract(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]) { return Binary<decreal::Subtract>(a, b, r); }
int decreal_multiply(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]) { return Binary<decreal::Multiply>(a, b, r); }
int decreal_divide(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]) { return Binary<decreal::Divide>(a, b, r); }
int decreal_remainder(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]) { return Binary<decreal::Remainder>(a, b, r); }
int decreal_max(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]) { return Binary<decreal::Max>(a, b, r); }
int decreal_min(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]) { return Binary<decreal::Min>(a, b, r); }

int decreal_power(const uint8_t x[8], int16_t n, uint8_t r[8]) {
    if (x == nullptr || r == nullptr) return DECREAL_INVALID;
    // The exponent is a plain integer and not a stored real, so this call does not fit Binary and
    // checks its own pointers.
    return Store(decreal::Power(Load(x), n), r);
}

int decreal_negate(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Negate>(x, r); }
int decreal_abs(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Abs>(x, r); }
int decreal_trunc(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Trunc>(x, r); }
int decreal_round(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Round>(x, r); }
int decreal_sqrt(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Sqrt>(x, r); }
int decreal_exp(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Exp>(x, r); }
int decreal_ln(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Ln>(x, r); }
int decreal_log(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Log>(x, r); }
int decreal_sin(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Sin>(x, r); }
int decreal_arcsin(const uint8_t x[8], uint8_t r[8]) { return Unary<decreal::Arcsin>(x, r); }

int decreal_compare(const uint8_t a[8], const uint8_t b[8]) {
    // There is no status to return here: a null operand answers 0, the same number as equal
    // operands.
    if (a == nullptr || b == nullptr) return 0;
    return decreal::api::CompareReals(Load(a), Load(b));
}

int decreal_rand(decreal_random* random, const uint8_t seed[8], uint8_t r[8]) {
    if (random == nullptr || seed == nullptr || r == nullptr) return DECREAL_INVALID;
    // The state lives in the caller's struct: it is loaded before Next and put back after it.
    // Without the write back, the next call would start from the same state again.
    decreal::RandomGenerator generator(random->state);
    Store(generator.Next(Load(seed)), r);
    random->state = generator.State();
    return DECREAL_OK;
}

int decreal_check_form(const uint8_t x[8], int* digit) {
    // -1 lies below the numbers that decreal_describe_form accepts, so it cannot be confused with
    // a form.
    if (x == nullptr) return -1;
    const decreal::FormCheck check = Load(x).CheckForm();
    // digit is optional: a caller that only wants the form passes null.
    if (digit != nullptr) *digit = check.Digit;
    return static_cast<int>(check.Problem);
}

const char* decreal_describe_form(int form) {
    // The range is tested before the cast. DECREAL_NONCANONICAL_ZERO is the upper bound, so a form
    // numbered above it would need this test changed too.
    if (form < 0 || form > DECREAL_NONCANONICAL_ZERO) return "not a decreal_form";
    // Only the pointer is handed out, so the text behind it has to end in a zero byte and outlive
    // the call.
    return decreal::Describe(static_cast<decreal::FormProblem>(form)).data();
}

const char* decreal_version(void) { return decreal::Version().data(); }

}  // extern "C"
