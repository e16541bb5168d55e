"""Real as a decimal user expects it: exact conversions in, exact errors out, objects that are
never uninitialised, buffers read only where they are contiguous."""

import decimal
import math
import pickle

import numpy
import pytest

import decreal
from decreal import Real


@pytest.mark.parametrize(
    "value, text",
    [
        (decimal.Decimal("1.5"), "1.5"),
        (decimal.Decimal("-0.000120"), "-0.00012"),
        (decimal.Decimal("-0"), "0"),
        (decimal.Decimal("1E-64"), "1E-64"),
        (decimal.Decimal("-4.3E-65"), "-4.3E-65"),  # byte 0 0x80 with a nonzero mantissa: the smallest magnitudes
        (decimal.Decimal("1E-65"), "1E-65"),
        (decimal.Decimal("99999999999999E+49"), "9.9999999999999E+62"),
        (decimal.Decimal("1.2345678901234000000"), "1.2345678901234"),  # trailing zeros are no digits
        (numpy.int64(3), "3"),
        (numpy.uint8(255), "255"),
        (numpy.int64(-(2**40)), "-1099511627776"),
        (123456789012340000, "1.2345678901234E+17"),
        (True, "1"),
    ],
)
def test_decimals_and_integers_are_taken_exactly(value, text):
    assert str(Real(value)) == text
    assert Real(value) == value


@pytest.mark.parametrize(
    "value, error, message",
    [
        (123456789012345, ValueError, "^123456789012345 has 15 significant digits, more than the 14 of a real"),
        (numpy.int64(2**62), ValueError, "has 19 significant digits"),
        (decimal.Decimal("1.23456789012345"), ValueError, r"^Decimal\('1.23456789012345'\) has 15 significant digits"),
        (decimal.Decimal("1E-66"), ValueError, "below the smallest real, 1E-65"),
        (decimal.Decimal("9.9999999999999E-66"), ValueError, "below the smallest real, 1E-65"),
        (decimal.Decimal("NaN"), ValueError, "no NaN"),
        (decimal.Decimal("-Infinity"), ValueError, "no NaN and no infinity"),
        (10**63, OverflowError, "above the largest real"),
        # not Python's int-to-str limit
        pytest.param(10**5000, OverflowError, "^an int of 16610 bits is above the largest real", id="10**5000"),
        pytest.param(-(10**100000), OverflowError, "above the largest real", id="-10**100000"),
        (decimal.Decimal("1E+63"), OverflowError, "above the largest real"),
        (1.5, TypeError, "not made from a float"),
        (numpy.float64(1.5), TypeError, "not made from a float"),
        (b"\xc1\x10\0\0\0\0\0\0", TypeError, "from_bytes"),
    ],
)
def test_what_a_real_cannot_hold_exactly_is_refused_with_its_reason(value, error, message):
    with pytest.raises(error, match=message):
        Real(value)


@pytest.mark.parametrize(
    "expression, text",
    [
        ("Real('0.1') + decimal.Decimal('0.2')", "0.3"),
        ("decimal.Decimal('0.2') + Real('0.1')", "0.3"),
        ("decimal.Decimal(1) / Real(3)", "0.33333333333333"),
        ("Real(2) * numpy.int16(-4)", "-8"),
        ("Real(2) ** numpy.int64(3)", "8"),
        ("7 % Real(4)", "3"),
    ],
)
def test_decimals_and_integers_take_part_in_the_arithmetic(expression, text):
    r = eval(expression)
    assert isinstance(r, Real) and str(r) == text


def test_an_inexact_operand_is_refused_not_rounded():
    with pytest.raises(ValueError, match="15 significant digits"):
        Real(1) + decimal.Decimal("0.123456789012345")
    with pytest.raises(ValueError, match="15 significant digits"):
        123456789012345 - Real(1)


@pytest.mark.parametrize(
    "expression, kind",
    [
        ("Real(1) / 0", decreal.DivisionByZero),
        ("1 / Real(0)", decreal.DivisionByZero),
        ("Real(1) / decimal.Decimal(0)", decreal.DivisionByZero),
        ("Real(5) % Real('0.4')", decreal.DivisionByZero),  # the divisor rounds to 0
        ("Real('9E62') * 10", decreal.Overflow),
        ("Real(10) ** 100", decreal.Overflow),
        ("decreal.exp(200)", decreal.Overflow),
        ("Real.tonum('1' + '0' * 70)", decreal.Overflow),
        ("decreal.ln(0)", decreal.FunctionError),
        ("decreal.sqrt(-1)", decreal.FunctionError),
    ],
)
def test_division_by_zero_and_overflow_are_caught_as_python_catches_them(expression, kind):
    with pytest.raises(kind) as caught:
        eval(expression)
    error = caught.value
    assert type(error) is kind and isinstance(error, decreal.FunctionError) and error.code == 15
    assert isinstance(error, ZeroDivisionError) == (kind is decreal.DivisionByZero)
    assert isinstance(error, OverflowError) == (kind is decreal.Overflow)
    assert (error.value is not None) == (kind is decreal.Overflow)


