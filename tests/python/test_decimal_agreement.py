"""format(), the integer roundings, comparisons and hashes of 100,000 random reals agree with
Decimal's on the same exact values."""

import decimal
import math
import random

from decreal import Real

SPECS = [
    "", ".3", ".1", ".14", ".20", "e", "E", ".2e", ".0E", ".13e", "f", ".2f", ".0f", "F", ".30f", "g", "G", ".3g", ".15G",
    "%", ".1%", "+", "+.4", " .5f", "-,.2f", ",", ",.0f", ">20", "<20.3", "^+20,.2f", "*^25.4e", "0=+18.2f", "018,.2f",
    "#>12g", "z.1f", "z.0f", "z.3e",
]
# Decimal groups with _ from Python 3.12 on; before, its digits grouped with , stand for them.
UNDERSCORED = ["_", "_f", "_.3f", "020_.2f", "*>20_.1f", "\u00e9^30_.3e", "<+20_"]


def random_value(rng):
    """A Decimal that a real holds exactly: 1 to 14 digits at any place in the range, or 0."""
    digits = rng.randint(1, 14)
    mantissa = rng.randrange(10 ** (digits - 1), 10**digits) * rng.choice([1, -1])
    exponent = rng.randint(-64, 63) - digits  # the leading digit at 10^-65 .. 10^62
    if rng.random() < 0.02:
        return decimal.Decimal(0)
    return decimal.Decimal(mantissa).scaleb(exponent).normalize() if rng.random() < 0.5 else decimal.Decimal(mantissa).scaleb(exponent)


def test_format_rounding_comparison_and_hash_agree_with_decimal_on_random_values():
    rng = random.Random(20270103)
    context = decimal.Context(prec=200, Emin=-999, Emax=999)
    with decimal.localcontext(context):
        previous, dprevious = Real(0), decimal.Decimal(0)
        for k in range(100_000):
            d = random_value(rng)
            x = Real(d)
            d = x.to_decimal()  # the exponent format() sees: the library's text's
            assert x == d and hash(x) == hash(d), d
            format_spec = SPECS[k % len(SPECS)]
            assert format(x, format_spec) == (str(x) if format_spec == "" else format(d, format_spec)), (d, format_spec)
            format_spec = UNDERSCORED[k % len(UNDERSCORED)]
            assert format(x, format_spec) == format(d, format_spec.replace("_", ",")).replace(",", "_"), (d, format_spec)
            assert (math.floor(x), math.ceil(x), math.trunc(x), round(x)) == (math.floor(d), math.ceil(d), math.trunc(d), round(d)), d
            n = rng.randint(-66, 66)
            rounded = round(d, n)
            if rounded.adjusted() < 63:
                assert round(x, n) == rounded, (d, n)
            f = float(d)
            assert (x < f, x == f, x > f) == (d < f, d == f, d > f), (d, f)
            assert (x < previous, x == previous, x > previous) == (d < dprevious, d == dprevious, d > dprevious), (d, dprevious)
            assert (x < dprevious, x >= dprevious) == (d < dprevious, d >= dprevious)
            previous, dprevious = x, d
