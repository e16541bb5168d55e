/* decreal: packed-decimal reals of 14 digits, computed byte for byte as the legacy library does.
 *
 * A real is 8 bytes, `uint8_t[8]`: byte 0 the sign (bit 7 set for non-negative) and the
 * exponent + 64, bytes 1..7 fourteen BCD digits, 0.d1d2...d14 x 10^e; a negative number is its
 * magnitude with byte 0 inverted and the digits ten's-complemented.
 *
 * Every function returns a status and writes its result to an area the caller owns, which may
 * be one of the operands:
 *   DECREAL_OK (0)      success;
 *   DECREAL_FAILED (1)  the library's status 1: either the operation refused its operands and
 *                       left the result area untouched (a zero divisor, the square root of a
 *                       negative number, ...), or a step left the range of the stored real and
 *                       the result holds the largest magnitude with its sign;
 *   DECREAL_INVALID (2) a null pointer or an area too small: nothing was written.
 * Nothing is allocated and no state is shared between calls but a decreal_random the caller
 * owns, so any number of threads may compute at once. */
#ifndef DECREAL_H
#define DECREAL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum decreal_status { DECREAL_OK = 0, DECREAL_FAILED = 1, DECREAL_INVALID = 2 };

/* Room for every exact text and for the widest fixed-point text, terminators included. */
enum { DECREAL_EXACT_TEXT_SIZE = 24, DECREAL_FIXED_TEXT_SIZE = 256 };

/* Reads text as the function TONUM does (see decreal/decreal.hpp, Real::FromText). The text
 * ends at its first zero byte or after `length` bytes. FAILED (the largest magnitude stored)
 * when the value lies above the range. */
int decreal_from_text(const char* text, size_t length, uint8_t r[8]);
/* A strict reading (see Real::Parse): the text, which ends at its first zero byte or after
 * `length` bytes, must be one number, an optional sign and digits with at most one point, with
 * only blanks, tabs and line ends around it. FAILED with r untouched for any other text;
 * FAILED with the largest magnitude stored when the value lies above the range. */
int decreal_parse(const char* text, size_t length, uint8_t r[8]);
/* The exact text of x and a zero byte (the rule is Real::ToText's: "%.14G" without the
 * invented digits, "1.4142135623731", "1E-64"). INVALID when `size` is too small (24 is
 * always enough). */
int decreal_to_text(const uint8_t x[8], char* out, size_t size);
/* TOSTR (leading_zero nonzero) or its sibling: x with `decimals` digits after the point in
 * `width` digit positions, and a zero byte (see Real::ToFixedText). FAILED (out holds the
 * empty text) when the field is too small, decimals is negative or the text would not fit 256
 * bytes; INVALID when `size` is too small for the text (256 is always enough). */
int decreal_to_fixed_text(const uint8_t x[8], int decimals, int width, int leading_zero, char* out, size_t size);

void decreal_from_int(int16_t value, uint8_t r[8]);
void decreal_from_word(uint16_t value, uint8_t r[8]);
/* Toward zero; FAILED (value untouched) outside -32767..32767, resp. 0..65535. */
int decreal_to_int(const uint8_t x[8], int16_t* value);
int decreal_to_word(const uint8_t x[8], uint16_t* value);

int decreal_add(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]);
int decreal_subtract(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]);
int decreal_multiply(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]);
/* FAILED, r untouched, for a zero divisor. */
int decreal_divide(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]);
/* The remainder of the operands rounded to integers; FAILED, r untouched, when b rounds to 0. */
int decreal_remainder(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]);
int decreal_power(const uint8_t x[8], int16_t n, uint8_t r[8]);
int decreal_negate(const uint8_t x[8], uint8_t r[8]);
int decreal_abs(const uint8_t x[8], uint8_t r[8]);
int decreal_max(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]);
int decreal_min(const uint8_t a[8], const uint8_t b[8], uint8_t r[8]);
int decreal_trunc(const uint8_t x[8], uint8_t r[8]);
int decreal_round(const uint8_t x[8], uint8_t r[8]);
/* -1, 0 or 1 as a is below, equal to or above b; 0 when a pointer is null. */
int decreal_compare(const uint8_t a[8], const uint8_t b[8]);

int decreal_sqrt(const uint8_t x[8], uint8_t r[8]); /* FAILED, r untouched, for x < 0 */
int decreal_exp(const uint8_t x[8], uint8_t r[8]);
int decreal_ln(const uint8_t x[8], uint8_t r[8]);  /* FAILED, r untouched, for x <= 0 */
int decreal_log(const uint8_t x[8], uint8_t r[8]); /* base 10, as decreal_ln */
int decreal_sin(const uint8_t x[8], uint8_t r[8]);
int decreal_arcsin(const uint8_t x[8], uint8_t r[8]); /* FAILED, r untouched, outside [-1, 1] */

/* The state of RAND; start it at { 0 }. */
typedef struct decreal_random {
    uint32_t state;
} decreal_random;
/* r = a number from 0 up to 1; a nonzero seed first resets the state from its first two bytes. */
int decreal_rand(decreal_random* random, const uint8_t seed[8], uint8_t r[8]);

/* What makes bytes other than canonical: a decreal_form, 0 when they are canonical, -1 when x
 * is null. *digit (may be null) gets the first bad digit, 1..14, for DECREAL_BAD_DIGIT, else 0. */
enum decreal_form { DECREAL_CANONICAL = 0, DECREAL_BAD_DIGIT = 1, DECREAL_UNNORMALISED = 2, DECREAL_NONCANONICAL_ZERO = 3 };
int decreal_check_form(const uint8_t x[8], int* digit);
/* A plain sentence for a decreal_form; never null. */
const char* decreal_describe_form(int form);

/* The library's version, "MAJOR.MINOR.PATCH". */
const char* decreal_version(void);

#ifdef __cplusplus
}
#endif

#endif
