"""Every operation of the module against `decreal batch`, the tool that runs the library's own
rows: random canonical operands, one batch run for each example's cases."""

import decimal
import subprocess

from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import decreal
from decreal import Real

# A canonical real: a sign, 14 digits of which the first is not 0, and an exponent; or zero.
digits14 = st.integers(min_value=10**13, max_value=10**14 - 1)
reals = st.one_of(
    st.builds(lambda sign, m, e: Real(decimal.Decimal(sign * m).scaleb(e)), st.sampled_from([1, -1]), digits14, st.integers(-78, 49)),
    # short mantissas near 1, where the functions and integer operations have their cases
    st.builds(lambda sign, m, e: Real(decimal.Decimal(sign * m).scaleb(e)), st.sampled_from([1, -1]), st.integers(0, 99999), st.integers(-6, 3)),
    st.sampled_from([Real(0), Real(1), Real(-1), Real("0.5"), Real("9.9999999999999E+62"), Real("-1E-64")]),
)
words = st.integers(-32768, 32767)
texts = st.text(alphabet=" +-.0123456789abcE", max_size=24)

BINARY = {
    "add": lambda a, b: a + b,
    "sub": lambda a, b: a - b,
    "mul": lambda a, b: a * b,
    "div": lambda a, b: a / b,
    "rem": lambda a, b: a % b,
    "max": decreal.max,
    "min": decreal.min,
    "cmp": lambda a, b: (a > b) - (a < b),
}
UNARY = {
    "neg": lambda a: -a,
    "abs": abs,
    "trunc": decreal.trunc,
    "round": decreal.round,
    "toint": Real.toint,
    "sqrt": decreal.sqrt,
    "exp": decreal.exp,
    "ln": decreal.ln,
    "log": decreal.log,
    "sin": decreal.sin,
    "arcsin": decreal.arcsin,
}

cases = st.one_of(
    st.tuples(st.sampled_from(sorted(BINARY)), reals, reals),
    st.tuples(st.sampled_from(sorted(UNARY)), reals),
    st.tuples(st.just("pow"), reals, st.integers(-40, 40)),
    st.tuples(st.just("fromint"), words),
    st.tuples(st.just("tonum"), texts),
    st.tuples(st.just("rand"), st.one_of(st.just(Real(0)), reals)),
    st.tuples(st.just("totext"), reals, st.integers(0, 16), st.integers(1, 24)),
)


def token(value):
    if isinstance(value, Real):
        return bytes(value).hex().upper()
    if isinstance(value, str):
        return '"' + "".join(c if c not in '"\\' else "\\" + c for c in value) + '"'
    return str(value)


def python_side(case, generator):
    """What the module gives for one case, written as the batch writes its output."""
    op, *args = case
    try:
        if op in BINARY:
            r = BINARY[op](*args)
        elif op in UNARY:
            r = UNARY[op](*args)
        elif op == "pow":
            r = args[0] ** args[1]
        elif op == "fromint":
            r = Real(args[0])
        elif op == "tonum":
            r = Real.tonum(args[0])
        elif op == "rand":
            r = generator.next(args[0])
        else:
            return "text", decreal.tostr(args[0], args[2], args[1])
    except decreal.FunctionError as e:
        return "1 " + ("-" if e.value is None else token(e.value))
    except OverflowError:  # toint outside the 16-bit integers
        return "1 -"
    if isinstance(r, Real):
        assert r.check_form().ok, f"{case}: a result that is not canonical"
    return "0 " + token(r)


def run_batch(tool, lines):
    out = subprocess.run([tool, "batch"], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True).stdout
    return out.splitlines()


@settings(max_examples=150, deadline=None, suppress_health_check=[HealthCheck.too_slow, HealthCheck.data_too_large, HealthCheck.function_scoped_fixture])
@given(st.lists(cases, min_size=1, max_size=80))
def test_every_operation_gives_the_bytes_the_tool_gives(tool, batch):
    lines = [" ".join([case[0], *(token(a) for a in case[1:])]) + (" 1" if case[0] == "totext" else "") for case in batch]
    expected = run_batch(tool, lines)
    assert len(expected) == len(batch)
    generator = decreal.Random()
    for case, line, want in zip(batch, lines, expected):
        got = python_side(case, generator)
        if isinstance(got, tuple):
            # TOSTR as a host asks it fits the text to its width with asterisks where the
            # operation alone fails; where both write digits they are the same digits.
            status, _, text = want.partition(" ")
            if status == "0" and "*" not in got[1]:
                assert got[1].strip() == text.strip('"').strip(), line
            continue
        assert got == want, line


@settings(max_examples=300, deadline=None)
@given(reals)
def test_a_real_is_its_exact_decimal(x):
    d = x.to_decimal()
    assert Real(d) == x and bytes(Real(d)) == bytes(x) and Real(str(x)) == x
    assert x == d and hash(x) == hash(d) and int(x) == int(d) and float(x) == float(d)
    assert pickle_round_trip(x) == x


def pickle_round_trip(x):
    import pickle

    return pickle.loads(pickle.dumps(x))
