"""decreal.Real: its readings, texts, numbers, comparison and arithmetic rows."""

import decimal
import fractions
import math
import pickle

import numpy
import pytest

import decreal
from conftest import real_of
from decreal import Real

NON_CANONICAL = {
    "bad digit": "C1A0000000000000",
    "unnormalised": "C101000000000000",
    "negative zero": "7F00000000000000",
}


@pytest.mark.parametrize(
    "text, hex_digits",
    [
        ("1", "C110000000000000"),
        ("-1", "3E90000000000000"),
        ("0.5", "C050000000000000"),
        (".5", "C050000000000000"),
        ("  -2.5  ", "3E75000000000000"),
        (" 2.5E1\r\n", "C225000000000000"),
        ("+0", "8000000000000000"),
        ("-0", "8000000000000000"),
        ("123456789012345", "CF12345678901234"),  # the 15th digit is cut, as TONUM cuts
        ("99999999999999.9", "CE99999999999999"),
        ("1.5E-05", "BC15000000000000"),  # the E notation str() writes
        ("9.9999999999998E+27", "DC99999999999998"),
        ("1e-64", "8110000000000000"),
        ("1E+3", "C410000000000000"),
    ],
)
def test_text_is_read_strictly_to_the_stored_bytes(text, hex_digits):
    assert bytes(Real(text)).hex().upper() == hex_digits


@pytest.mark.parametrize("text", ["", " ", "abc", "12abc", "1e5x", "1.2.3", "--1", "1 000", ".", "-", "1E", "E5", "1E+-5", "1 E5", "0x10"])
def test_text_that_is_not_a_complete_number_is_a_value_error(text):
    with pytest.raises(ValueError, match="is not a number"):
        Real(text)


@pytest.mark.parametrize(
    "text, shown",
    [
        ("1\x002", "'1\\x002'"),  # a zero byte would end the message
        ("\x1b[31m1", "'\\x1b[31m1'"),  # nor may it carry a terminal's control codes
        ("a" + "é" * 60, "'a" + "é" * 39 + "...'"),  # cut between characters, not inside one
    ],
)
def test_a_refused_text_is_quoted_whole_and_readable(text, shown):
    with pytest.raises(ValueError) as caught:
        Real(text)
    assert str(caught.value) == shown + " is not a number (an optional sign, digits with at most one point, optionally E and a whole exponent)"


@pytest.mark.parametrize("read", [Real, Real.tonum])
def test_a_str_without_utf8_bytes_is_a_value_error(read):
    with pytest.raises(ValueError, match="surrogates not allowed"):
        read("1\ud800")


@pytest.mark.parametrize("text", ["1" + "0" * 63, "1E63", "-1E99", "1E999999999999999999999"])
def test_text_above_the_range_is_an_overflow_error(text):
    with pytest.raises(OverflowError, match="above the largest real"):
        Real(text)


@pytest.mark.parametrize(
    "value, text",
    [(0, "0"), (1, "1"), (-32768, "-32768"), (65535, "65535"), (10**20, "1E+20"), (12345678901234, "12345678901234")],
)
def test_an_int_is_read_as_its_digits(value, text):
    assert str(Real(value)) == text


@pytest.mark.parametrize("value", [1.5, b"\xc1\x10\0\0\0\0\0\0", None, [1]])
def test_other_types_are_a_type_error(value):
    with pytest.raises(TypeError):
        Real(value)


def test_true_and_int_enums_are_their_values():
    import enum

    class Count(enum.IntEnum):
        THREE = 3

    assert Real(True) == 1 and Real(Count.THREE) == 3 and Real(2) + True == 3


def test_truth_and_format():
    assert not Real() and not Real("-0") and not real_of("7F00000000000000")  # a zero, canonical or not
    assert Real("1E-65") and Real(-1) and real_of("C1A0000000000000")
    assert f"{Real('-2.5'):>8}|{Real('1.5E-05')}" == "    -2.5|1.5E-05"


