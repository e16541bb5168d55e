"""decreal.true_value against Python's decimal at 40 digits, and its exact cases."""

import decimal
import random

import numpy as np

import pytest

import decreal
from decreal import Real

needs_mpfr = pytest.mark.skipif(not decreal.true_value("add", 1, 2).defined, reason="built without MPFR")

EXACT = decimal.Context(prec=400, rounding=decimal.ROUND_HALF_EVEN, Emin=-9999, Emax=9999)
FORTY = decimal.Context(prec=40, rounding=decimal.ROUND_HALF_EVEN, Emin=-9999, Emax=9999)


def random_reals(seed, count):
    """Canonical reals over the whole range, with 1 to 14 digits."""
    rng = random.Random(seed)
    for _ in range(count):
        digits = rng.randint(1, 14)
        mantissa = rng.randrange(10 ** (digits - 1), 10**digits)
        text = f"{'-' if rng.random() < 0.3 else ''}{mantissa}E{rng.randint(-64, 62) - digits}"
        value = decimal.Decimal(text)
        if decimal.Decimal("1E-65") <= abs(value) < decimal.Decimal("1E63"):
            yield Real.from_decimal(value)


def rounded(value, digits, rounding):
    """value to `digits` significant digits."""
    if value == 0:
        return value
    exponent = value.adjusted() - digits + 1
    return value.quantize(decimal.Decimal(1).scaleb(exponent), rounding=rounding, context=EXACT)


OPERATIONS = {
    "add": lambda a, b: EXACT.add(a, b),
    "sub": lambda a, b: EXACT.subtract(a, b),
    "mul": lambda a, b: EXACT.multiply(a, b),
    "div": lambda a, b: FORTY.divide(a, b),
}


@needs_mpfr
@pytest.mark.parametrize("op", sorted(OPERATIONS))
def test_the_arithmetic_agrees_with_decimal_at_40_digits(op):
    reals = list(random_reals(sum(map(ord, op)), 400))
    for a, b in zip(reals[::2], reals[1::2]):
        x, y = a.to_decimal(), b.to_decimal()
        r = decreal.true_value(op, a, b)
        reference = OPERATIONS[op](x, y)
        case = f"{op}({a}, {b})"
        assert r.legacy == getattr(decreal, "Real")(str(r.legacy)), case
        if r.exact:
            assert r.true == reference, case
        else:
            # 30 digits of the 40 decimal gives: a tie at the 31st digit would need the 40 to end there
            assert r.true == rounded(reference, 30, decimal.ROUND_HALF_EVEN), case
        exact = EXACT.divide(x, y) if op == "div" else reference
        assert r.nearest == rounded(exact, 14, decimal.ROUND_HALF_UP), case
        assert r.truncated == rounded(exact, 14, decimal.ROUND_DOWN), case
        legacy = r.legacy.to_decimal()
        assert r.rounding.startswith("correctly rounded") == (legacy == r.nearest) or r.rounding == "exact", case
        if exact != 0:
            unit = decimal.Decimal(1).scaleb(exact.adjusted() - 13)
            assert r.units == pytest.approx(float((legacy - exact) / unit), rel=1e-9, abs=1e-9), case


@needs_mpfr
def test_a_result_and_its_error():
    r = decreal.true_value("ln", 10)
    assert r.legacy == Real("2.3025862457124")
    assert r.true == decimal.Decimal("2.30258509299404568401799145468")
    assert not r.exact
    assert r.units == pytest.approx(11527183.543, rel=1e-9)
    assert r.relative == pytest.approx(5.006192e-07, rel=1e-6)
    assert r.rounding == "neither"
    assert r.legacy_error is None

    r = decreal.true_value("div", 2, 3)
    assert r.rounding == "correctly rounded"
    assert r.nearest == decimal.Decimal("0.66666666666667")

    r = decreal.true_value("ln", 1)
    assert r.true == 0 and r.exact
    assert r.units is None and r.relative is None
    assert r.absolute == pytest.approx(3.027772631e-13)


@needs_mpfr
@pytest.mark.parametrize(
    "op, args, legacy, true",
    [
        ("cmp", (1, 2), -1, "-1"),
        ("toint", (Real("-2.7"),), -2, "-2"),
        ("pow", (2, -10), Real("0.0009765625"), "0.0009765625"),
        ("fromword", (-1,), Real(65535), "65535"),
        ("tonum", ("12.345678901234567abc",), Real("12.345678901234"), "12.345678901234567"),
        ("tonum", (b"  -0.5",), Real("-0.5"), "-0.5"),
        ("totext", (Real("0.66666666666667"), 4, 8), "    0.6667", "0.66666666666667"),
        ("rem", (Real("1000000000000000"), 7), Real(20), "6"),
        ("sqrt", (Real("2.25"),), Real("1.5"), "1.5"),
    ],
)
def test_every_kind_of_operand(op, args, legacy, true):
    r = decreal.true_value(op, *args)
    assert r.legacy == legacy
    assert r.true == decimal.Decimal(true)


@needs_mpfr
def test_where_there_is_no_true_value():
    for op, args in [("div", (1, 0)), ("ln", (0,)), ("sqrt", (-1,)), ("rand", (0,)), ("arcsin", (2,))]:
        r = decreal.true_value(op, *args)
        assert not r.defined and r.why
        assert r.true is None and r.units is None and r.rounding == ""
    assert decreal.true_value("div", 1, 0).legacy is None
    assert decreal.true_value("div", 1, 0).legacy_error == "refused"
    assert decreal.true_value("exp", 200).legacy_error == "overflow"


def test_bad_calls():
    with pytest.raises(ValueError):
        decreal.true_value("LN", 10)
    with pytest.raises(TypeError):
        decreal.true_value("add", 1)
    with pytest.raises(TypeError):
        decreal.true_value("ln", "10")
    with pytest.raises(TypeError):
        decreal.true_value("tonum", 10)
    with pytest.raises(ValueError):
        decreal.true_value("pow", 2, 1 << 20)


@needs_mpfr
def test_columns():
    xs = decreal.RealArray([10, 2, Real(1), 0])
    t = decreal.true_values("ln", xs)
    assert len(t) == 4
    assert list(t.legacy[:3]) == [decreal.ln(10), decreal.ln(2), decreal.ln(1)]
    assert t.legacy[3] is None and t.true[3] is None and t.why[3]
    assert t.true[0] == decimal.Decimal("2.30258509299404568401799145468")
    assert t.units[0] == pytest.approx(decreal.true_value("ln", 10).units)
    assert np.isnan(t.units[2]) and np.isnan(t.units[3])  # ln(1) = 0 has no units; ln(0) no value
    assert list(t.rounding) == ["neither", "neither", "neither", ""]

    # A single operand stands for every element; the columns have one length.
    q = decreal.true_values("div", decreal.RealArray([1, 2]), 3)
    assert list(q.rounding) == ["correctly rounded and truncated", "correctly rounded"]
    with pytest.raises(ValueError):
        decreal.true_values("add", decreal.RealArray([1, 2]), decreal.RealArray([1]))
