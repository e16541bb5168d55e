"""The Python binding's fuzz driver, run by fuzz_python_binding for every input: the bytes choose
arguments of every kind (str, int, float, Decimal, Fraction, bytes, bytearray, memoryviews and
NumPy arrays of odd strides, NumPy scalars, Reals of any bytes, wrong types) and an entry point
of the module, and the outcome is checked: only the errors a caller is promised (ValueError,
TypeError, ArithmeticError and their subclasses) may come out, and a result must be exact.
Any other exception, or a broken check, ends the run as a finding."""

import decimal
import fractions
import math
import pickle
import re
import operator
import struct
import warnings

try:
    import numpy
except ImportError:  # the NumPy arguments are left out
    numpy = None

import decreal
from decreal import Real

warnings.simplefilter("ignore")  # NumPy's warnings about its own scalars' overflow

PROMISED = (ValueError, TypeError, ArithmeticError)
CONTEXT = decimal.Context(prec=300, Emin=-9999, Emax=9999, traps=[decimal.InvalidOperation, decimal.DivisionByZero, decimal.Overflow])


class Input:
    """The fuzzer's bytes read front to back; zeros past the end."""

    def __init__(self, data):
        self.data, self.at = data, 0

    def byte(self):
        b = self.data[self.at] if self.at < len(self.data) else 0
        self.at += 1
        return b

    def take(self, n):
        chunk = self.data[self.at : self.at + n]
        self.at += n
        return chunk

    def signed(self):
        b = self.byte()
        return b - 256 if b >= 128 else b

    def text(self):
        return self.take(self.byte() % 48).decode("utf-8", "surrogateescape")

    def format_spec(self):
        # A format specifier, its widths and precisions kept below 1000: a width of 10^9 asks Decimal
        # (and float, and str) for gigabytes, which is no finding.
        return re.sub(r"\d{4,}", "999", self.text())


def buffer(inp):
    raw = inp.take(inp.byte() % 80)
    kind = inp.byte() % 7
    if kind == 0:
        return raw
    if kind == 1:
        return bytearray(raw)
    if kind == 2:
        return memoryview(raw)[inp.signed() % (len(raw) + 1) :: inp.signed() or 1]
    if kind == 3:
        return memoryview(raw).cast("B", (len(raw),)) if raw else memoryview(raw)
    if numpy is None and kind in (4, 5):
        return raw
    if kind == 4:
        array = numpy.frombuffer(raw, dtype=numpy.uint8)
        return array[:: inp.signed() or 1]
    if kind == 5:
        usable = len(raw) - len(raw) % 4
        return numpy.frombuffer(raw[:usable], dtype=numpy.uint8).reshape(-1, 2, 2).transpose() if usable else raw
    return memoryview(bytearray(raw))[1:]


def value(inp):
    kind = inp.byte() % 20
    if kind == 0:
        return inp.text()
    if kind == 1:
        return int.from_bytes(inp.take(inp.byte() % 40), "little", signed=True)
    if kind == 2:
        return 10 ** (inp.byte() * 4) * (inp.signed() or 1) + inp.signed()
    if kind == 3:
        return struct.unpack("<d", inp.take(8).ljust(8, b"\0"))[0]
    if kind == 4:
        try:
            return decimal.Decimal(inp.text())
        except decimal.InvalidOperation:
            return decimal.Decimal(inp.signed()).scaleb(inp.signed())
    if kind == 5:
        digits = tuple(b % 10 for b in inp.take(inp.byte() % 30))
        return decimal.Decimal((inp.byte() & 1, digits, inp.signed() * (inp.byte() % 5 + 1)))
    if kind == 6:
        return fractions.Fraction(inp.signed(), inp.byte() or 1)
    if kind == 7:
        return buffer(inp)
    if kind == 8:
        return Real.from_bytes(inp.take(8).ljust(8, b"\0"))
    if kind == 9:
        return Real(decimal.Decimal(inp.signed() * 1000 + inp.byte()).scaleb(inp.signed() % 64 - 32))
    if kind == 10 and numpy is not None:
        t = [numpy.int8, numpy.int16, numpy.int32, numpy.int64, numpy.uint8, numpy.uint64, numpy.float32, numpy.float64, numpy.bool_]
        scalar = t[inp.byte() % len(t)]
        return numpy.frombuffer(inp.take(8).ljust(8, b"\0"), dtype=scalar)[0]
    if kind == 11:
        return [None, True, False, object(), [], {}, (), math.inf, -math.inf, math.nan, -0.0, Real, decreal][inp.byte() % 13]
    if kind == 12:
        return decimal.Decimal(["NaN", "sNaN", "Infinity", "-Infinity", "-0", "1E-65", "1E+63", "9.99999999999999E+62"][inp.byte() % 8])
    return Real(inp.signed())


