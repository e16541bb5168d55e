"""Reals in pandas: the extension type "decreal" (registered when this module is imported) over
RealArray, and read_records / write_records with DataFrames.

    import decreal.pandas
    s = pd.Series(["19.99", "0.1"], dtype="decreal")
    s * 3          # the library's products, printed exactly: 59.97, 0.3

A value whose bytes are not canonical (a missing value, or a field that did not decode) is
missing (isna); arithmetic on it gives a missing value, and a failure of the library's own
(a zero divisor, an overflow) raises FunctionError naming the element.
"""

import numbers
import operator

from decreal._numpy import np  # first: without NumPy, the error names its package

import pandas as pd
from pandas.api.extensions import ExtensionArray, ExtensionDtype, register_extension_dtype, take
from pandas.api.indexers import check_array_indexer

from decreal import _records
from decreal._array import MISSING_WORD, WORD, Comparisons, RealArray, _loops
from decreal._decreal import Real

__all__ = ["RealDtype", "RealExtensionArray", "read_records", "write_records", "records_frame"]


@register_extension_dtype
class RealDtype(ExtensionDtype):
    """The pandas type of a column of reals: dtype="decreal"."""

    name = "decreal"
    type = Real
    kind = "O"
    na_value = pd.NA

    @classmethod
    def construct_array_type(cls):
        return RealExtensionArray


def _is_missing(value):
    return value is None or value is pd.NA or (isinstance(value, float) and np.isnan(value))


def _real_array_of(values):
    """A RealArray of any values pandas gives: a RealArray, Reals, texts (read as data is, no
    digit lost), ints, Decimals; None, NaN and pd.NA are missing."""
    if isinstance(values, RealExtensionArray):
        return values._data
    if isinstance(values, RealArray):
        return values
    items = list(values)
    missing = [_is_missing(v) for v in items]
    present = [v for v, m in zip(items, missing) if not m]
    if present and all(isinstance(v, str) for v in present):
        reals = RealArray.from_text(np.array(present, dtype=str))
    else:
        reals = RealArray(present)
    if not any(missing):
        return reals
    words = np.full(len(items), MISSING_WORD, WORD)
    words[~np.array(missing, dtype=bool)] = reals.words
    return RealArray.from_words(words)