def test_default_and_copy():
    assert bytes(Real()) == bytes.fromhex("8000000000000000")
    assert Real(Real("2.5")) == Real("2.5")


@pytest.mark.parametrize(
    "text, value",
    [
        ("12abc", "12"),
        ("abc", "0"),  # TONUM's own reading: no digit is 0
        ("1e5", "1"),  # TONUM reads no exponent
        ("  -1.5x", "-1.5"),
        ("1\x002", "1"),  # the text ends at a zero byte
        ("0." + "0" * 70 + "1", "0"),  # below the smallest magnitude
    ],
)
def test_tonum_reads_as_the_library_does(text, value):
    assert str(Real.tonum(text)) == value
    assert str(Real.tonum(text.encode())) == value


def test_tonum_above_the_range_is_the_library_failure():
    with pytest.raises(decreal.FunctionError) as caught:
        Real.tonum("1" + "0" * 70)
    assert caught.value.code == 15
    assert bytes(caught.value.value).hex().upper() == "FF99999999999999"


@pytest.mark.parametrize("data", [b"", b"\x80" * 7, b"\x80" * 9, bytes(16)])
def test_from_bytes_takes_exactly_eight(data):
    with pytest.raises(ValueError, match=f"exactly 8 bytes, not {len(data)}"):
        Real.from_bytes(data)


@pytest.mark.parametrize("kind", [bytes, bytearray, memoryview])
def test_from_bytes_takes_any_byte_buffer(kind):
    assert Real.from_bytes(kind(bytes.fromhex("C114142135623731"))) == decreal.sqrt(2)


@pytest.mark.parametrize(
    "hex_digits, text",
    [
        ("C114142135623731", "1.4142135623731"),
        ("DC99999999999998", "9.9999999999998E+27"),
        ("8110000000000000", "1E-64"),
        ("BD12000000000000", "0.00012"),
        ("BC15000000000000", "1.5E-05"),
        ("CE12345678901234", "12345678901234"),
        ("FF99999999999999", "9.9999999999999E+62"),
        ("3E75000000000000", "-2.5"),
        ("8000000000000000", "0"),
    ],
)
def test_str_is_the_exact_text_and_reads_back(hex_digits, text):
    x = real_of(hex_digits)
    assert str(x) == text
    assert repr(x) == f"Real('{text}')"
    assert Real(str(x)) == x
    assert eval(repr(x), {"Real": Real}) == x


@pytest.mark.parametrize("kind, hex_digits", NON_CANONICAL.items())
def test_non_canonical_bytes_are_kept_and_told(kind, hex_digits):
    x = real_of(hex_digits)
    assert bytes(x).hex().upper() == hex_digits
    assert not x.check_form()
    assert x.describe().startswith("not canonical: ")
    assert repr(x) == f"Real.from_bytes(bytes.fromhex('{hex_digits}'))"
    assert str(x) == f"{x}" == repr(x)  # never a number: the digits read as another one, or none
    for convert in (Real.to_decimal, float, int, math.floor, round, Real.toint, lambda y: format(y, ".2f")):
        with pytest.raises(ValueError, match="not canonical"):
            convert(x)
    with pytest.raises(ValueError, match="^an order against a number of bytes that are not canonical"):
        x < 1  # noqa: B015
    assert x != 0 and x != decimal.Decimal(0) and not (x == 0.0)


@pytest.mark.parametrize("hex_digits", NON_CANONICAL.values())
@pytest.mark.parametrize(
    "operation",
    [lambda x: x + 1, lambda x: 1 - x, lambda x: x * Real(2), lambda x: Real(1) / x, lambda x: x % 3, lambda x: x**2, lambda x: -x,
     abs, decreal.sqrt, lambda x: decreal.max(x, 1), lambda x: decreal.tostr(x, 8, 2)],
)
def test_arithmetic_on_bytes_that_are_not_canonical_is_refused_as_float_refuses_it(hex_digits, operation):
    with pytest.raises(ValueError, match="not canonical"):
        operation(real_of(hex_digits))


