"""RealArray: the library's operations over columns, element for element the scalar results."""

import decimal
import operator
import random

import numpy as np
import pytest

import decreal
from decreal import FunctionError, Real, RealArray


def random_reals(n, seed):
    """Reals of both signs over the whole range of exponents, with zeros and small integers."""
    rng = random.Random(seed)
    values = []
    for _ in range(n):
        kind = rng.random()
        if kind < 0.05:
            values.append(Real(0))
        elif kind < 0.2:
            values.append(Real(rng.randint(-99, 99)))
        else:
            digits = rng.randint(1, 14)
            mantissa = rng.randint(10 ** (digits - 1), 10**digits - 1) * rng.choice((1, -1))
            exponent = rng.randint(-60, 50) if kind < 0.4 else rng.randint(-8, 8)
            values.append(Real(f"{mantissa}E{exponent}"))
    return values


def scalar_or_failure(op, *args):
    try:
        return bytes(op(*args))
    except (FunctionError, ValueError):
        return None


def as_list(result):
    words, failed = result
    return [None if bad else bytes(x) for x, bad in zip(words, failed)]


XS = random_reals(3000, 1)
YS = random_reals(3000, 2)

BINARY = [
    ("add", operator.add),
    ("subtract", operator.sub),
    ("multiply", operator.mul),
    ("divide", operator.truediv),
    ("remainder", operator.mod),
    ("max", decreal.max),
    ("min", decreal.min),
]
UNARY = [
    ("negate", operator.neg),
    ("abs", abs),
    ("sqrt", decreal.sqrt),
    ("exp", decreal.exp),
    ("ln", decreal.ln),
    ("log", decreal.log),
    ("sin", decreal.sin),
    ("arcsin", decreal.arcsin),
    ("trunc", decreal.trunc),
    ("round", decreal.round),
]


@pytest.mark.parametrize("name, scalar", BINARY, ids=[b[0] for b in BINARY])
def test_binary_operations_give_the_scalar_bytes_and_failures(name, scalar):
    a, b = RealArray(XS), RealArray(YS)
    expected = [scalar_or_failure(scalar, x, y) for x, y in zip(XS, YS)]
    assert as_list(getattr(a, name)(b, errors="mask")) == expected
    # One operand for every element, on either side.
    assert as_list(getattr(a, name)(YS[7], errors="mask")) == [scalar_or_failure(scalar, x, YS[7]) for x in XS]


@pytest.mark.parametrize("name, scalar", UNARY, ids=[u[0] for u in UNARY])
def test_unary_operations_give_the_scalar_bytes_and_failures(name, scalar):
    small = [x / 1000 if name == "exp" else x for x in XS[:1500]] + [Real("0.5"), Real(-1), Real(1)]
    expected = [scalar_or_failure(scalar, x) for x in small]
    assert as_list(getattr(RealArray(small), name)(errors="mask")) == expected


def test_power_with_one_exponent_or_one_per_element():
    bases = XS[:1000]
    exponents = [random.Random(3).randint(-20, 20) for _ in bases]
    got = as_list(RealArray(bases).power(np.array(exponents), errors="mask"))
    assert got == [scalar_or_failure(operator.pow, x, n) for x, n in zip(bases, exponents)]
    moderate = [x for x in bases if abs(x.to_decimal()) < 10**15][:50]
    assert list(map(bytes, RealArray(moderate) ** 3)) == [bytes(x**3) for x in moderate]
    with pytest.raises(FunctionError, match="16-bit"):
        RealArray([Real(2)]) ** 40000


def test_operators_raise_the_scalar_error_naming_the_element():
    a = RealArray(["1", "2", "3"])
    with pytest.raises(decreal.DivisionByZero, match=r"^element 1: 2 / 0: division by zero") as failed:
        a / RealArray(["1", "0", "0"])
    assert failed.value.index == 1 and failed.value.code == 15 and failed.value.value is None
    with pytest.raises(FunctionError) as overflow:
        RealArray(["1", "9E62"]) * 1000
    assert overflow.value.index == 1 and str(overflow.value.value) == "9.9999999999999E+62"
    # ints take part as Real(int) does, on either side.
    assert list(map(str, 10 - a)) == ["9", "8", "7"] and list(map(str, a * 2)) == ["2", "4", "6"]


def test_operands_that_are_not_canonical_fail_and_are_never_computed_on():
    a = RealArray.from_bytes(bytes.fromhex("C110000000000000" "0000000000000000" "C1A0000000000000"))
    assert list(a.canonical) == [True, False, False]
    assert list(a.form_problems()) == [0, decreal.FormProblem.NON_CANONICAL_ZERO.value, decreal.FormProblem.BAD_DIGIT.value]
    with pytest.raises(ValueError, match=r"element 1: an operand is not canonical: .*\(0000000000000000\)"):
        a + 1
    result, failed = a.add(1, errors="mask")
    assert list(failed) == [False, True, True] and str(result[0]) == "2" and not result.canonical[1:].any()
    # As missing values: missing results, and the library's own failures still raised.
    assert list(a.add(1, errors="propagate").canonical) == [True, False, False]
    with pytest.raises(FunctionError, match="element 0: 1 / 0"):
        a.divide(0, errors="propagate")
    with pytest.raises(ValueError, match=r"element 1: not canonical: a digit is not decimal"):
        a[::2].to_text()
    texts, failed = a.to_text(errors="mask")
    assert list(texts) == ["1", "", ""] and list(failed) == [False, True, True]
    # Every character after a text is zero, in a failed element's room too.
    for kind, width in (("U", 4), ("S", 1)):
        codes = a.to_text(kind, errors="mask")[0].view(f"u{width}").reshape(3, -1)
        assert codes[0, 0] == ord("1") and not codes[0, 1:].any() and not codes[1:].any()


