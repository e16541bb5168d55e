"""RealArray: a column of reals held as their 8 stored bytes in a NumPy array, one word each."""

import decimal
import numbers
import operator

from decreal._numpy import np

from decreal import _decreal
from decreal._decreal import FunctionError, Real

_loops = _decreal._columns

# Byte 0 first: the words of canonical reals are in numeric order as unsigned integers.
WORD = np.dtype(">u8")
# The word of a missing value: a zero mantissa whose byte 0 is not 0x80, which no operation gives.
MISSING_WORD = np.frombuffer(_loops.missing_word, WORD)[0]

# What the loops report for each element.
_OK, _REFUSED, _OVERFLOW, _NOT_CANONICAL = 0, 1, 2, 3

_ERRORS = ("raise", "mask", "propagate")


def _check_policy(errors):
    if errors not in _ERRORS:
        raise ValueError(f"errors is 'raise', 'mask' or 'propagate', not {errors!r}")


def _real_at(words, k):
    """Element k of an operand's words, a single word standing for every element."""
    return _real_of_word(words[k if len(words) > 1 else 0])


def _real_of_word(word):
    """The Real of a word: NumPy's scalars are in the machine's byte order, the word is not."""
    return Real.from_bytes(int(word).to_bytes(8, "big"))


def _form_text(x):
    return f"{x.describe()} ({bytes(x).hex().upper()})"


def _element_error(k, cause):
    """The scalar operation's FunctionError (DivisionByZero, Overflow, ...), naming the element."""
    error = type(cause)(f"element {k}: {cause}")
    error.code = cause.code
    error.value = cause.value
    error.index = k
    return error


def _raise_first(status, args_at, scalar):
    """Raises for the first element whose status is not OK as the scalar operation on its
    operands, args_at(k), raises."""
    k = int(np.flatnonzero(status)[0])
    args = args_at(k)
    if status[k] == _NOT_CANONICAL:
        bad = next(a for a in args if isinstance(a, Real) and not a.check_form())
        raise ValueError(f"element {k}: an operand is {_form_text(bad)}")
    try:
        scalar(*args)
    except FunctionError as cause:
        raise _element_error(k, cause) from None
    raise FunctionError(f"element {k}: the library reports a failure")


def _outcome(words, status, failures, errors, args_at, scalar):
    """The result of a loop under the error policy: a RealArray, or with 'mask' the RealArray
    and the boolean array of the elements that failed (their words are missing); 'propagate'
    leaves the elements of missing operands missing and raises for the others."""
    if errors == "mask":
        return RealArray.from_words(words), status != _OK
    if errors == "propagate" and failures:
        failures = np.count_nonzero((status != _OK) & (status != _NOT_CANONICAL))
        status = np.where(status == _NOT_CANONICAL, _OK, status)
    if failures:
        _raise_first(status, args_at, scalar)
    return RealArray.from_words(words)


def _words_of_int(n):
    return np.frombuffer(bytes(Real(n)), WORD)


def _operand_words(value):
    """The words of an operand of the arithmetic: a RealArray, a Real, an int (read as Real(int)
    reads it) or a sequence of them; None for anything else."""
    if isinstance(value, RealArray):
        return value._words
    if isinstance(value, Real):
        return np.frombuffer(bytes(value), WORD)
    if isinstance(value, numbers.Integral):
        return _words_of_int(operator.index(value))
    if isinstance(value, (list, tuple, np.ndarray)) and not isinstance(value, str):
        return RealArray(value)._words
    return None


def _reals_of(texts):
    """A NumPy array of texts ("S" or "U") from a sequence of str or bytes, or an array."""
    texts = np.asarray(texts)
    if texts.dtype.kind not in "SU":
        if texts.size == 0:
            return texts.astype("U1").ravel()
        raise TypeError(f"texts are str or bytes, not {texts.dtype}")
    return np.ascontiguousarray(texts.ravel())