def test_check_form_names_the_problem():
    assert Real(1).check_form().ok and Real(1).describe() == "canonical"
    bad = real_of("C1123A0000000000").check_form()
    assert (bad.problem, bad.digit) == (decreal.FormProblem.BAD_DIGIT, 4)
    assert real_of("C101000000000000").check_form().problem == decreal.FormProblem.UNNORMALISED
    assert real_of("7F00000000000000").check_form().problem == decreal.FormProblem.NON_CANONICAL_ZERO


@pytest.mark.parametrize("text", ["1.4142135623731", "-9.9999999999999E+62", "1E-64", "-0.00012", "0", "12345678901234"])
def test_to_decimal_is_the_stored_value_exactly(text):
    d = Real(text).to_decimal()
    assert isinstance(d, decimal.Decimal)
    assert d == decimal.Decimal(text)
    assert Real.from_decimal(d) == Real(text)


@pytest.mark.parametrize(
    "value, text",
    [
        ("1.23456789012345678", "1.2345678901234"),  # cut, not rounded
        ("-1.99999999999999999", "-1.9999999999999"),
        ("1E-70", "0"),
        ("-0", "0"),
        ("1.5E+3", "1500"),
        ("9.99999999999999E+62", "9.9999999999999E+62"),
        ("0.000", "0"),
        ("1E-999999999999999", "0"),
    ],
)
def test_from_decimal_cuts_as_tonum(value, text):
    assert str(Real.from_decimal(decimal.Decimal(value))) == text


@pytest.mark.parametrize("value, error", [("1E63", OverflowError), ("-1E+99999999999", OverflowError), ("NaN", ValueError), ("-Infinity", ValueError)])
def test_from_decimal_refuses_what_has_no_real(value, error):
    with pytest.raises(error):
        Real.from_decimal(decimal.Decimal(value))


def test_from_decimal_takes_only_decimals():
    with pytest.raises(TypeError):
        Real.from_decimal(1.5)


@pytest.mark.parametrize(
    "text, value",
    [("3.7", 3), ("-3.7", -3), ("0.99", 0), ("32767", 32767), ("-32767", -32767), ("32767.9", 32767)],
)
def test_toint_converts_toward_zero_as_the_library(text, value):
    assert Real(text).toint() == value


@pytest.mark.parametrize("text", ["32768", "-32768", "40000", "1E20"])
def test_toint_outside_the_library_range_overflows(text):
    with pytest.raises(OverflowError, match="16-bit"):
        Real(text).toint()


@pytest.mark.parametrize(
    "text, floor, ceil, trunc, rounded",
    [
        ("3.7", 3, 4, 3, 4),
        ("-3.7", -4, -3, -3, -4),
        ("2.5", 2, 3, 2, 2),  # halves to even, as round() does for every Python number
        ("3.5", 3, 4, 3, 4),
        ("-2.5", -3, -2, -2, -2),
        ("0.00000000000001", 0, 1, 0, 0),
        ("-1E-64", -1, 0, 0, 0),
        ("0", 0, 0, 0, 0),
        ("1.2345678901234E+23", 123456789012340000000000, 123456789012340000000000, 123456789012340000000000, 123456789012340000000000),
        ("-9.9999999999999E+62", -99999999999999 * 10**49, -99999999999999 * 10**49, -99999999999999 * 10**49, -99999999999999 * 10**49),
        ("9999999999999.5", 9999999999999, 10000000000000, 9999999999999, 10000000000000),
    ],
)
def test_integers_of_a_real_are_exact_python_ints(text, floor, ceil, trunc, rounded):
    x = Real(text)
    assert (math.floor(x), math.ceil(x), math.trunc(x), int(x), round(x)) == (floor, ceil, trunc, trunc, rounded)
    assert all(type(n) is int for n in (math.floor(x), math.ceil(x), math.trunc(x), int(x), round(x)))
    d = decimal.Decimal(text)
    assert (math.floor(d), math.ceil(d), math.trunc(d), round(d)) == (floor, ceil, trunc, rounded)