@pytest.mark.parametrize("op", [operator.eq, operator.ne, operator.lt, operator.le, operator.gt, operator.ge])
def test_comparisons_are_the_scalar_comparisons(op):
    a, b = RealArray(XS), RealArray(YS)
    assert list(op(a, b)) == [op(x, y) for x, y in zip(XS, YS)]
    assert list(op(a, 5)) == [op(x, 5) for x in XS]
    big = 10**20 + 1  # more digits than a real holds: still compared by exact value
    assert list(op(a, big)) == [op(x.to_decimal(), big) for x in XS]


def test_the_words_sort_in_numeric_order():
    a = RealArray(XS)
    order = np.argsort(a.words, kind="stable")
    assert [x.to_decimal() for x in a.take(order)] == sorted(x.to_decimal() for x in XS)


def test_texts_decimals_floats_and_pairs_are_exact():
    a = RealArray(XS)
    assert list(a.to_text()) == [str(x) for x in XS] and a.to_text().dtype == np.dtype("U23")
    assert list(a.to_text("S")) == [str(x).encode() for x in XS] and a.to_text("S").dtype == np.dtype("S23")
    assert list(a.to_decimal()) == [x.to_decimal() for x in XS]
    assert list(a.to_float()) == [float(x) for x in XS]
    mantissa, exponent = a.to_pair()
    assert mantissa.dtype == np.int64 and exponent.dtype == np.int8
    assert [decimal.Decimal(int(m)).scaleb(int(e)) for m, e in zip(mantissa, exponent)] == [x.to_decimal() for x in XS]
    assert bytes(RealArray.from_pair(mantissa, exponent).words) == bytes(a.words)
    assert bytes(RealArray.from_text(a.to_text()).words) == bytes(a.words)
    assert bytes(RealArray.from_decimal(a.to_decimal()).words) == bytes(a.words)


@pytest.mark.parametrize("mantissa, exponent, error", [
    (123456789012345, 0, ValueError),  # 15 digits: a real cannot hold it
    (1, -70, ValueError),  # below the smallest magnitude
    (1, 63, OverflowError),
    (-(2**63), 0, ValueError),
])
def test_a_pair_a_real_cannot_hold_is_refused_not_cut(mantissa, exponent, error):
    with pytest.raises(error, match="element 0"):
        RealArray.from_pair(mantissa, exponent)
    assert list(RealArray.from_pair([mantissa, 5], [exponent, 0], errors="mask")[1]) == [True, False]


def test_readings_of_texts():
    assert list(map(str, RealArray.tonum(["12abc", "abc", "  -5.5x", "1e5"]))) == ["12", "0", "-5.5", "1"]
    assert list(map(str, RealArray.from_text(np.array([b"1.5E-05", b" 7 "])))) == ["1.5E-05", "7"]
    with pytest.raises(ValueError, match=r"element 1: '1e5x' is not a number"):
        RealArray.from_text(["1", "1e5x"])
    # Data keeps its digits: a 15th significant one is refused unless cut as TONUM cuts it.
    with pytest.raises(ValueError, match=r"element 0: .*123456789012345"):
        RealArray.from_text(["123456789012345"])
    assert str(RealArray.from_text(["123456789012345"], cut=True)[0]) == str(Real("123456789012345"))
    with pytest.raises(OverflowError, match="element 0"):
        RealArray.from_text(["1E+70"])
    with pytest.raises(FunctionError, match="element 0"):
        RealArray.tonum(["1" + "0" * 70])
    assert list(RealArray.from_text(["x", "2", "é"], errors="mask")[1]) == [True, False, True]


def test_the_sum_adds_from_the_first_element():
    values = ["99999999999999", "0.4", "0.4", "-99999999999999"]
    expected = Real(0)
    for v in values:
        expected = expected + Real(v)
    assert bytes(RealArray(values).sum()) == bytes(expected)
    with pytest.raises(FunctionError, match="element 1"):
        RealArray(["9E62", "9E62"]).sum()
    missing = RealArray.concatenate([RealArray(["1"]), RealArray.missing(1), RealArray(["2"])])
    assert str(missing.sum(skip_missing=True)) == "3"
    with pytest.raises(ValueError, match="element 1"):
        missing.sum()


def test_the_array_as_a_container():
    a = RealArray(["1", "2", "3", "4"])
    assert isinstance(a[0], Real) and str(a[-1]) == "4" and len(a[1:3]) == 2
    a[0] = Real("-7")
    a[1:3] = RealArray(["8", "9"])
    a[3] = 5
    assert [str(x) for x in a] == ["-7", "8", "9", "5"]
    assert repr(a) == "RealArray(['-7', '8', '9', '5'])"
    assert a.words.dtype == np.dtype(">u8") and a.tobytes() == b"".join(bytes(x) for x in a)
    import pickle
    assert pickle.loads(pickle.dumps(a)).tobytes() == a.tobytes()
    with pytest.raises(TypeError):
        a[0] = 1.5
    with pytest.raises(TypeError):
        RealArray([1.5])
    with pytest.raises(ValueError, match="not a whole number"):
        RealArray.from_bytes(b"123")
    with pytest.raises(ValueError, match="'raise', 'mask' or 'propagate'"):
        a.add(a, errors="ignore")
