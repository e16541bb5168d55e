"""The module functions and decreal.Random, and a check of every row against the tool."""

import random
import subprocess

import pytest

import decreal
from conftest import real_of
from decreal import Real


@pytest.mark.parametrize(
    "function, args, text",
    [
        (decreal.sqrt, (2,), "1.4142135623731"),
        (decreal.ln, (10,), "2.3025862457124"),  # the library's digits, not the true ones
        (decreal.log, (10,), "1.0000005006192"),
        (decreal.exp, (1,), "2.7182817160685"),
        (decreal.sin, (Real("1E20"),), "1"),
        (decreal.arcsin, (1,), "1.5707963267948"),
        (decreal.trunc, (Real("-3.7"),), "-3"),
        (decreal.round, (Real("2.5"),), "3"),
        (decreal.round, (Real("-2.5"),), "-3"),
        (decreal.max, (Real("-1"), 2), "2"),
        (decreal.min, (Real("-1"), 2), "-1"),
    ],
)
def test_functions(function, args, text):
    assert str(function(*args)) == text


@pytest.mark.parametrize(
    "function, arg, value",
    [
        (decreal.sqrt, -1, None),
        (decreal.ln, 0, None),
        (decreal.log, -5, None),
        (decreal.arcsin, Real("1.5"), None),
        (decreal.exp, 146, "FF99999999999999"),
    ],
)
def test_function_failures_raise_function_error(function, arg, value):
    with pytest.raises(decreal.FunctionError) as caught:
        function(arg)
    assert caught.value.code == 15
    assert (None if caught.value.value is None else bytes(caught.value.value).hex().upper()) == value


@pytest.mark.parametrize("function", [decreal.sqrt, decreal.exp])
def test_functions_take_reals_and_ints_only(function):
    with pytest.raises(TypeError):
        function(2.0)
    with pytest.raises(TypeError):
        function("2")


@pytest.mark.parametrize(
    "x, width, decimals, text",
    [
        (Real(2) / 3, 8, 4, "  0.6667"),
        (Real("-2.5"), 3, 0, " -3"),
        (Real("0.5"), 6, 2, "  0.50"),
        (Real(123), 3, 0, "123"),
        (Real(123), 2, 0, "***"),  # too wide: the library's asterisks
        (Real("-123.456"), 5, 2, "****.**"),  # w - d + 1 asterisks, the point, d more
        (Real("99.995"), 6, 2, "100.00"),  # rounding adds an integer digit
    ],
)
def test_tostr_is_the_tostr_row(x, width, decimals, text):
    assert decreal.tostr(x, width, decimals) == text


@pytest.mark.parametrize("width, decimals", [(300, 2), (8, -1), (70000, 0), (8, 2**40), (-(2**40), 0)])
def test_tostr_failures_raise_function_error(width, decimals):
    with pytest.raises(decreal.FunctionError) as caught:
        decreal.tostr(Real(123), width, decimals)
    assert caught.value.code == 15 and caught.value.value is None


def test_random_is_the_rand_sequence_and_its_own():
    first, second = decreal.Random(), decreal.Random()
    assert [str(first.next()), str(first.next())] == ["0.3150491189052", "0.62388171192584"]
    assert str(second.next()) == "0.3150491189052"  # untouched by the other generator
    again = decreal.Random(first.state)
    assert again.next() == first.next()
    seeded, reseeded = decreal.Random(), decreal.Random(12345)
    assert seeded.next(Real("0.5")) == reseeded.next(Real("0.5"))  # a seed resets the state


# Every row the module binds, against the same operation in `decreal batch`.
ROWS = {
    "add": lambda a, b: a + b,
    "sub": lambda a, b: a - b,
    "mul": lambda a, b: a * b,
    "div": lambda a, b: a / b,
    "rem": lambda a, b: a % b,
    "max": decreal.max,
    "min": decreal.min,
    "neg": lambda a, b: -a,
    "abs": lambda a, b: abs(a),
    "trunc": lambda a, b: decreal.trunc(a),
    "round": lambda a, b: decreal.round(a),
    "sqrt": lambda a, b: decreal.sqrt(a),
    "exp": lambda a, b: decreal.exp(a),
    "ln": lambda a, b: decreal.ln(a),
    "log": lambda a, b: decreal.log(a),
    "sin": lambda a, b: decreal.sin(a),
    "arcsin": lambda a, b: decreal.arcsin(a),
}
UNARY = {"neg", "abs", "trunc", "round", "sqrt", "exp", "ln", "log", "sin", "arcsin"}


def random_operand(rng):
    if rng.random() < 0.1:
        return rng.choice(["0", "1", "-1", "0.5", "9.9999999999999E+62", "1E-64", "145", "146"])
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 14)))
    return f"{rng.choice(['', '-'])}0.{digits}E{rng.randint(-64, 63)}"


def outcome(op, a, b):
    try:
        return f"0 {bytes(ROWS[op](a, b)).hex().upper()}"
    except decreal.FunctionError as error:
        return "1 " + ("-" if error.value is None else bytes(error.value).hex().upper())


def test_every_row_gives_the_tools_bytes(tool):
    rng = random.Random(17)
    cases = []
    for _ in range(3000):
        op = rng.choice(sorted(ROWS))
        a = Real(random_operand(rng))
        b = Real(random_operand(rng))
        if op == "arcsin" and rng.random() < 0.8:
            a = Real(f"{rng.choice(['', '-'])}0.{rng.randint(0, 10**13)}")
        cases.append((op, a, b))
    lines = "".join(
        f"{op} {bytes(a).hex().upper()}" + ("" if op in UNARY else f" {bytes(b).hex().upper()}") + "\n" for op, a, b in cases
    )
    run = subprocess.run([tool, "batch"], input=lines, capture_output=True, text=True, check=True)
    expected = run.stdout.splitlines()
    assert len(expected) == len(cases)
    differ = [(op, str(a), str(b), want, outcome(op, a, b)) for (op, a, b), want in zip(cases, expected) if outcome(op, a, b) != want]
    assert differ == []


def test_power_and_remainder_signs_against_the_tool(tool):
    cases = [(x, n) for x in ["2", "-2", "0.5", "-1.5", "0", "10", "9.9999999999999E+62"] for n in [0, 1, -1, 3, -3, 100, -100, 32767, -32768]]
    lines = "".join(f"pow {bytes(Real(x)).hex().upper()} {n}\n" for x, n in cases)
    expected = subprocess.run([tool, "batch"], input=lines, capture_output=True, text=True, check=True).stdout.splitlines()
    got = []
    for x, n in cases:
        try:
            got.append(f"0 {bytes(Real(x) ** n).hex().upper()}")
        except decreal.FunctionError as error:
            got.append("1 " + ("-" if error.value is None else bytes(error.value).hex().upper()))
    assert got == expected