@pytest.mark.parametrize(
    "text, digits, rounded",
    [
        ("2.675", 2, "2.68"),  # exact: not the float's 2.67
        ("2.665", 2, "2.66"),  # halves to even
        ("-0.125", 2, "-0.12"),
        ("1234.5", -2, "1200"),
        ("1250", -2, "1200"),
        ("1350", -2, "1400"),
        ("0.0004", 3, "0"),
        ("1.5", 5, "1.5"),
        ("1E-64", 64, "1E-64"),
        ("1E-64", 63, "0"),
        ("1.5E-64", 64, "2E-64"),
        ("9.9999999999999E+62", -62, "1E+63"),
        ("12345678901234", 10**30, "12345678901234"),  # beyond any real's decimals
        ("12345678901234", -(10**30), "0"),
        ("9999999999999.5", 0, "1E+13"),
    ],
)
def test_round_to_digits_is_the_exact_real_nearest(text, digits, rounded):
    if rounded == "1E+63":
        with pytest.raises(OverflowError):
            round(Real(text), digits)
        return
    r = round(Real(text), digits)
    assert isinstance(r, Real) and r == decimal.Decimal(rounded)


def test_round_takes_an_integer_number_of_digits():
    assert round(Real("2.5"), None) == 2 and round(Real("2.55"), numpy.int8(1)) == Real("2.6")
    for digits in (1.0, "1", Real(1)):
        with pytest.raises(TypeError):
            round(Real("2.5"), digits)


@pytest.mark.parametrize("text", ["0.1", "1.4142135623731", "-9.9999999999999E+62", "1E-64"])
def test_float_is_the_nearest_double(text):
    assert float(Real(text)) == float(text)


def test_comparison_follows_the_numbers_and_hash_follows_equality():
    values = [Real(t) for t in ["-9.9999999999999E+62", "-1", "-1E-64", "0", "1E-64", "0.5", "1", "9.9999999999999E+62"]]
    assert sorted(reversed(values)) == values
    assert all(a < b and b > a and a != b for a, b in zip(values, values[1:]))
    assert Real("2.50") == Real("2.5") and hash(Real("2.50")) == hash(Real("2.5"))
    assert len({Real(1), Real("1.0"), Real(2)}) == 2


def test_ints_compare_by_exact_value():
    assert Real(1) == 1 and hash(Real(1)) == hash(1)
    assert Real("2.5") != 2 and Real("2.5") > 2 and Real("2.5") < 3
    assert Real("123456789012345") != 123456789012345  # the text is cut to 14 digits
    assert Real("123456789012345") < 123456789012345
    assert Real("-1E62") < -(10**61) and Real(10**20) == 10**20 and Real("1E62") < 10**5000
    assert Real(3) == numpy.int64(3) and Real(1) == True  # noqa: E712
    assert (Real(1) == "1") is False and (Real(1) == b"1") is False  # no guess from a text