def check_real(r):
    assert isinstance(r, Real) and len(bytes(r)) == 8, r
    return r


def check_exact(r):
    """What every canonical Real must satisfy: exact against its Decimal."""
    if not r.check_form():
        return
    d = r.to_decimal()
    assert Real(d) == r and bytes(Real(d)) == bytes(r) and Real(str(r)) == r and eval(repr(r), {"Real": Real}) == r
    assert r == d and hash(r) == hash(d) and (int(r), math.floor(r), math.ceil(r), round(r)) == (int(d), math.floor(d), math.ceil(d), round(d))
    assert pickle.loads(pickle.dumps(r)) == r


def operation(inp, a, b):
    op = inp.byte() % 34
    if op == 0:
        return Real(a)
    if op == 1:
        return Real.from_bytes(a)
    if op == 2:
        return Real.tonum(a)
    if op == 3:
        return Real.from_decimal(a)
    if op in range(4, 15):
        if not isinstance(a, Real) and not isinstance(b, Real):
            return None  # no operator of the module's (an int times a list, ...)

        f = [operator.add, operator.sub, operator.mul, operator.truediv, operator.mod, operator.pow, operator.eq, operator.lt, operator.ge, operator.ne, operator.le][op - 4]
        return f(a, b)
    # What follows runs the Real's own methods (TypeError for another type), not Python's
    # own on other types: bytes(n) of an int n, round(Fraction, 10**30), ...
    if op == 15:
        return Real.__format__(a, inp.format_spec())
    if op == 16:
        return Real.__round__(a, b)
    if op == 17:
        return [getattr(Real, f)(a) for f in ("__floor__", "__ceil__", "__trunc__", "__int__", "__float__", "__hash__", "__str__", "__repr__",
                                              "__bytes__", "__bool__", "__abs__", "__round__", "__neg__", "__pos__")]
    if op == 18:
        return decreal.read_reals(a, **{k: v for k, v in (("offset", b), ("stride", value(inp)), ("count", value(inp))) if inp.byte() & 1})
    if op == 19:
        return decreal.write_reals([a, b, value(inp)][: inp.byte() % 4])
    if op == 20:
        g = decreal.Random(a)
        return [g.next(b), g.next(), g.state]
    if op == 21:
        f = [decreal.sqrt, decreal.exp, decreal.ln, decreal.log, decreal.sin, decreal.arcsin, decreal.trunc, decreal.round][inp.byte() % 8]
        return f(a)
    if op == 22:
        return (decreal.max if inp.byte() & 1 else decreal.min)(a, b)
    if op == 23:
        return decreal.tostr(a, b, value(inp))
    if op == 24:
        return a.toint() if isinstance(a, Real) else Real.toint(a)
    if op == 25:
        return pickle.loads(pickle.dumps(a))
    if op == 26:
        return Real.check_form(a), Real.describe(a), Real.to_decimal(a)
    if op == 27:
        return Real.__new__(Real, a) if inp.byte() & 1 else decreal.Random.__new__(decreal.Random)
    if op == 28:
        return hash(a) if isinstance(a, Real) else None
    if op == 29:
        return {a: 1}.get(b)
    if op == 30:
        return divmod(a, b) if isinstance(a, Real) or isinstance(b, Real) else None
    if op == 31:
        return decreal.Real(a) + decreal.Real(b)
    return sorted([a, b]) if isinstance(a, Real) or isinstance(b, Real) else None


def run(data):
    inp = Input(data)
    try:
        a, b = value(inp), value(inp)
    except (ValueError, TypeError, OverflowError, ArithmeticError):
        return  # an argument the driver could not make from these bytes
    with decimal.localcontext(CONTEXT):
        try:
            result = operation(inp, a, b)
        except PROMISED:
            return
        for r in result if isinstance(result, (list, tuple)) else [result]:
            if isinstance(r, Real):
                check_exact(check_real(r))
        if isinstance(a, Real) and a.check_form():
            check_exact(a)
            format_spec = inp.format_spec()
            try:
                mine = format(a, format_spec)
            except PROMISED:
                mine = None
            if mine is not None and format_spec and "_" not in format_spec:
                assert mine == format(a.to_decimal(), format_spec), (a, format_spec)