def test_a_division_by_zero_says_so():
    with pytest.raises(ZeroDivisionError, match=r"^1 / 0: division by zero \(FunctionError 15\)$"):
        Real(1) / 0


def test_no_object_exists_uninitialised():
    assert bytes(Real.__new__(Real)) == bytes.fromhex("8000000000000000") and Real.__new__(Real, "2.5") == Real("2.5")
    assert Real.__new__(Real).check_form().ok and str(Real.__new__(Real)) == "0"
    r = decreal.Random.__new__(decreal.Random)
    assert r.state == 0 and r.next() == decreal.Random().next()
    for make in (lambda: object.__new__(Real), lambda: object.__new__(decreal.Random), lambda: decreal.FormCheck(),
                 lambda: decreal.FormCheck.__new__(decreal.FormCheck)):
        with pytest.raises(TypeError):
            make()
    x = Real(1)
    Real.__init__(x, 5)  # an object's value is set once, when it is made
    assert x == 1
    assert decreal.FormProblem(1) is decreal.FormProblem.BAD_DIGIT


@pytest.mark.parametrize("state, error", [(-1, OverflowError), (2**32, OverflowError), (1.5, TypeError), ("1", TypeError)])
def test_a_random_state_is_a_32_bit_unsigned_integer(state, error):
    with pytest.raises(error):
        decreal.Random(state)


def test_random_state_takes_any_integer():
    assert decreal.Random(numpy.uint32(2**32 - 1)).state == 2**32 - 1


@pytest.mark.parametrize(
    "read",
    [Real.from_bytes, Real.tonum, decreal.read_reals],
)
@pytest.mark.parametrize(
    "buffer",
    [
        lambda: memoryview(b"1" * 40)[::-1],  # read as if contiguous, its bytes lie before the start
        lambda: memoryview(b"1234567890123456")[::2],
        lambda: numpy.arange(16, dtype=numpy.uint8)[::2],
        lambda: numpy.zeros((4, 4), dtype=numpy.uint8).T,
    ],
)
def test_a_buffer_with_strides_is_refused(read, buffer):
    with pytest.raises(TypeError, match="not contiguous"):
        read(buffer())


def test_a_contiguous_buffer_of_any_item_is_its_bytes():
    data = bytes.fromhex("C114142135623731")
    assert Real.from_bytes(memoryview(data).cast("I")) == decreal.sqrt(2)
    assert Real.from_bytes(numpy.frombuffer(data, dtype=">u8")) == decreal.sqrt(2)
    assert Real.tonum(memoryview(b"x1234567890")[1:]) == 1234567890
    assert decreal.read_reals(numpy.frombuffer(data * 2, dtype=numpy.uint16)) == [decreal.sqrt(2)] * 2


def test_pickle_and_copy_give_equal_reals():
    import copy

    for x in (Real("-2.5"), Real("9.9999999999999E+62"), Real()):
        assert pickle.loads(pickle.dumps(x)) == x and copy.copy(x) == x and copy.deepcopy(x) == x


def test_mod_is_the_library_mod_and_says_so():
    assert Real("7.4") % 2 == 1 and Real("-7") % 2 == -1 and Real("7.5") % 2 == 0  # 8 % 2
    assert "MOD" in Real.__doc__ and "rounded to integers" in Real.__doc__


@pytest.mark.parametrize(
    "text, format_spec, formatted",
    [
        ("12345.678", ".3", "1.23E+4"),  # rounded, not the text cut to "123"
        ("0.66666666666667", ".3", "0.667"),
        ("0.66666666666667", ".2f", "0.67"),
        ("12345.678", "e", "1.2345678e+4"),
        ("12345.678", "+", "+12345.678"),
        ("1234567.125", ",.2f", "1,234,567.12"),  # halves to even, as Decimal rounds
        ("1234567.125", "_.3f", "1_234_567.125"),
        ("-0.0001", "z.2f", "0.00"),
        ("0.125", ".1%", "12.5%"),
        ("-2.5", "*^9", "**-2.5***"),
        ("1.5E-05", "", "1.5E-05"),  # an empty format_spec is str()
        ("1.5E-05", ">10", "  0.000015"),  # any other is Decimal's, on the exact value
    ],
)
def test_format_is_the_mini_language_on_the_exact_value(text, format_spec, formatted):
    assert format(Real(text), format_spec) == formatted