class RealExtensionArray(Comparisons, ExtensionArray):
    """A pandas column of reals over a RealArray (its `real_array`)."""

    __array_priority__ = 1000

    def __init__(self, values, copy=False):
        data = _real_array_of(values)
        self._data = data.copy() if copy else data

    @property
    def real_array(self):
        return self._data

    @property
    def dtype(self):
        return RealDtype()

    @classmethod
    def _from_sequence(cls, scalars, *, dtype=None, copy=False):
        return cls(scalars, copy=copy)

    @classmethod
    def _from_sequence_of_strings(cls, strings, *, dtype=None, copy=False):
        strings = np.asarray(strings, dtype=object)
        if strings.ndim == 1:
            # The parser's texts read in one call; anything it does not take is explained below.
            words, read = _loops.from_objects(np.ascontiguousarray(strings), pd.NA)
            if read:
                return cls(RealArray.from_words(words))
        blank = np.fromiter((isinstance(s, str) and not s for s in strings.ravel()), bool, strings.size)
        present = ~(pd.isna(strings) | blank.reshape(strings.shape))
        words = np.full(len(strings), MISSING_WORD, WORD)
        if present.any():
            words[present] = RealArray.from_text(strings[present].astype(str)).words
        return cls(RealArray.from_words(words))

    @classmethod
    def _from_factorized(cls, values, original):
        return cls(RealArray.from_words(np.asarray(values, np.uint64)))

    def __len__(self):
        return len(self._data)

    def __getitem__(self, key):
        if isinstance(key, numbers.Integral):
            x = self._data[key]
            return x if x.check_form() else pd.NA
        if not isinstance(key, (slice, tuple)):
            key = check_array_indexer(self, key)
        return RealExtensionArray(self._data[key])

    def __setitem__(self, key, value):
        if not isinstance(key, (numbers.Integral, slice)):
            key = check_array_indexer(self, key)
        if _is_missing(value):
            self._data.words[key] = MISSING_WORD
            return
        if isinstance(value, (Real, numbers.Integral, str)):
            value = [value]
        words = _real_array_of(value).words
        self._data.words[key] = words[0] if len(words) == 1 else words

    @property
    def nbytes(self):
        return self._data.nbytes

    def isna(self):
        return ~self._data.canonical

    def copy(self):
        return RealExtensionArray(self._data.copy())

    def take(self, indices, *, allow_fill=False, fill_value=None):
        fill = MISSING_WORD
        if allow_fill and not _is_missing(fill_value):
            fill = _real_array_of([fill_value]).words[0]
        words = take(self._data.words, indices, allow_fill=allow_fill, fill_value=fill)
        return RealExtensionArray(RealArray.from_words(words))

    @classmethod
    def _concat_same_type(cls, to_concat):
        return cls(RealArray.concatenate([a._data for a in to_concat]))

    def __array__(self, dtype=None):
        if dtype is not None and np.dtype(dtype).kind == "f":
            return self._data.to_float(errors="propagate").astype(dtype)
        return _loops.to_objects(self._data.words, True, pd.NA)

    def astype(self, dtype, copy=True):
        if isinstance(dtype, RealDtype) or dtype == "decreal":
            return self.copy() if copy else self
        dtype = pd.api.types.pandas_dtype(dtype)
        if dtype.kind == "U" or dtype == np.dtype(str):
            texts = self._data.to_text(errors="propagate").astype(object)
            texts[self.isna()] = "<NA>"
            return texts.astype(dtype)
        if dtype.kind == "f":
            return self._data.to_float(errors="propagate").astype(dtype)
        if dtype == np.dtype(object):
            return self.__array__()
        return super().astype(dtype, copy=copy)

    def _formatter(self, boxed=False):
        return str

    # The order of the words is the numeric order of canonical reals.
    def _values_for_argsort(self):
        return self._data.words.astype(np.uint64)

    def _values_for_factorize(self):
        words = self._data.words.astype(np.uint64)
        words[self.isna()] = 0
        return words, 0

    def value_counts(self, dropna=True):
        missing = self.isna()
        words, counts = np.unique(self._data.words[~missing], return_counts=True)
        if not dropna and missing.any():
            words = np.append(words, MISSING_WORD).astype(WORD)
            counts = np.append(counts, np.count_nonzero(missing))
        index = pd.Index(RealExtensionArray(RealArray.from_words(words)))
        return pd.Series(counts, index=index, name="count")

    def _reduce(self, name, *, skipna=True, **kwargs):
        missing = self.isna()
        if missing.any() and not skipna:
            return pd.NA
        if name == "sum":
            return self._data.sum(skip_missing=True)
        if name in ("min", "max"):
            words = self._data.words[~missing]
            if not len(words):
                return pd.NA
            k = int(words.argmin() if name == "min" else words.argmax())
            return RealArray.from_words(words)[k]
        raise TypeError(f"a decreal column has no {name}: sum, min and max are the library's")

    # The library's arithmetic; missing operands give missing values.
    def _arithmetic(self, other, loop, scalar, reflected=False):
        if isinstance(other, (pd.Series, pd.Index, pd.DataFrame)):
            return NotImplemented
        if isinstance(other, RealExtensionArray):
            other = other._data
        elif isinstance(other, (list, tuple, np.ndarray, ExtensionArray)):
            other = _real_array_of(other)
        result = self._data._binary(loop, scalar, other, "propagate", reflected=reflected)
        return result if result is NotImplemented else RealExtensionArray(result)

    def __add__(self, other):
        return self._arithmetic(other, _loops.add, operator.add)

    def __radd__(self, other):
        return self._arithmetic(other, _loops.add, operator.add, reflected=True)

    def __sub__(self, other):
        return self._arithmetic(other, _loops.subtract, operator.sub)

    def __rsub__(self, other):
        return self._arithmetic(other, _loops.subtract, operator.sub, reflected=True)

    def __mul__(self, other):
        return self._arithmetic(other, _loops.multiply, operator.mul)

    def __rmul__(self, other):
        return self._arithmetic(other, _loops.multiply, operator.mul, reflected=True)

    def __truediv__(self, other):
        return self._arithmetic(other, _loops.divide, operator.truediv)

    def __rtruediv__(self, other):
        return self._arithmetic(other, _loops.divide, operator.truediv, reflected=True)

    def __mod__(self, other):
        return self._arithmetic(other, _loops.remainder, operator.mod)

    def __rmod__(self, other):
        return self._arithmetic(other, _loops.remainder, operator.mod, reflected=True)

    def __pow__(self, n):
        return RealExtensionArray(self._data.power(n, errors="propagate"))

    def __neg__(self):
        return RealExtensionArray(self._data.negate(errors="propagate"))

    def __abs__(self):
        return RealExtensionArray(self._data.abs(errors="propagate"))

    _UNARY_UFUNCS = {np.absolute: "__abs__", np.negative: "__neg__"}
    _BINARY_UFUNCS = {np.add: "add", np.subtract: "sub", np.multiply: "mul", np.true_divide: "truediv",
                      np.remainder: "mod", np.equal: "eq", np.not_equal: "ne", np.less: "lt",
                      np.less_equal: "le", np.greater: "gt", np.greater_equal: "ge"}

    def __array_ufunc__(self, ufunc, method, *inputs, **kwargs):
        """The NumPy functions that are the library's operations, run as the operators; any
        other has no meaning for the library's reals."""
        if method != "__call__" or kwargs.get("out") is not None:
            return NotImplemented
        if ufunc in self._UNARY_UFUNCS and len(inputs) == 1:
            return getattr(self, self._UNARY_UFUNCS[ufunc])()
        if ufunc in self._BINARY_UFUNCS and len(inputs) == 2:
            name = self._BINARY_UFUNCS[ufunc]
            if inputs[0] is self:
                return getattr(self, f"__{name}__")(inputs[1])
            reflected = {"eq": "eq", "ne": "ne", "lt": "gt", "le": "ge", "gt": "lt", "ge": "le"}.get(name)
            return getattr(self, f"__{reflected}__" if reflected else f"__r{name}__")(inputs[0])
        return NotImplemented

    def apply(self, name, *args):
        """One of RealArray's operations by name (sqrt, round, max, ...) on the column;
        missing values stay missing."""
        return RealExtensionArray(getattr(self._data, name)(*args, errors="propagate"))

    def _compare(self, other, op):
        if isinstance(other, (pd.Series, pd.Index, pd.DataFrame)):
            return NotImplemented
        missing = self.isna()
        if isinstance(other, RealExtensionArray) or isinstance(other, (list, tuple, np.ndarray, ExtensionArray)):
            other = _real_array_of(other)
            missing = missing | ~other.canonical
        elif _is_missing(other):
            return pd.arrays.BooleanArray(np.zeros(len(self), bool), np.ones(len(self), bool))
        data = self._data.copy()
        data.words[missing] = np.frombuffer(bytes(Real(0)), WORD)[0]
        result = op(data, other)
        if result is NotImplemented:
            return NotImplemented
        return pd.arrays.BooleanArray(np.asarray(result, bool), missing)


def records_frame(records):
    """A DataFrame of the columns read_records gives: reals of dtype decreal, bytes fields and
    gaps as bytes objects; the header in attrs["decreal_header"]."""
    columns = {}
    for name, column in records.items():
        if isinstance(column, RealArray):
            columns[name] = pd.Series(RealExtensionArray(column), name=name, copy=False)
        elif isinstance(column, np.ndarray) and column.dtype.kind == "S":
            columns[name] = pd.Series([bytes(v) for v in column.view(f"V{column.dtype.itemsize}")], dtype=object, name=name)
        else:
            columns[name] = pd.Series(column, name=name, copy=False)
    frame = pd.DataFrame(columns)
    frame.attrs["decreal_header"] = getattr(records, "header", b"")
    return frame


def read_records(source, layout, **options):
    """decreal.read_records as a DataFrame (records_frame): the same source, layout and options."""
    return records_frame(_records.read_records(source, layout, **options))


def write_records(frame, layout, target=None, *, errors="raise", header=None, extra="raise"):
    """decreal.write_records of a DataFrame; the header by default the one read_records kept."""
    if header is None:
        header = frame.attrs.get("decreal_header", b"")
    return _records.write_records(frame, layout, target, errors=errors, header=header, extra=extra)