class Comparisons:
    """The six comparisons of a column, each self._compare(other, op)."""

    __slots__ = ()

    def __eq__(self, other):
        return self._compare(other, operator.eq)

    def __ne__(self, other):
        return self._compare(other, operator.ne)

    def __lt__(self, other):
        return self._compare(other, operator.lt)

    def __le__(self, other):
        return self._compare(other, operator.le)

    def __gt__(self, other):
        return self._compare(other, operator.gt)

    def __ge__(self, other):
        return self._compare(other, operator.ge)


class RealArray(Comparisons):
    """A one-dimensional array of reals: their 8-byte words (dtype '>u8') in a NumPy array,
    with the library's operations element by element, each loop run without the interpreter's
    lock. No Python object is made per value.

    RealArray(values) reads each value as Real(value) does (a Real, an int, a str) or as
    Real.from_decimal (a decimal.Decimal). The operators + - * / % ** (an int power), unary -
    and abs run the library's operations and raise FunctionError (with `index`, the element)
    or ValueError (an operand whose bytes are not canonical) for the first element that fails;
    the named methods take errors='mask' to return (result, failed) instead, the failed
    elements' words missing, or errors='propagate' to leave the elements of missing operands
    (bytes that are not canonical) missing and raise for the others, as pandas treats missing
    values. Comparisons give boolean arrays, in the library's order.
    """

    __slots__ = ("_words",)
    __array_priority__ = 1000  # numpy defers to the reflected operators

    def __init__(self, values=()):
        if isinstance(values, RealArray):
            self._words = values._words.copy()
            return
        if isinstance(values, np.ndarray) and values.dtype.kind in "SU":
            self._words = RealArray.from_text(values)._words
            return
        words = np.empty(len(values), WORD)
        for k, value in enumerate(values):
            if isinstance(value, decimal.Decimal):
                value = Real.from_decimal(value)
            elif not isinstance(value, Real):
                value = Real(value.item() if isinstance(value, np.generic) else value)
            words[k] = np.frombuffer(bytes(value), WORD)[0]
        self._words = words

    # Making arrays.

    @classmethod
    def from_words(cls, words):
        """The array over `words` (a one-dimensional array of dtype '>u8', or of 8-byte items
        read as the stored bytes), without a copy where it has that dtype already."""
        words = np.asarray(words)
        if words.dtype != WORD:
            if words.dtype.itemsize != 8:
                raise ValueError(f"a real's word has 8 bytes, not {words.dtype.itemsize}")
            # Integers by value (NumPy may have brought the words to the machine's byte order),
            # anything else as the stored bytes.
            words = words.astype(WORD) if words.dtype.kind in "ui" else words.view(WORD)
        if words.ndim != 1:
            raise ValueError("a RealArray is one-dimensional")
        array = cls.__new__(cls)
        array._words = np.ascontiguousarray(words)
        return array

    @classmethod
    def from_bytes(cls, data):
        """The reals stored one after the other in `data` (any object of bytes; copied)."""
        view = memoryview(data).cast("B")
        if len(view) % 8:
            raise ValueError(f"{len(view)} bytes are not a whole number of 8-byte reals")
        return cls.from_words(np.frombuffer(view, WORD).copy())

    @classmethod
    def missing(cls, n):
        """n missing values (the word a missing value has: not canonical)."""
        return cls.from_words(np.full(n, MISSING_WORD, WORD))

    @classmethod
    def from_text(cls, texts, errors="raise", cut=False):
        """Texts of data read as numbers (an optional sign, digits with at most one point, the E
        notation str() writes; blanks around). A number that would lose digits (more than 14
        significant ones, or below the smallest magnitude) is refused unless `cut`, which cuts
        them as TONUM does. ValueError for the first text refused, OverflowError above the
        range; with errors='mask', (array, failed)."""
        _check_policy(errors)
        texts = _reals_of(texts)
        words, status, failures = _loops.from_text(texts, texts.dtype.kind == "U", 1 if cut else 0)
        if errors == "mask":
            return cls.from_words(words), status != _OK
        if failures:
            k = int(np.flatnonzero(status)[0])
            text = texts[k] if isinstance(texts[k], bytes) else str(texts[k]).encode("utf-8", "replace")
            error = OverflowError if status[k] == _OVERFLOW else ValueError
            raise error(f"element {k}: {_loops.number_problem(text, cut)}")
        return cls.from_words(words)

    @classmethod
    def tonum(cls, texts):
        """Texts read as the library's TONUM reads them (Real.tonum): "12abc" is 12, "abc" 0.
        FunctionError for the first text above the range."""
        texts = _reals_of(texts)
        words, status, failures = _loops.from_text(texts, texts.dtype.kind == "U", 2)
        if failures:
            k = int(np.flatnonzero(status)[0])
            try:
                Real.tonum(texts[k].item())
            except FunctionError as cause:
                raise _element_error(k, cause) from None
        return cls.from_words(words)

    @classmethod
    def from_decimal(cls, values):
        """Each decimal.Decimal cut to 14 digits as Real.from_decimal cuts it."""
        return cls([Real.from_decimal(v) for v in values])

    @classmethod
    def from_pair(cls, mantissa, exponent, errors="raise"):
        """mantissa * 10**exponent, exactly (int arrays, or an int for all): ValueError where a
        real cannot hold the value (more than 14 significant digits, below the smallest
        magnitude), OverflowError above the largest; with errors='mask', (array, failed)."""
        _check_policy(errors)
        m = np.ascontiguousarray(np.atleast_1d(mantissa), np.int64)
        e = np.ascontiguousarray(np.atleast_1d(exponent), np.int64)
        if m.ndim != 1 or e.ndim != 1:
            raise ValueError("mantissas and exponents are one-dimensional")
        words, status, failures = _loops.from_pair(m, e)
        if errors == "mask":
            return cls.from_words(words), status != _OK
        if failures:
            k = int(np.flatnonzero(status)[0])
            what = f"element {k}: {m[k if len(m) > 1 else 0]} * 10**{e[k if len(e) > 1 else 0]}"
            if status[k] == _OVERFLOW:
                raise OverflowError(f"{what} is above the largest real, 9.9999999999999E+62")
            raise ValueError(f"{what} is not a real: more than 14 significant digits, or below the smallest magnitude")
        return cls.from_words(words)

    @classmethod
    def concatenate(cls, arrays):
        return cls.from_words(np.concatenate([a._words for a in arrays]).astype(WORD) if arrays else np.empty(0, WORD))

    # The array.

    @property
    def words(self):
        """The words, dtype '>u8' (the array itself, not a copy)."""
        return self._words

    @property
    def nbytes(self):
        return self._words.nbytes

    def __len__(self):
        return len(self._words)

    def __iter__(self):
        data = self._words.tobytes()
        return (Real.from_bytes(data[at:at + 8]) for at in range(0, len(data), 8))

    def __getitem__(self, key):
        if isinstance(key, numbers.Integral):
            return _real_of_word(self._words[key])
        return RealArray.from_words(self._words[key])

    def __setitem__(self, key, value):
        words = _operand_words(value)
        if words is None:
            raise TypeError(f"a RealArray holds Reals, not {type(value).__name__}")
        self._words[key] = words[0] if len(words) == 1 else words

    def __array__(self, dtype=None):
        """An array of Real objects (dtype object); to_float() gives floats."""
        if dtype is not None and np.dtype(dtype) != np.dtype(object):
            raise TypeError("a RealArray converts to an array of Reals: use to_float(), to_text() or words")
        return _loops.to_objects(self._words, False, None)

    def copy(self):
        return RealArray.from_words(self._words.copy())

    def take(self, indices):
        return RealArray.from_words(self._words.take(indices))

    def tobytes(self):
        """The stored bytes of every real, one after the other."""
        return self._words.tobytes()

    def __repr__(self):
        shown = [repr(str(x)) if x.check_form() else repr(x) for x in self[:8]]
        if len(self) > 8:
            shown[-1] = "..."
        return f"RealArray([{', '.join(shown)}])" if len(self) <= 8 else f"RealArray([{', '.join(shown)}], {len(self)} reals)"

    __hash__ = None

    def __reduce__(self):
        return (RealArray.from_bytes, (self.tobytes(),))

    # The forms of the words.

    @property
    def canonical(self):
        """True where the bytes are in the one form the library produces."""
        return self.form_problems() == 0

    def form_problems(self):
        """The first problem of every word as FormProblem's values (0: canonical)."""
        return _loops.form_problems(self._words)

    def hex(self):
        """The stored bytes of every real in hex (16 digits), as the record dumps write them."""
        return np.array([f"{int(w):016X}" for w in self._words], dtype="U16")

    # The library's operations.

    def _binary(self, loop, scalar, other, errors, reflected=False):
        _check_policy(errors)
        words = _operand_words(other)
        if words is None:
            return NotImplemented
        x, y = (words, self._words) if reflected else (self._words, words)
        return _outcome(*loop(x, y), errors, lambda k: (_real_at(x, k), _real_at(y, k)), scalar)

    def _unary(self, loop, scalar, errors):
        _check_policy(errors)
        return _outcome(*loop(self._words), errors, lambda k: (_real_at(self._words, k),), scalar)

    def add(self, other, errors="raise"):
        return self._binary(_loops.add, operator.add, other, errors)

    def subtract(self, other, errors="raise"):
        return self._binary(_loops.subtract, operator.sub, other, errors)

    def multiply(self, other, errors="raise"):
        return self._binary(_loops.multiply, operator.mul, other, errors)

    def divide(self, other, errors="raise"):
        return self._binary(_loops.divide, operator.truediv, other, errors)

    def remainder(self, other, errors="raise"):
        return self._binary(_loops.remainder, operator.mod, other, errors)

    def max(self, other, errors="raise"):
        """MAX of each pair of elements (not a reduction)."""
        return self._binary(_loops.max, _decreal.max, other, errors)

    def min(self, other, errors="raise"):
        """MIN of each pair of elements (not a reduction)."""
        return self._binary(_loops.min, _decreal.min, other, errors)

    def power(self, n, errors="raise"):
        """The library's integer power, with an int or an array of ints of 16 bits."""
        _check_policy(errors)
        exponents = np.atleast_1d(np.asarray(n))
        if exponents.dtype.kind not in "iub" or exponents.ndim != 1:
            raise TypeError("a Real's power takes int exponents (the library's integer power)")
        outside = (exponents < -32768) | (exponents > 32767)
        if outside.any():
            k = int(np.flatnonzero(outside)[0])
            raise FunctionError(f"element {k}: ** {exponents[k]}: the exponent is not a 16-bit integer (FunctionError 15)")
        exponents = np.ascontiguousarray(exponents, np.int16)
        return _outcome(*_loops.power(self._words, exponents), errors,
                        lambda k: (_real_at(self._words, k), int(exponents[k if len(exponents) > 1 else 0])), operator.pow)

    def negate(self, errors="raise"):
        return self._unary(_loops.negate, operator.neg, errors)

    def abs(self, errors="raise"):
        return self._unary(_loops.abs, abs, errors)

    def sqrt(self, errors="raise"):
        return self._unary(_loops.sqrt, _decreal.sqrt, errors)

    def exp(self, errors="raise"):
        return self._unary(_loops.exp, _decreal.exp, errors)

    def ln(self, errors="raise"):
        return self._unary(_loops.ln, _decreal.ln, errors)

    def log(self, errors="raise"):
        return self._unary(_loops.log, _decreal.log, errors)

    def sin(self, errors="raise"):
        return self._unary(_loops.sin, _decreal.sin, errors)

    def arcsin(self, errors="raise"):
        return self._unary(_loops.arcsin, _decreal.arcsin, errors)

    def trunc(self, errors="raise"):
        return self._unary(_loops.trunc, _decreal.trunc, errors)

    def round(self, errors="raise"):
        """ROUND: the nearest integer, halves away from zero (not Python's round())."""
        return self._unary(_loops.round, _decreal.round, errors)

    def sum(self, skip_missing=False):
        """The sum of the elements as a program adding them one by one from the first gets it;
        ValueError for an element that is not canonical (left out with skip_missing)."""
        word, status = _loops.sum(self._words, skip_missing)
        if status == _NOT_CANONICAL:
            k = int(np.flatnonzero(~self.canonical)[0])
            raise ValueError(f"element {k}: {_form_text(self[k])}")
        if status != _OK:
            total = Real(0)
            for k, x in enumerate(self):
                if skip_missing and not x.check_form():
                    continue
                try:
                    total = total + x
                except FunctionError as cause:
                    raise _element_error(k, cause) from None
            raise FunctionError("the sum: the library reports a failure")
        return Real.from_bytes(word)

    __add__ = add
    __sub__ = subtract
    __mul__ = multiply
    __truediv__ = divide
    __mod__ = remainder

    def __radd__(self, other):
        return self._binary(_loops.add, operator.add, other, "raise", reflected=True)

    def __rsub__(self, other):
        return self._binary(_loops.subtract, operator.sub, other, "raise", reflected=True)

    def __rmul__(self, other):
        return self._binary(_loops.multiply, operator.mul, other, "raise", reflected=True)

    def __rtruediv__(self, other):
        return self._binary(_loops.divide, operator.truediv, other, "raise", reflected=True)

    def __rmod__(self, other):
        return self._binary(_loops.remainder, operator.mod, other, "raise", reflected=True)

    def __pow__(self, n, modulo=None):
        if modulo is not None:
            raise TypeError("pow() of a RealArray takes no modulus")
        return self.power(n)

    def __neg__(self):
        return self.negate()

    def __pos__(self):
        return self.copy()

    def __abs__(self):
        return self.abs()

    # Comparisons: the library's order (the words' order), and ints by exact value.

    def _compare(self, other, op):
        if isinstance(other, numbers.Integral) and not isinstance(other, Real):
            n = operator.index(other)
            try:
                Real(n)
                exact = True
            except (ValueError, OverflowError):  # more digits than a real holds: compared exactly
                exact = False
            if not exact:
                return np.array([op(d, n) for d in self.to_decimal()], dtype=bool)
            canonical = self.canonical
            if not canonical.all() and op not in (operator.eq, operator.ne):
                k = int(np.flatnonzero(~canonical)[0])
                raise ValueError(f"element {k}: an order against an int of bytes that are {_form_text(self[k])}")
            return op(self._words, _words_of_int(n)[0]) & canonical | ((op is operator.ne) & ~canonical)
        words = _operand_words(other)
        if words is None:
            return NotImplemented
        return op(self._words, words if len(words) != 1 else words[0])


    # Conversions.

    def _converted(self, values, status, failures, errors):
        if errors == "mask":
            return values, status != _OK
        if failures and errors == "raise":
            k = int(np.flatnonzero(status)[0])
            raise ValueError(f"element {k}: {_form_text(self[k])}")
        return values

    def to_text(self, kind="U", errors="raise"):
        """The exact texts (str(Real)) as a NumPy array of str (kind 'U') or of bytes ('S');
        ValueError for bytes that are not canonical, or with errors='mask' (texts, failed),
        the failed texts empty; with errors='propagate' the texts alone."""
        _check_policy(errors)
        if kind not in ("U", "S"):
            raise ValueError(f"kind is 'U' (str) or 'S' (bytes), not {kind!r}")
        return self._converted(*_loops.to_text(self._words, kind == "U"), errors)

    def to_decimal(self, errors="raise"):
        """decimal.Decimal objects of exactly the stored values (an array of dtype object)."""
        texts = self.to_text("U", errors)
        failed = None
        if errors == "mask":
            texts, failed = texts
        out = np.empty(len(texts), object)
        out[:] = [decimal.Decimal(t) if t else None for t in texts.tolist()]
        return (out, failed) if errors == "mask" else out

    def to_float(self, errors="raise"):
        """The nearest float64 to each value: not exact (a float has no 0.1), for plotting and
        statistics, never for values to be stored again. NaN where masked."""
        _check_policy(errors)
        return self._converted(*_loops.to_float(self._words), errors)

    def to_pair(self, errors="raise"):
        """The exact value of each element as (mantissa, exponent) arrays of int64 and int8:
        value = mantissa * 10**exponent, the mantissa without trailing zeros (0 is (0, 0))."""
        _check_policy(errors)
        mantissa, exponent, status, failures = _loops.to_pair(self._words)
        if errors == "mask":
            return (mantissa, exponent), status != _OK
        return self._converted((mantissa, exponent), status, failures, errors)