@pytest.mark.parametrize(
    "x, other, order",
    [
        ("0.1", 0.1, -1),  # the float is 0.1000000000000000055511151231257827...
        ("0.5", 0.5, 0),
        ("-2.25", -2.25, 0),
        ("1E+20", 1e20, 0),
        ("1E-64", 0.0, 1),
        ("9.9999999999999E+62", float("inf"), -1),
        ("-9.9999999999999E+62", float("-inf"), 1),
        ("1.5", decimal.Decimal("1.50"), 0),
        ("1.5", decimal.Decimal("1.5000000000000000000000000001"), -1),
        ("-1E-64", decimal.Decimal("-1E-65"), -1),
        ("0.33333333333333", fractions.Fraction(1, 3), -1),
        ("0.125", fractions.Fraction(1, 8), 0),
        ("-7", fractions.Fraction(-7), 0),
    ],
)
def test_floats_decimals_and_fractions_compare_by_exact_value(x, other, order):
    a = Real(x)
    assert (a == other, a != other, a < other, a <= other, a > other, a >= other) == (
        order == 0, order != 0, order < 0, order <= 0, order > 0, order >= 0)
    assert (other == a, other < a, other > a) == (order == 0, order > 0, order < 0)
    if order == 0:
        assert hash(a) == hash(other)
        assert {other: "found"}[a] == "found" and {a: "found"}[other] == "found"


def test_a_float_nan_is_unordered():
    nan = float("nan")
    assert not (Real(1) == nan) and Real(1) != nan
    assert not (Real(1) < nan or Real(1) <= nan or Real(1) > nan or Real(1) >= nan)


def test_non_canonical_bytes_equal_only_themselves():
    zero, negative_zero = Real(), real_of("7F00000000000000")
    assert negative_zero != zero and negative_zero != 0
    assert negative_zero == real_of("7F00000000000000") and hash(negative_zero) == hash(real_of("7F00000000000000"))


def test_pickle_keeps_the_bytes():
    x = real_of("C1A0000000000000")
    assert bytes(pickle.loads(pickle.dumps(x))) == bytes(x)


@pytest.mark.parametrize(
    "expression, text",
    [
        ("Real('19.99') * 3", "59.97"),
        ("Real(1) + Real(2)", "3"),
        ("Real(2) / 3", "0.66666666666667"),
        ("1 - Real('0.25')", "0.75"),
        ("3 * Real('0.5')", "1.5"),
        ("7 / Real(2)", "3.5"),
        ("Real('7.4') % 2", "1"),  # the remainder of the operands rounded to integers
        ("Real('-7') % 2", "-1"),
        ("10 % Real(4)", "2"),
        ("Real(2) ** 10", "1024"),
        ("Real(2) ** -1", "0.5"),
        ("Real(0) ** -3", "0"),
        ("-Real('2.5')", "-2.5"),
        ("+Real('2.5')", "2.5"),
        ("abs(Real('-2.5'))", "2.5"),
        ("Real('99999999999999') + Real('0.9')", "99999999999999"),  # sums are cut
    ],
)
def test_operators_run_the_library_rows(expression, text):
    assert str(eval(expression)) == text


@pytest.mark.parametrize(
    "expression, value",
    [
        ("Real(1) / 0", None),
        ("1 / Real(0)", None),
        ("Real(5) % Real('0.4')", None),  # the divisor rounds to 0
        ("Real('9E62') * 10", "FF99999999999999"),
        ("Real('-9E62') - Real('9E62')", "0000000000000001"),
        ("Real(10) ** 100", "FF99999999999999"),
        ("Real(2) ** 32768", None),  # not a 16-bit exponent
        ("Real(2) ** -32769", None),
    ],
)
def test_a_failure_of_the_library_raises_function_error(expression, value):
    with pytest.raises(decreal.FunctionError) as caught:
        eval(expression)
    error = caught.value
    assert isinstance(error, ArithmeticError)
    assert error.code == 15 and "FunctionError 15" in str(error)
    assert (None if error.value is None else bytes(error.value).hex().upper()) == value


@pytest.mark.parametrize("expression", ["Real(1) + 1.5", "Real(1) * '2'", "Real(2) ** 0.5", "Real(2) ** Real(2)", "pow(Real(2), 3, 5)", "Real(1) < '2'",
                                        "Real(1) + fractions.Fraction(1, 2)", "2 ** Real(2)", "Real(1) < None"])
def test_other_operand_types_are_a_type_error(expression):
    with pytest.raises(TypeError):
        eval(expression)
